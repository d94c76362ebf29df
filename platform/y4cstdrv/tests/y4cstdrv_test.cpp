// The current drive and folders through the folder library's calls.
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4cstdrv/y4cstdrv.h"

namespace {

std::string dir_of(int32_t drive) {
  char buf[Y4CSTDRV_DIR_SIZE];
  EXPECT_EQ(_cGetDir(drive, buf), 0);
  return buf;
}

TEST(Y4cstdrv, FoldersAreMadeCurrentOnlyWhenTheyExist) {
  qortest::TempWorkspace ws;
  std::filesystem::create_directories(ws.drive('B') / "DATA" / "SUB");
  qor::set_current_drive('B');
  EXPECT_EQ(_cGetDrive(), 'B');
  EXPECT_EQ(dir_of('B'), "B:\\");

  EXPECT_EQ(_cSetDir("B:\\data"), 0);  // existing names match in any case
  EXPECT_EQ(dir_of('b'), "B:\\DATA");
  EXPECT_EQ(_cSetDir("SUB"), 0);       // relative to the drive's folder
  EXPECT_EQ(dir_of('B'), "B:\\DATA\\SUB");
  EXPECT_EQ(_cSetDir(".."), 0);
  EXPECT_EQ(dir_of('B'), "B:\\DATA");

  // A missing folder, a file and an empty path change nothing.
  qortest::write_file(ws.drive('B') / "DATA" / "F.TXT", "x");
  for (const char* bad : {"B:\\NONE", "F.TXT", "", "B:\\DATA\\SUB\\..\\..\\..\\NONE"})
    EXPECT_EQ(_cSetDir(bad), -1) << bad;
  EXPECT_EQ(dir_of('B'), "B:\\DATA");

  // Another drive's folder changes, the current drive stays.
  std::filesystem::create_directories(ws.drive('C') / "TEMP");
  EXPECT_EQ(_cSetDir("C:\\TEMP"), 0);
  EXPECT_EQ(_cGetDrive(), 'B');
  EXPECT_EQ(dir_of('C'), "C:\\TEMP");
  EXPECT_EQ(dir_of('B'), "B:\\DATA");

  char buf[Y4CSTDRV_DIR_SIZE] = "old";
  EXPECT_EQ(_cGetDir('1', buf), -1);
  EXPECT_STREQ(buf, "");
}

}  // namespace
