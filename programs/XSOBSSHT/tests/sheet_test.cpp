// The sheet of one section: the title block and the two halves of the
// field book, computed and printed over the servers in process and read
// back from the sheet transcript. An exit inside a case fails the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hwydat/hwydat.h"
#include "hwydat/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/exit_guard.h"
#include "qortest/road_fieldbook.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/symbols.h"
#include "sheet.h"
#include "xsfbook/calc.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4sheeto/y4sheeto.h"

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] ::testing::Environment* const g_guard = qortest::guard_exit("xsobssht_test");

class Sheet : public qortest::roadfb::FxTablesTest<true> {
 protected:
  void SetUp() override {
    FxTablesTest::SetUp();
    xsfbook::field_book() = xsfbook::FieldBook{};
    xsobssht::sheet_run().route = "水準路線1       ";
  }
};

using qortest::roadfb::Row;

Row setup(float reading) { return Row(xsfbook::kLevelSetup).f(12, reading); }
// A plotted level sight: side, reading, cross distance.
Row level(bool left, float reading, float cross) {
  return Row(xsfbook::kLevel).byte(12, left).f(24, reading).f(32, cross).byte(36, 1);
}

void put_section(float obs_distance, float obs_elevation, const std::vector<Row>& rows) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(1, st);
  ASSERT_EQ(st, 0);
  road::ODAN_HEAD h{};
  h.distance = 20.0;
  const char name[] = "NO.1";
  h.station[0] = 4;
  std::memcpy(h.station + 1, name, 4);
  h.obs_distance = obs_distance;
  h.obs_elevation = obs_elevation;
  road::JOF_OTKL_PUT(h, st);
  for (const Row& r : rows) road::JOF_OOKL_PUT(r.b, st);
  road::JOF_OTKL_CLOSE(st);
  // The stored results the halves sort the rows by.
  int32_t count = 0;
  xsfbook::OUDAN_DATA_CALC(1, false, 0, 100, count, st);
}

std::string p(const std::string& s) { return std::string(1, char(s.size())) + s; }

// The settings texts at their offsets, the rest blank.
std::vector<uint8_t> settings() {
  std::vector<uint8_t> s(xsobssht::kSettingsBytes, ' ');
  const auto put = [&](size_t at, const std::string& text) { std::memcpy(s.data() + at, text.data(), text.size()); };
  put(0, p("令和8")), put(9, p("12")), put(12, p("18")), put(15, p("観測者A")), put(28, p("記帳者B"));
  put(41, p("晴れ")), put(52, p("器1")), put(57, p("  ")), s[87] = 0, s[91] = 0;
  return s;
}

// The section printed on a sheet; the sheet's transcript.
std::string print_sheet(road::ODAN_HEAD& h, bool symbol_remarks = false) {
  int32_t st = 0;
  road::JOF_OTKL_OPEN(1, st);
  road::JOF_OTKL_GET(h, st);
  const std::string form = p("XSOBS"), target = p("");
  int32_t handle = 1;
  GR_PRN_OPEN_SHEET(reinterpret_cast<const uint8_t*>(form.data()), reinterpret_cast<const uint8_t*>(target.data()),
                    &handle);
  EXPECT_EQ(handle, 0);
  const std::vector<uint8_t> s = settings();
  xsobssht::PRINT_SECTION(xsobssht::make_title(s.data()), symbol_remarks, h);
  GR_PRN_CLOSE_SHEET(1, 0, 0, 0, &handle);
  road::JOF_OTKL_CLOSE(st);
  return qortest::read_file(qor::Workspace::root() / "output" / "XSOBS-0001.txt");
}

