#include <gtest/gtest.h>

#include <string>

#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y1iini/y1iini.h"

using namespace qor;

TEST(PrintFolders, DefaultsSettingsAndShortBuffers) {
  qortest::TempWorkspace ws;
  char buf[64];
  EXPECT_EQ(TqdIni_GetTmpDir(buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "C:\\TEMP");
  EXPECT_EQ(TqdIni_GetTqdDir(buf, sizeof buf), 2);
  EXPECT_STREQ(buf, "A:");
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorTQD", "TMPDIR",
                              "B:\\表"));
  EXPECT_EQ(TqdIni_GetTmpDir(buf, sizeof buf), 5);
  EXPECT_EQ(std::string(buf), "B:\\表");
  // A buffer too short for the last character keeps whole characters only.
  EXPECT_EQ(TqdIni_GetTmpDir(buf, 5), 3);
  EXPECT_STREQ(buf, "B:\\");
  EXPECT_EQ(TqdIni_GetTmpDir(nullptr, 10), -1);
  // The font and sheet folders follow the print system's folder.
  EXPECT_EQ(TqdIni_GetFontDir(buf, sizeof buf), 2);
  EXPECT_STREQ(buf, "A:");
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorTQD", "TQDDIR", "D:\\TQD"));
  EXPECT_EQ(TqdIni_GetSheetDir(buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "D:\\TQD");
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorTQD", "FONTDIR", "D:\\F"));
  TqdIni_GetFontDir(buf, sizeof buf);
  EXPECT_STREQ(buf, "D:\\F");
}

// A cabinet place has no fallback: unset it answers 0 and an empty folder.
TEST(PrintFolders, CabinetPlacesAreSetOrNothing) {
  qortest::TempWorkspace ws;
  char buf[64] = "x";
  EXPECT_EQ(TqdIni_GetVelmarCabinetDir(2, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  ASSERT_TRUE(reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorTQD", "CABINET2", "C:\\QOR\\CLR"));
  EXPECT_EQ(TqdIni_GetVelmarCabinetDir(2, buf, sizeof buf), 10);
  EXPECT_STREQ(buf, "C:\\QOR\\CLR");
  EXPECT_EQ(TqdIni_GetVelmarCabinetDir(1, buf, sizeof buf), 0);
  EXPECT_EQ(TqdIni_GetVelmarCabinetDir(2, nullptr, 10), -1);
}
