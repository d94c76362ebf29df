// The calculation-form definition file in folder 9 and the program names
// of the helper-task channel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4appkit/calcform.h"
#include "y4appkit/helper_tasks.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

std::string text(const uint8_t* r, size_t off) { return std::string(qor::pstr_view(r + off)); }

fs::path calcform_file() {
  return qor::host_path(qor::dirs::folder(9) + "CALCFORM.DEF").path;
}

}  // namespace

TEST(CalcForm, MissingFileGivesMinusOneAndTheDefaults) {
  qortest::TempWorkspace ws;
  uint8_t r[1024];
  std::memset(r, 0x5A, sizeof r);
  int32_t result = 0;
  FORM_IO(-1, r, &result);
  EXPECT_EQ(result, -1);
  struct I16 {
    size_t off;
    int16_t v;
  };
  for (const I16& c : std::vector<I16>{{0, 200}, {22, 2}, {26, 2}, {30, 1}, {34, 1}, {38, 1},
                                       {43, 0}, {47, 1}, {51, 1}, {56, 2}, {60, 3}, {64, 2},
                                       {150, 2}, {154, 3}, {158, 2}, {243, 0}, {247, 0},
                                       {255, 0}, {275, 0}, {280, 2}, {284, 2}, {311, 1},
                                       {315, 999}})
    EXPECT_EQ(qor::ld_i16(r + c.off), c.v) << c.off;
  for (size_t off : {4, 68, 162}) EXPECT_EQ(text(r, off), "*") << off;
  for (size_t off : {288, 299}) EXPECT_EQ(text(r, off), "-") << off;
  for (size_t off : {21, 42, 55, 149, 279}) EXPECT_EQ(r[off], 0) << off;
  EXPECT_EQ(r[310], 1);
  for (size_t off : {259, 263, 267, 271}) EXPECT_EQ(qor::ld_i32(r + off), 0) << off;
  EXPECT_EQ(std::memcmp(r + 55, r + 149, 94), 0);
  // Bytes without a default keep what the record held.
  for (size_t off : {2, 24, 251, 317, 1023}) EXPECT_EQ(r[off], 0x5A) << off;
}

TEST(CalcForm, SavedRecordReadsBackWhole) {
  qortest::TempWorkspace ws;
  uint8_t r[1024], back[1024];
  for (int i = 0; i < 1024; ++i) r[i] = uint8_t(i * 7 + 1);
  int32_t result = -5;
  FORM_IO_SAVE(-1, r, &result);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(fs::exists(calcform_file()));
  std::memset(back, 0, sizeof back);
  FORM_IO(-1, back, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::memcmp(r, back, sizeof r), 0);
  CALCFORM_DEF_READ(back, &result);
  EXPECT_EQ(result, 0);
}

// A file shorter than one record is not reported as read: the defaults are
// supplied, the result is not 0.
TEST(CalcForm, ShortFileIsNotAReadRecord) {
  qortest::TempWorkspace ws;
  fs::create_directories(calcform_file().parent_path());
  qortest::write_file(calcform_file(), std::string(100, 'x'));
  uint8_t r[1024] = {};
  int32_t result = 0;
  FORM_IO(-1, r, &result);
  EXPECT_NE(result, 0);
  EXPECT_EQ(qor::ld_i16(r), 200);
}

TEST(CalcForm, LongFolderPathIsCutToEighty) {
  qortest::TempWorkspace ws;
  std::string folder = "B:\\" + std::string(72, 'F') + "\\";  // 76 characters
  ASSERT_TRUE(qor::dirs::set_folder(9, folder));
  fs::create_directories(qor::host_path(folder).path);
  uint8_t r[1024] = {};
  int32_t result = -5;
  CALCFORM(r, &result);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(fs::exists(qor::host_path(folder + "CALC").path));
}

TEST(HelperNames, ProgramNamesOfTheTaskChannel) {
  struct Case {
    std::string in, out;
  };
  for (const Case& c : std::vector<Case>{
           {"ABCDE", "A:ABCDE.EXE    "},
           {"B:ABCDE", "B:ABCDE.EXE    "},
           {"A:X.EXE", "A:X.EXE        "},
           {"AB.EXE.OLD", "A:AB.EXE.OLD   "},
           {"ABCDEFGHIJKL", "A:ABCDEFGHIJKL."},
           {"ABCDEFGHIJKLMNOPQR", "A:ABCDEFGHIJKLM"},
           {"", "A:.EXE         "},
           {"測量計算", "A:測量計算.EXE "},
           {"ABCDEFGHIJ測量", "A:ABCDEFGHIJ測 "},  // never half a character
       }) {
    qor::PStr p(c.in);
    char name[16] = {};
    CHR_FM_STR(p.raw(), name);
    EXPECT_EQ(std::string(name, 15), c.out) << c.in;
  }
}
