#include "y0cdg32c/y0cdg32c.h"

#include <gtest/gtest.h>

#include "qortest/file_limit.h"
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

// A dialog whose record or script cannot be written answers -1 and chooses
// nothing; the script keeps its choices: the record's place taken by a
// folder, the script's new file cut short by the file-size limit (above
// the record's one line).
TEST(Y0cdg32c, WritesThatFailChooseNothing) {
  qortest::TempWorkspace ws;
  const std::string script = "[SELECT]\r\nFILES=B:\\PIC\\A.BMP;B:\\図\\B.001\r\n";
  const auto cabinet = ws.root() / "settings" / "cabinet.ini", record = ws.root() / "run" / "y0cdg32c.txt";
  qortest::write_file(cabinet, script);
  int32_t dialog = 0;
  char path[256] = {};
  ASSERT_EQ(FileSelectDlgOpen(&dialog, nullptr, "..."), 0);
  ASSERT_EQ(SetFileSelectDlgStat(&dialog, "DEFAULT_DRIVE B"), 0);
  std::filesystem::create_directories(record);
  EXPECT_EQ(GetSelectedFile(&dialog, path), -1);
  std::filesystem::remove(record);
  EXPECT_EQ(qortest::with_file_size_limit(20, [&] { return GetSelectedFile(&dialog, path) == -1 ? 0 : 1; }), 0);
  EXPECT_EQ(qortest::read_file(cabinet), script);
  EXPECT_EQ(GetSelectedFile(&dialog, path), 0);
  EXPECT_STREQ(path, "B:\\PIC\\A.BMP");
  FileSelectDlgClose(&dialog);
}

}  // namespace