TEST_F(Sheet, HalvesNegatedLeftRemarksAndCentrePointInNeither) {
  // Instrument 101.5 over the centre (ground 100): a level sight 2.5 m to
  // the left (100.5), one at the centre, one 3 m right on the auxiliary
  // line and not plotted (99.5).
  put_section(0.0f, 100.0f,
              {setup(1.5f), level(true, 1.0f, 2.5f), level(false, 1.2f, 0.0f),
               level(false, 2.0f, 3.0f).byte(36, 0).byte(46, 1)});
  road::ODAN_HEAD h{};
  const std::string t = print_sheet(h);
  // The literals are code page 932; the transcript is UTF-8.
  EXPECT_EQ(t, qor::cp932_to_utf8(
            "sheet XSOBS target \n"
            "field 2 水準路線1       \n"
            "field 3 令和8年 12月 18日\n"
            "field 4 晴れ\n"
            "field 5 NO.1            \n"
            "field 6 器1\n"
            "field 8 観測者A\n"
            "field 9 100.000\n"
            "field 10 0.000\n"
            "field 11 記帳者B\n"
            "block 1001\n"
            "record 1001\n"
            "  20 左\n  21 0.000\n  22 1.500\n  23 101.500\n  25 100.000\n  26 0.000\n  29 0.000\n"
            "record 1001\n"
            "  20 1\n  21 2.500\n  24 1.000\n  25 100.500\n  28   ﾚﾍﾞﾙ\n"
            "lf 1 1001\n"
            "record 1001\n"
            "  20 右\n  21 0.000\n  22 1.500\n  23 101.500\n  25 100.000\n  26 0.000\n  29 0.000\n"
            "record 1001\n"
            "  20 1\n  21 3.000\n  24 2.000\n  25 99.500\n  28 補*  ﾚﾍﾞﾙ\n"
            "block end\n"
            "close print 1 create 0 copies 0 option 0\n"));
  // The centre height between the nearest points of the right half's table.
  int32_t st = 0;
  road::JOF_OTKL_OPEN(1, st);
  road::ODAN_HEAD stored{};
  road::JOF_OTKL_GET(stored, st);
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(stored.ground_height, h.ground_height);
}

TEST_F(Sheet, RightOnlySectionPrintsNoLeftHalfAndNoLineFeed) {
  put_section(0.0f, 100.0f, {setup(1.5f), level(false, 1.0f, 2.0f)});
  road::ODAN_HEAD h{};
  const std::string t = print_sheet(h);
  EXPECT_EQ(t.find(qor::cp932_to_utf8("左")), std::string::npos);
  EXPECT_EQ(t.find("lf "), std::string::npos);
  EXPECT_NE(t.find(qor::cp932_to_utf8("  20 右\n")), std::string::npos);
  EXPECT_NE(t.find("  21 2.000\n  24 1.000\n  25 100.500\n"), std::string::npos);
}

TEST_F(Sheet, SymbolRemarksTakeTheRowsMemo) {
  put_section(0.0f, 100.0f, {setup(1.5f), level(false, 1.0f, 2.0f), level(false, 2.0f, 3.0f).byte(36, 0)});
  // The symbol work file of the section: a memo on row 2, none on row 3.
  int32_t st = 0;
  road::FKIGO_STT(20.0, st);
  ASSERT_EQ(st, 0);
  road::KIGO_PARAM k{};
  k.no = 2;
  k.p1 = 0.3f;
  const std::string text = "SD0.3&KM";
  uint8_t memo[33] = {uint8_t(text.size())};
  std::memcpy(memo + 1, text.data(), text.size());
  road::FKIGO_PUT2(2, k, memo, st);
  road::ODAN_HEAD h{};
  const std::string t = print_sheet(h, true);
  road::FKIGO_END(false, st);
  EXPECT_NE(t.find("  25 100.500\n  28 SD0.3&KM\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  25 99.500\n  28 *\n"), std::string::npos) << t;
  EXPECT_EQ(t.find(qor::cp932_to_utf8("ﾚﾍﾞﾙ")), std::string::npos) << t;
}

TEST(SheetFields, NumbersWithTheirPairsAndBlankTexts) {
  EXPECT_EQ(xsobssht::number_text(2.5, {0, 3}), "2.500");
  EXPECT_EQ(xsobssht::number_text(-0.0001, {0, 3}), "0.000");
  EXPECT_EQ(xsobssht::number_text(-1.23456, {0, 2}), "-1.23");
}

// A reading or instrument height kept as a 4-byte real whose third decimal
// is a 5 (0.775 is kept as 0.77499998...) prints as the value the height
// was computed with: rounded half up with the field book's own rounding,
// the same as the calculation's.
TEST(SheetFields, AValueEndingInFivePrintsAsTheCalculationRoundsIt) {
  struct Case {
    float kept;
    xsfbook::Rounding pair;
  };
  for (const Case& c : {Case{0.775f, {0, 2}}, Case{1.005f, {0, 2}}, Case{-1.285f, {0, 2}}, Case{1.235f, {0, 2}},
                        Case{1.2345f, {0, 3}}, Case{1.5f, {0, 0}}, Case{1.23f, {0, 2}}}) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", int(c.pair.decimals), xsfbook::round_with(c.pair, double(c.kept)));
    EXPECT_EQ(xsobssht::number_text(c.kept, c.pair), b) << c.kept;
  }
  EXPECT_EQ(xsobssht::number_text(0.775f, {0, 2}), "0.78");
  EXPECT_EQ(xsobssht::number_text(1.005f, {0, 2}), "1.01");
  EXPECT_EQ(xsobssht::number_text(-1.285f, {0, 2}), "-1.29");
}

}  // namespace
