// Rubber bands on cursor markers, temporary lines, drags and the fit of the
// view window, by the call logs of the libraries below.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qortest/tempdir.h"
#include "roadcmn/console.h"
#include "roadcmn/drawing_mode.h"
#include "roadcmn/rubber.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/call_log.h"
#include "y4windca/y4windca.h"

namespace {

// Each case gets a console put back to its start, an open drawing and a running y4rabdrg log. The
// y4dbcal and y4windca logs are left to the cases that need them.
class Rubber : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    road::reset_console_kit();
    qor::con::use_script("");
    // A failure here ends SetUp and skips the case body, but TearDown still runs.
    ASSERT_EQ(DB_OPEN_LONG(DBCB, "B:\\RUBBER.DRW"), 0);
    y4rabdrg::call_log_on();
  }
  void TearDown() override {
    y4rabdrg::call_log_off();
    y4dbcal::call_log_off();
    DB_CLOSE(DBCB);
    qor::con::reset();
  }
  // The marker is eight raw bytes carried in a double. Marker 2 read little-endian is a NaN, which
  // is unequal even to itself, so markers are told apart by their bytes and not with ==.
  static double marker(int which) {
    double v;
    road::MOVE_SET_AP2(&v, which);
    return v;
  }
  static std::string con_log() {
    std::string all;
    for (const auto& l : qor::con::call_log()) all += l + "\n";
    return all;
  }
  // Built before SetUp and destroyed after TearDown, so the workspace outlives the open drawing.
  qortest::TempWorkspace ws_;
};

}  // namespace

TEST_F(Rubber, MarkersSetAndEndTheBasePoint) {
  road::DSP_OPEN(40, 4);
  // Plain coordinates go straight through as one VO_RABER_LINE0 and set no state.
  road::VO_RABER_LINE(DBCB, 1, 2, 3, 4);
  EXPECT_FALSE(road::RABRGCMN().rubber_on);
  road::VO_RABER_LINE(DBCB, 5, 6, marker(1), marker(2));
  EXPECT_TRUE(road::RABRGCMN().base_set);
  road::VO_RABERS(DBCB);
  // The same call as before now ends the base point, because base_set is on: the logged parameter
  // changes from 30 to 29.
  road::VO_RABER_LINE(DBCB, 5, 6, marker(1), marker(2));
  EXPECT_FALSE(road::RABRGCMN().base_set);
  EXPECT_TRUE(road::RABRGCMN().rubber_on);
  const auto calls = y4rabdrg::call_log();
  // One plain line, two calls for each marker line and one VO_RABERS0 make six. The assert also
  // guards the indexing below.
  ASSERT_EQ(calls.size(), 6u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "VO_RABER_LINE0 1 2 3 4");
  EXPECT_EQ(calls[1].rfind("VO_RABDRG_PARAM 30 5 6 1 1 0 1 1", 0), 0u) << calls[1];
  EXPECT_EQ(calls[2], "VO_RABDRG_FIGURE 1 30 5 6");
  EXPECT_EQ(calls[3], "VO_RABERS0");
  EXPECT_EQ(calls[4].rfind("VO_RABDRG_PARAM 29 5 6", 0), 0u) << calls[4];
  EXPECT_EQ(calls[5], "VO_RABDRG_FIGURE 1 29 5 6");
  EXPECT_NE(con_log().find("CON_SHIFT_READ_OP #1 1"), std::string::npos) << con_log();
  EXPECT_NE(con_log().find("CON_SHIFT_READ_OP #1 0"), std::string::npos);
  // After the console closed the clear does not touch it.
  road::DSP_CLOSE();
  qor::con::clear_log();
  road::VO_RABER_CLEAR(DBCB);
  EXPECT_TRUE(qor::con::call_log().empty()) << con_log();
  EXPECT_FALSE(road::RABRGCMN().rubber_on);
}

TEST_F(Rubber, MarkersByteForByte) {
  uint8_t b[8];
  road::MOVE_SET_AP2(b, 2);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 8), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_TRUE(road::MEMCMP_AP(b, 2, 8));
  EXPECT_FALSE(road::MEMCMP_AP(b, 1, 8));
  // Only the last byte differs now, so the comparison has to reach all eight.
  b[7] = 0x7F;
  EXPECT_FALSE(road::MEMCMP_AP(b, 2, 8));
}

TEST_F(Rubber, TemporaryLinesAndDrags) {
  y4dbcal::call_log_on();
  road::TEMP_START();
  EXPECT_EQ(y4dbcal::call_count("ATT_LINE"), 5);
  road::TEMP_LINE({0, 0}, {10, 0});  // mode 1: drawn
  road::TEMP_MODE(2);
  road::TEMP_LINE({0, 0}, {10, 0});  // erased
  // The count runs on from mode 1: one line drawn and one erased, both through VO_LINE.
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 2);
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_START"), 1);
  road::TEMP_MODE(0);
  road::TEMP_LINE({1, 1}, {2, 2});  // a rubber line
  road::DRAG_KUKEI({0, 0}, {4, 3}, 0, 0);
  road::DRAG_ON({7, 8}, 0);
  road::COLORSET(3);
  road::DRAG_OFF();
  // The whole log is compared, so it also shows that modes 1 and 2 and COLORSET add nothing to it.
  EXPECT_EQ(y4rabdrg::call_log(),
            (std::vector<std::string>{"VO_RABER_LINE0 1 1 2 2", "VO_RABERS0", "VO_DRAG_RECT 0 0 4 3 0 0",
                                      "VO_DRAGS0 0 7 8", "VO_DRAG_CLEAR"}));
}

TEST_F(Rubber, WindowFitOrdersTheCornersAndKeepsTheViewWithoutExtent) {
  DBCAL_VO_WMATRIX view{};
  view.part[0] = 0, view.part[1] = 0, view.part[2] = 800, view.part[3] = 600;
  view.m[1] = 0.25;  // kept
  DBCAL_VO_WMATRIX fitted = view;
  ASSERT_TRUE(road::fit_window(&fitted, {10, 5}, {0, 0}));
  // 10 x 5 in 800 x 600: wide, scale 80, the height centred.
  EXPECT_EQ(fitted.m[0], 80);
  EXPECT_EQ(fitted.m[4], 80);
  EXPECT_EQ(fitted.m[8], 1);
  EXPECT_EQ(fitted.m[2], 0);
  // The middle height 2.5 lands on 300: the offset is 100, so heights 0 to 5 cover 100 to 500.
  EXPECT_EQ(fitted.m[5], 300 - 80 * 2.5);
  EXPECT_EQ(fitted.m[1], 0.25);
  // No width: fitted by height, the width centred.
  fitted = view;
  ASSERT_TRUE(road::fit_window(&fitted, {3, 0}, {3, 6}));
  // Only the height can give a scale: 600 / 6 = 100. The offset 400 - 300 = 100 then puts x = 3 at
  // the middle, 400.
  EXPECT_EQ(fitted.m[0], 100);
  EXPECT_EQ(fitted.m[2], 400 - 100 * 3);
  // No width and no height: nothing is changed or handed on.
  fitted = view;
  EXPECT_FALSE(road::fit_window(&fitted, {3, 3}, {3, 3}));
  EXPECT_EQ(std::memcmp(&fitted, &view, sizeof view), 0);
  y4windca::call_log_on();
  road::WND_CHG({3, 3}, {3, 3});
  const auto calls = y4windca::call_log();
  // TearDown does not end this log, so the case does, after copying the calls.
  y4windca::call_log_off();
  EXPECT_EQ(calls, (std::vector<std::string>{"INFMTX"}));
}
