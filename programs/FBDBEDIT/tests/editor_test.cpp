// The editor's input loop in process on the fixture job, played from
// console scripts: a set-up with backsight and three targets keyed in
// automatic mode (full entry, then the same station prepared), angles
// normalised, a negative slope distance kept as typed with the cursor
// going on to the next field, a target equal to
// the instrument refused, lines picked from the list and changed.
#include <gtest/gtest.h>

#include <string>

#include "console_support.h"
#include "dspjkn.h"
#include "editor_fixture.h"
#include "enmnum.h"
#include "fbdbedit.h"

namespace fbdbedit {
namespace {

class Editor : public fbdbtest::EditorJob {
 protected:
  void run(const std::string& script, int32_t mode = kModeAuto) {
    JKN_DSP_INT();
    INPMODE_DEF(mode);
    qor::con::use_script(script);
    COM_MAIN();
    SDB_GAMEN_OFF();
    END_COM_MAIN();
    start_again();
  }
  // The record service again, to read the tables back.
  void start_again() {
    int32_t st = -1;
    SDB_INIT(&st);
    running_ = true;
  }
};

// Existing points are given by their number alone.
std::string point(int n) { return "type " + std::to_string(n) + "\n"; }

const std::string kSession =
    // Line 1 in full: instrument 2, backsight 1, target 3; 370° and a
    // negative slope distance, kept (the line is stored after it, the
    // site attribute being off).
    point(2) + point(1) + point(3) +
    "type 370\ntype -5.1020\ntype -12.5\n"
    // Line 2: the previous line's memo differs: full entry again.
    + point(2) + point(1) + point(4) + "type -10\ntype 90\ntype 20.5\n"
    // Line 3: the same station is prepared; a target equal to the
    // instrument is warned and refused, then target 5.
    "snapshot same\n" + point(2) + "key 0\n" + point(5) + "type 45.3\ntype 0.3\ntype 100\n" +
    "snapshot end\nkey 7\n";

TEST_F(Editor, AutomaticSessionKeysInASetUpWithThreeTargets) {
  points();
  run(kSession);
  EXPECT_EQ(angle_lines(), "1,2,3 1,2,4 1,2,5 ");
  const std::string log = log_text();
  EXPECT_NE(log.find(contest::shown("器械と同一点の視準が入力されました。")), std::string::npos);
  // 370° and -10° normalised, -5°10'20" and -12.5 kept.
  EXPECT_EQ(records(angle_file()), "2|1|3|10.0|0.0|''\n2|1|4|350.0|0.0|''\n2|1|5|45.3|0.0|''\n");
  EXPECT_EQ(records(distance_file()),
            "2|3|-5.102|-12.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|4|90.0|20.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|5|0.3|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
  // The third line was prepared with the station kept and the target
  // advanced past the stored one.
  const auto snaps = qor::con::snapshots();
  ASSERT_GE(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find(contest::shown("器械[    2:KI        ]後視[    1:BK        ]")),
            std::string::npos)
      << snaps[0];
  EXPECT_NE(snaps[0].find(contest::shown("視準[    5:T5")), std::string::npos) << snaps[0];
}

TEST_F(Editor, AdvanceModeMakesTheTargetTheNextInstrument) {
  points();
  run(point(2) + point(1) + point(3) + "type 10\ntype 0\ntype 5\nsnapshot next\nkey 7\n",
      kModeAdvance);
  EXPECT_EQ(angle_lines(), "1,2,3 ");
  const std::string snap = qor::con::snapshots().at(0);
  EXPECT_NE(snap.find(contest::shown("器械[    3:T3        ]後視[    2:KI        ]")),
            std::string::npos)
      << snap;
  EXPECT_NE(snap.find(contest::shown("視準[    4:T4")), std::string::npos) << snap;
}

TEST_F(Editor, AListRowIsLoadedAndKeyEightStoresItsChange) {
  points();
  start_service();
  add(1, 2, 3, 12.0, 0.1, 5.0);
  add(1, 2, 4, 13.0, 0.2, 6.0);
  SDB_FINI();
  running_ = false;
  // Flat list: the second record on window row 4; its angle becomes 55°.
  run("click 4 10\ntype 55\nkey 8\n", kModeFromData);
  EXPECT_EQ(angle_lines(), "1,2,3 1,2,4 ");
  int32_t st = -1;
  YACYOU_REC r{};
  SSRDB_SEK(1, 2, 4, &st);
  SSRDB_GET(&r, &st);
  EXPECT_DOUBLE_EQ(r.horizontal, 55.0);
  EXPECT_DOUBLE_EQ(r.slope, 6.0);
}

class Loop : public fbdbtest::EditorJob {};

TEST_F(Loop, APointEntityIsMadeForANameOnlyWhenAsked) {
  start_service();
  const qor::PStr fresh("    42#"), other("42#X"), known(entity_name(7, "T7"));
  EXPECT_EQ(FIND_ENM_EID(fresh.raw()), 0);
  EXPECT_EQ(FIND_ENM_EID(fresh.raw()), 0) << "looking up makes nothing";
  const int32_t id = GET_ENM_TO_EID(fresh.raw());
  ASSERT_GT(id, 0);
  EXPECT_EQ(GET_ENM_TO_EID(fresh.raw()), id);
  EXPECT_EQ(FIND_ENM_EID(fresh.raw()), id);
  EXPECT_EQ(children(id), 1) << "in the group of kind 101";
  EXPECT_EQ(GET_ENM_TO_EID(other.raw()), 0) << "not a point name";
  const int32_t seven = point_entity(7, "T7", reserved_figure());
  EXPECT_EQ(GET_ENM_TO_EID(known.raw()), seven);
}

TEST_F(Loop, NextAndPreviousFieldsFollowTheTableAndTheInputRows) {
  SheetState& s = SHEET();
  s.table = {true, true, true, true, true, true, false, true, true, true, true, true};
  const struct {
    int32_t display, from;
    bool next;
    int32_t want;
  } cases[] = {
      {kTwoRows, kSlope, true, kInstrument},   // site off, no third row
      {kThreeRows, kSlope, true, kInstrumentHeight},
      {kThreeRows, kScale, true, kInstrument},
      {kTwoRows, kTarget, true, kHorizontal},
      {kTwoRows, kInstrumentHeight, false, kSlope},
      {kTwoRows, kInstrument, false, kInstrument},
  };
  for (const auto& c : cases) {
    s.display_mode = c.display;
    int32_t f = c.from;
    if (c.next) INPTBL_SUCC(&f);
    else INPTBL_PRED(&f);
    EXPECT_EQ(f, c.want) << c.from << (c.next ? " next" : " previous");
  }
  s.table[6] = true;
  s.display_mode = kTwoRows;
  int32_t f = kSlope;
  INPTBL_SUCC(&f);
  EXPECT_EQ(f, kSite);
  INPTBL_SUCC(&f);
  EXPECT_EQ(f, kInstrument);
}

TEST_F(Loop, ScrollKeysKeepTheTopWithinTheList) {
  points(2);
  open_sheet();
  for (int t = 3; t <= 22; ++t) add(1, 2, t);
  SDB_REFRESH();
  SDB_LIST();
  SheetState& s = SHEET();
  const struct {
    int32_t key, want_top;
  } steps[] = {{10, 1}, {13, 13}, {13, 20}, {13, 20}, {11, 20}, {12, 8}, {10, 7}, {12, 1}};
  for (const auto& st : steps) {
    int32_t new_top = s.top;
    ASSERT_TRUE(SHEET_SCROLL(st.key, &new_top));
    SHEET_CLAMP(&new_top);
    EXPECT_EQ(s.top, st.want_top) << st.key;
  }
  EXPECT_FALSE(SHEET_SCROLL(14, nullptr));
}

}  // namespace
}  // namespace fbdbedit
