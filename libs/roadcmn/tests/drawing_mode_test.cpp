// The drawing-mode state: attribute ids asked only on change (by the
// interface's call log), the setters, the condition units.
#include <gtest/gtest.h>

#include <string>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qortest/tempdir.h"
#include "roadcmn/drawing_mode.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Tests open the drawing-mode state with one of the DZUMEN_OPEN calls, which loads it from the CAD
// mode items written in SetUp. A test that needs another start value must therefore put it before
// that call.
class DrawingMode : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    qor::con::use_script("");
    const uint8_t road_id = 15, survey_id = 11;
    AP_COM_AREA_PUT(0, 0, &road_id, 1);
    AP_COM_AREA_PUT(1, 4096, &survey_id, 1);
    // The mode items belong to the open drawing, so this comes before the put calls.
    ASSERT_EQ(DB_OPEN_LONG(DBCB, "B:\\MODE.DRW"), 0);
    put(544, 6);   // pen
    put(560, 2);   // line kind
    // Lengths are kept in tenths: 30 and 10 are read back as pitches 3.0 and 1.0, just as 25 below
    // becomes 2.5.
    put(576, 30), put(578, 10);
    put(640, 2);   // font
    put(648, 25);  // symbol height 2.5
    // The unit is shared state and one test switches it to Dbmastrr, so it is set again for each
    // test.
    road::use_condition_unit(road::ConditionUnit::Sdjkn);
  }
  void TearDown() override {
    // Tests switch the call log on and leave it on; it is switched off here so that it does not
    // run on into the next test.
    y4dbcal::call_log_off();
    DB_CLOSE(DBCB);
    qor::con::reset();
  }
  static void put(int16_t item, int16_t value) { PUT_MODE_INF(DBCB, item, &value, 2); }
  qortest::TempWorkspace ws_;
};

}  // namespace

TEST_F(DrawingMode, StartsFromTheCadModes) {
  road::DZUMEN_OPEN();
  EXPECT_EQ(road::GET_AP_PENNO(), 6);
  int32_t kind = 0;
  double p1 = 0, p2 = 0, p3 = 0;
  road::GET_AP_LKIND(kind, p1, p2, p3);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(p1, 3.0);
  EXPECT_EQ(p2, 1.0);
  EXPECT_EQ(road::NOW_AP_FONT(), 2);
  EXPECT_EQ(road::NOW_MOJISIZE(), 2.5);
  uint8_t sk = 0;
  road::GETSKND(sk);
  EXPECT_EQ(sk, 2);
  EXPECT_EQ(qortest::read_file(qor::run_log_path("y4roadap.log")), "VARNOK_ROAD_START -> 0\n");
}

TEST_F(DrawingMode, IdsAskedOnlyOnChange) {
  road::DZUMEN_OPEN2();
  // Switched on after the open, so the counts hold only what the GET calls below ask for.
  y4dbcal::call_log_on();
  road::GET_LINE_AID();
  road::GET_LINE_AID();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  road::NEWLKND(2, 3.0, 1.0, 9.0);  // only the third pitch: no change for kind 2
  road::GET_LINE_AID();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 1);
  // A new pen makes the line id stale, which gives the second ATT_LINE. Point and symbol ids are
  // first asked after this change, so one call each is enough for them.
  road::NEWPNO(7);
  road::GET_LINE_AID();
  road::GET_POINT_AID();
  road::GET_POINT_AID();
  road::GET_SYMBOL_AID();
  road::GET_SYMBOL_AID();
  // Differs from the current 2.5 by 0.000001, which counts as no change, so the symbol id is kept.
  road::NEWMSIZ(2.500001);
  road::GET_SYMBOL_AID();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 2);
  EXPECT_EQ(y4dbcal::call_count("ATT_PNT"), 1);
  EXPECT_EQ(y4dbcal::call_count("ATT_SYMB"), 1);
  road::GET_ARROW_AID();
  road::NEWARROW(1, 3, 0.0);
  road::GET_ARROW_AID();
  EXPECT_EQ(y4dbcal::call_count("ATT_ARROW"), 2);
}

TEST_F(DrawingMode, LineKindSevenChangesOnlyByPen) {
  put(560, 7);
  road::DZUMEN_OPEN2();
  // Has no effect while the kind is 7: the kind read back below is still 7, not 3.
  road::NEWLKND(3, 1.0, 2.0, 3.0);
  int32_t kind = 0;
  double p1, p2, p3;
  road::GET_AP_LKIND(kind, p1, p2, p3);
  EXPECT_EQ(kind, 7);
  y4dbcal::call_log_on();
  road::GET_LINE_AID();
  road::GET_LINE_AID();
  // The first GET_LINE_AID asks, the second reuses the id, and this pen change makes the third ask
  // again: two calls in all.
  road::NEWPNO2(9);
  road::GET_LINE_AID();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 2);
}

TEST_F(DrawingMode, FontsAndPens) {
  road::DZUMEN_OPEN2();
  // Fonts 4 and 3 are mapped to 11 and 10, while 11 and 6 are taken as given.
  for (auto [in, out] : {std::pair<uint8_t, int16_t>{4, 11}, {11, 11}, {6, 6}, {3, 10}}) {
    road::NEWFONT(in);
    EXPECT_EQ(road::NOW_AP_FONT(), out) << int(in);
  }
  road::NEWPNO(3);
  // Pen 0 is not stored as a pen: it brings back 6, the pen SetUp put in item 544, in place of the
  // 3 set just before.
  road::dbmastrr::NEWPENNO(0);
  EXPECT_EQ(road::GET_AP_PENNO(), 6);
  road::dbmastrr::NEWPENNO(12);
  EXPECT_EQ(road::GET_AP_PENNO(), 12);
}

TEST_F(DrawingMode, EarthworkConditionsKeepTheWholeValue) {
  // Mode item 768 is read as one block: the kind is in byte 2 and the size is a word at byte 6.
  uint8_t item[126] = {};
  item[2] = 4;
  qor::st_i16(item + 6, 200);
  PUT_MODE_INF(DBCB, 768, item, 126);
  // Chosen before DZUMEN_OPEN3, so that the open fills the conditions of this unit.
  road::use_condition_unit(road::ConditionUnit::Dbmastrr);
  road::DZUMEN_OPEN3();
  EXPECT_EQ(road::dbmastrr::dimension_conditions().kind, 4);
  // The unit keeps the stored 200 undivided and an arrow half of 100, while GET_AP_ARROW gives the
  // size in tenths, 200 / 10 = 20.0.
  EXPECT_EQ(road::dbmastrr::dimension_conditions().size, 200.0f);
  EXPECT_EQ(road::dbmastrr::arrow_conditions().half, 100.0f);
  int32_t kind = 0, type = 0;
  double size = 0;
  road::GET_AP_ARROW(kind, type, size);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(size, 20.0);
}

TEST_F(DrawingMode, UndoBracket) {
  road::DZUMEN_OPEN2();
  road::UNDO_START();
  EXPECT_TRUE(road::undo_block_open());
  road::UNDO_END();
  EXPECT_FALSE(road::undo_block_open());
}
