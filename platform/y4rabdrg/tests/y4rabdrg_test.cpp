// Rubber bands on a drawing file opened through the drawing-database
// interface: what START draws and END erases (the interface's call log),
// and the library's own call log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/call_log.h"
#include "y4rabdrg/y4rabdrg.h"

namespace {

class RubberBand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    { drawfix::Builder b(kPath); }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
    for (int n = 1; n <= 3; ++n) VO_RABDRG_CLEAR(dbcb, n);
    y4dbcal::call_log_on();
    y4rabdrg::call_log_on();
  }
  void TearDown() override {
    y4dbcal::call_log_off();
    y4rabdrg::call_log_off();
    DB_CLOSE(dbcb);
  }
  // The rectangle of the area input: band 1 fixed at the corner, band 3 at
  // the reference point.
  void rect_from(double x0, double y0, double rx, double ry) {
    VO_RABDRG_PARAM(dbcb, 1, x0, y0, 1, 1, 0, 1, 1, 0, 0, 1, 1);
    VO_RABDRG_PARAM(dbcb, 3, x0, y0, 1, 1, 0, 1, 1, rx, ry, 1, 1);
    VO_RABDRG_RECT(dbcb, 1, 1, x0, y0, 3, x0, y0, 0, 0);
  }

  static constexpr const char* kPath = "B:\\RAB.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

TEST_F(RubberBand, StartDrawsTheRectangleAndEndErasesIt) {
  rect_from(10, 20, 30, 40);
  VO_RABDRG_START(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 4);
  VO_RABDRG_START(dbcb, 1);  // drawn already
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 4);
  VO_RABDRG_END(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 8);
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_START"), 1);
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_END"), 1);
  VO_RABDRG_END(dbcb, 1);  // nothing left to erase
  VO_RABDRG_CLEAR(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 8);

  // a rectangle cleared while drawn is erased
  rect_from(10, 20, 30, 40);
  VO_RABDRG_START(dbcb, 1);
  VO_RABDRG_CLEAR(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_START"), 2);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 16);
}

TEST_F(RubberBand, NothingIsDrawnWithoutTwoCornersOrOutsideTheBands) {
  const double inf = std::numeric_limits<double>::infinity();
  rect_from(10, 20, inf, inf);  // the cursor's place is not known yet
  VO_RABDRG_START(dbcb, 1);
  VO_RABDRG_END(dbcb, 1);
  rect_from(10, 20, 10, 20);  // one corner on the other
  VO_RABDRG_START(dbcb, 1);
  VO_RABDRG_START(dbcb, 0);
  VO_RABDRG_START(dbcb, 17);
  VO_RABDRG_CLEAR(dbcb, -1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 0);
  EXPECT_EQ(y4rabdrg::call_log().back(), "VO_RABDRG_CLEAR -1");
}

TEST_F(RubberBand, CallsAreLoggedWithTheirArguments) {
  rect_from(1.5, -2, 0, 0);
  VO_RABDRG_START(dbcb, 1);
  EXPECT_EQ(y4rabdrg::call_log(),
            (std::vector<std::string>{"VO_RABDRG_PARAM 1 1.5 -2 1 1 0 1 1 0 0 1 1",
                                      "VO_RABDRG_PARAM 3 1.5 -2 1 1 0 1 1 0 0 1 1",
                                      "VO_RABDRG_RECT 1 1 1.5 -2 3 1.5 -2 0 0", "VO_RABDRG_START 1"}));
}

TEST_F(RubberBand, ChannelLinesAndTextBoxesAreDrawnByStartAndErasedByEnd) {
  const double marker = std::numeric_limits<double>::quiet_NaN();
  VO_RABDRG_PARAM(dbcb, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1);
  VO_RABDRG_LINE(dbcb, 1, 0, 0, 10, 0);
  VO_RABDRG_LINE(dbcb, 1, 10, 0, marker, marker);  // to the cursor: not drawn here
  const uint8_t text[] = {2, 'P', '1'};
  VO_RABDRG_STR(dbcb, 1, 10.3, 0, 0, 4, 2, text);  // four sides
  VO_RABDRG_START(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 5);
  VO_RABDRG_END(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 10);
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_START"), 1);
  // Drawn again on the next start, gone after a clear.
  VO_RABDRG_START(dbcb, 1);
  VO_RABDRG_CLEAR(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 20);
  VO_RABDRG_START(dbcb, 1);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 20);
  // A channel whose band follows the cursor keeps its figures undrawn.
  VO_RABDRG_PARAM(dbcb, 2, 0, 0, 1, 1, 0, 1, 1, marker, marker, 1, 1);
  VO_RABDRG_LINE(dbcb, 2, 0, 0, 1, 1);
  VO_RABDRG_START(dbcb, 2);
  EXPECT_EQ(y4dbcal::call_count("VO_LINE"), 20);
  const auto log = y4rabdrg::call_log();
  EXPECT_NE(std::find(log.begin(), log.end(), "VO_RABDRG_STR 1 10.3 0 0 4 2 P1"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "VO_RABDRG_LINE 1 10 0 nan nan"), log.end());
}

}  // namespace
