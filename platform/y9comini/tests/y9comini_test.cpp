// The common-settings and pattern-bitmap stand-ins.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "y1stqd/y1stqd.h"
#include "y9comini/y9comini.h"

namespace {

using qor::reg::Hive;

// The settings routines run in a temporary workspace whose registry and INI file are filled step
// by step, so each expectation rests on what was written before it. A last test covers the pattern
// bitmaps of another library.
TEST(Y9comini, ProgramFolderFromTheRegistryElseDriveA) {
  qortest::TempWorkspace ws;
  char buf[kQorIniBuffer];
  QorIni_GetProgramDir(buf);
  EXPECT_STREQ(buf, "A:\\");
  qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "QorPROGS", "A:\\PROGS");
  QorIni_GetProgramDir(buf);
  // The stored folder has no closing backslash; the routine adds it.
  EXPECT_STREQ(buf, "A:\\PROGS\\");
}

TEST(Y9comini, CommonSettingsFromTheIniThenTheRegistry) {
  qortest::TempWorkspace ws;
  char buf[kQorIniBuffer];
  // With nothing stored yet, the answer is 1 and the buffer is emptied.
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(1, "QOR_PAINT_PATTERN", buf), 1);
  EXPECT_STREQ(buf, "");
  qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorFONT", "QOR_PAINT_PATTERN", "B:\\PAT\\");
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(1, "QOR_PAINT_PATTERN", buf), 0);
  EXPECT_STREQ(buf, "B:\\PAT\\");
  qortest::write_suite_file("A:\\Y9COMINI.INI", "[COMMON]\nQOR_PAINT_PATTERN=C:\\P\\\n");
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(1, "qor_paint_pattern", buf), 0);
  EXPECT_STREQ(buf, "C:\\P\\");
  // The setting exists at this point, so only the selector can cause the refusal.
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(2, "QOR_PAINT_PATTERN", buf), 1);
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(1, nullptr, buf), 1);
  // a value longer than the buffer is cut, never written past it
  qortest::write_suite_file("A:\\Y9COMINI.INI", "[COMMON]\nLONG=" + std::string(600, 'x') + "\n");
  // Eight bytes beyond the stated size serve as a guard: the text may fill 259 characters and its
  // zero, and the mark at index 260 must survive.
  char big[kQorIniBuffer + 8];
  std::memset(big, '#', sizeof big);
  EXPECT_EQ(QorIni_GetCurrentInf_forCommonParts(1, "LONG", big), 0);
  EXPECT_EQ(std::string(big).size(), size_t(kQorIniBuffer - 1));
  EXPECT_EQ(big[kQorIniBuffer], '#');
}

TEST(Y1stqd, PatternBitmapsAreEightByEightAndKept) {
  const VelmarBitmap* a = Velmar_MakeBetaPatHBM(1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 8);
  EXPECT_EQ(a->height, 8);
  EXPECT_EQ(a->rows[0], 0xFF);  // pattern 1: horizontal lines
  EXPECT_EQ(a->rows[1], 0x00);
  // The same pointer comes back, so the bitmap is kept and not made anew for each call.
  EXPECT_EQ(Velmar_MakeBetaPatHBM(1), a);
  EXPECT_EQ(Velmar_MakeBetaPatHBM(5)->rows[1], 0x55);  // checker board
  EXPECT_EQ(Velmar_MakeBetaPatHBM(-7)->rows[0], 0xFF);  // any number has a bitmap
}

}  // namespace
