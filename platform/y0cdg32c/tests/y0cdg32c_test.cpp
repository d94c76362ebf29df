#include "y0cdg32c/y0cdg32c.h"

#include <gtest/gtest.h>

#include "qortest/tempdir.h"

namespace {

TEST(Y0cdg32c, PlaysTheScriptedSelections) {
  qortest::TempWorkspace ws;
  qortest::write_file(ws.root() / "settings" / "cabinet.ini", "[SELECT]\r\nFILES=B:\\PIC\\A.BMP;B:\\図\\B.001\r\n");
  int32_t dialog = 0;
  char path[256] = {};
  for (const char* want : {"B:\\PIC\\A.BMP", "B:\\図\\B.001"}) {
    ASSERT_EQ(FileSelectDlgOpen(&dialog, nullptr, "..."), 0);
    ASSERT_EQ(SetFileSelectDlgStat(&dialog, "DEFAULT_DRIVE B"), 0);
    ASSERT_EQ(GetSelectedFile(&dialog, path), 0);
    EXPECT_STREQ(path, want);
    EXPECT_EQ(FileSelectDlgClose(&dialog), 0);
  }
  EXPECT_EQ(qortest::read_file(ws.root() / "run" / "y0cdg32c.txt"), "DEFAULT_DRIVE B\n");
  // The script ran out: the user cancels.
  ASSERT_EQ(FileSelectDlgOpen(&dialog, nullptr, "..."), 0);
  EXPECT_EQ(GetSelectedFile(&dialog, path), 1);
  FileSelectDlgClose(&dialog);
  // A closed dialog takes nothing more.
  EXPECT_EQ(SetFileSelectDlgStat(&dialog, "X"), -1);
}

}  // namespace
