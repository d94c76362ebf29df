// The sheet screen on a fixture job: the grouped and flat lists (lines
// without a station marked "* "), the sheet without records, three input
// rows with a line's values, the help window, and the value formats.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "enm_format.h"
#include "editor_fixture.h"
#include "patsrv.h"
#include "sdbsrv.h"
#include "sheet.h"
#include "y4conlib/console.h"

namespace fbdbedit {
namespace {

std::string text(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// Each form has five columns for the number, a colon and a name part of 10, 16 or 8 columns. The
// 14-column form keeps the end of a long name: "ABCDEFGHIJ" becomes "CDEFGHIJ", and of five kana,
// two columns each, the last four stay.
TEST(SheetFormats, NamesInTheirSixteenTwentyTwoAndFourteenColumnForms) {
  const struct {
    const char* name;
    const char* f16;
    const char* f22;
    const char* f14;
  } cases[] = {
      {"   123#OLD", "  123:OLD       ", "  123:OLD              ", "  123:OLD     "},
      {"", "     :          ", "     :                ", "     :        "},
      {"    12#ABCDEFGHIJ", "   12:ABCDEFGHIJ", "   12:ABCDEFGHIJ      ", "   12:CDEFGHIJ"},
      {"     7#", "    7:          ", "    7:                ", "    7:        "},
      {"     5#あいうえお", "    5:あいうえお", "    5:あいうえお      ", "    5:いうえお"},
  };
  for (const auto& c : cases) {
    // The functions rewrite the name in place, so each one gets its own copy.
    uint8_t a[41] = {}, b[41] = {}, d[41] = {};
    qor::pstr_set(a, c.name, 40);
    qor::pstr_set(b, c.name, 40);
    qor::pstr_set(d, c.name, 40);
    ENM_FORMAT(a);
    ENM_FORMAT_FULL(b);
    ENM_FORMAT_SUB(d);
    EXPECT_EQ(text(a), c.f16) << c.name;
    EXPECT_EQ(text(b).size(), 22u) << c.name;
    EXPECT_EQ(text(b), std::string(c.f22).substr(0, 22)) << c.name;
    EXPECT_EQ(text(d), c.f14) << c.name;
  }
}

TEST(SheetFormats, AnglesRoundToWholeSecondsWithHalfWidthSeparators) {
  const std::string bar = "\xB0";
  const struct {
    double packed;
    std::string want;
  } cases[] = {
      {123.4530, "123" + bar + "45" + bar + "30"},
      {0.0, "  0" + bar + "00" + bar + "00"},
      {10.00004, " 10" + bar + "00" + bar + "00"},
      {359.59596, "360" + bar + "00" + bar + "00"},
      {-5.1020, " -5" + bar + "10" + bar + "20"},
  };
  for (const auto& c : cases) {
    uint8_t t[81] = {};
    ANG_FORMAT(c.packed, t);
    std::string got = text(t);
    EXPECT_EQ(got.size() >= 10, true) << got;
    // The expected text has 9 bytes and the result 10, so only the tail is compared here.
    EXPECT_EQ(got.substr(got.size() - c.want.size()), c.want) << c.packed;
    EXPECT_EQ(got.size(), 10u) << c.packed;
  }
}

// A test first calls fixture_lines(), or start_service() alone for a sheet without records, and
// then open() with the modes it wants; the screen is compared afterwards.
class Sheet : public fbdbtest::EditorJob {
 protected:
  // Points 1 to 5 and four lines, one without instrument and backsight.
  void fixture_lines() {
    start_service();
    point_entity(1, "BK", reserved_figure());
    point_entity(2, "KI", reserved_figure());
    point_entity(3, "T3", reserved_figure());
    point_entity(4, "ﾃﾞｰﾀ", reserved_figure());
    // The loop variable is a copy, so heights and scale can be filled in before the line is added.
    // The lines hold two instrument and backsight pairs, 1,2 and 2,3, and one line with neither.
    for (auto r : {fb_line(1, 2, 3, 123.4530, 90.0130, 45.678, "  15"),
                   fb_line(1, 2, 4, 200.0, -1.0203, 12.0),
                   fb_line(2, 3, 4, 10.0, 0, 0),
                   fb_line(0, 0, 5, 0.3015, 0, 7.5)}) {
      r.instrument_height = 1.5;
      r.target_height = 1.65;
      r.scale = 0.999912;
      SDB_RADD(nullptr, nullptr, nullptr, &r);
    }
    SDB_REFRESH();
  }
  // The modes are set before SDB_GAMEN_ON, so the screen comes up with the list and the number of
  // input rows the test asks for.
  void open(int32_t list_mode, int32_t display_mode) {
    SheetState& s = SHEET();
    s.list_mode = list_mode;
    s.display_mode = display_mode;
    s.input_mode = kModeAdvance;
    PAT_INIT();
    SDB_GAMEN_ON();
    BOTAN_ON(81);
  }
};

TEST_F(Sheet, GroupedListWithHeadingRowsAndAStationlessLine) {
  fixture_lines();
  open(kGrouped, kTwoRows);
  contest::expect_golden("sheet_grouped.txt", qor::con::snapshot());
  // All four records fit on the screen together with their headings.
  EXPECT_EQ(SHEET().last, 4);
}

TEST_F(Sheet, FlatListAndThreeInputRowsWithALineShown) {
  fixture_lines();
  open(kFlat, kThreeRows);
  YACYOU_REC rec = fb_line(1, 2, 3, 123.4530, -5.1020, 45.678, "AB  ");
  rec.instrument_height = 1.5;
  rec.target_height = 1.65;
  rec.spherical = 45.6;
  rec.scale = 0.999912;
  uint8_t b[41], i[41], t[41];
  qor::pstr_set(b, entity_name(1, "BK"), 40);
  qor::pstr_set(i, entity_name(2, "KI"), 40);
  qor::pstr_set(t, entity_name(3, "T3"), 40);
  DSP_REC(INPUT_ROW(0), b, i, t, rec);
  BOTAN_ON(86);
  contest::expect_golden("sheet_flat.txt", qor::con::snapshot());
}

TEST_F(Sheet, GroupedHeadingOnTheLastRowLeavesItsRecordOut) {
  fixture_lines();
  open(kGrouped, kTwoRows);
  // Records 1..4 from the top: heading, 1, 2, heading, 3, 4 take six rows;
  // with the top at 3 the first row is a heading.
  SHEET().rows = 2;
  SHEET().top = 3;
  SDB_LIST();
  // The heading takes the first row and record 3 the second.
  EXPECT_EQ(SHEET().last, 3);
  SHEET().rows = 1;
  SDB_LIST();
  // The only row goes to the heading, so no record is listed and last falls to one below top: 3 -
  // 1 = 2.
  EXPECT_EQ(SHEET().last, 2) << "a heading alone on the last row";
}

TEST_F(Sheet, WithoutRecordsEveryListRowIsBlankAndHasNoHitBox) {
  start_service();
  open(kGrouped, kTwoRows);
  const std::string snap = qor::con::snapshot();
  contest::expect_golden("sheet_empty.txt", snap);
  // An entry with -1 could stand at the end of a line or before another entry, so both endings are
  // searched for.
  EXPECT_EQ(snap.find(":-1\n"), std::string::npos);
  EXPECT_EQ(snap.find(":-1 "), std::string::npos);
}

TEST_F(Sheet, HelpWindowClosesWithAChosenModeOrAnEndKey) {
  start_service();
  open(kFlat, kTwoRows);
  qor::con::use_script("snapshot help\nclick 9 3\n");
  // Starts with another mode than the one clicked, so kModeAuto must come from the click.
  int32_t mode = kModeAdvance;
  EXPECT_TRUE(DSP_HELP(&mode));
  EXPECT_EQ(mode, kModeAuto);
  contest::expect_golden("sheet_help.txt", qor::con::snapshots().at(0));
  // Keys 0, 5, 7 and 8 each close the window without a choice. Key 3 does not close it, so the
  // last script needs key 0 to end.
  for (const char* end : {"key 0\n", "key 5\n", "key 7\n", "key 8\n", "key 3\nkey 0\n"}) {
    qor::con::use_script(end);
    // Set anew for every script, to show that a closing key leaves the caller's mode alone.
    mode = kModeSame;
    EXPECT_FALSE(DSP_HELP(&mode)) << end;
    EXPECT_EQ(mode, kModeSame) << end;
  }
}

}  // namespace
}  // namespace fbdbedit
