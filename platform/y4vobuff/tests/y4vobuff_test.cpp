// The view-output buffer on the host's drawing, lent through the
// drawing-database server registered in process and shown in window 1
// (made here before the drawing is lent): figures drawn, cleared and drawn
// again over a redraw, the rubber band and the drag, the partial displays;
// the call log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/nubex.h"
#include "y4vobuff/call_log.h"
#include "y4vobuff/y4vobuff.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kW = 840, kH = 594;  // A3 at two pixels a millimetre
constexpr int32_t kEntity = 7;

class Vobuff : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  int16_t attr = 0;

  // The host's drawing: two lines (0, 0) - (10, 0) and (0, 0) - (0, 10)
  // that show entity 7, a circle about (200, 150) of radius 20.
  void SetUp() override {
    {
      drawfix::Builder b("B:\\HOST.DRW");
      ASSERT_TRUE(b.ok());
      b.line(0, 0, 10, 0);
      b.line(0, 0, 0, 10);
      b.circle(200, 150, 20);
      b.close();
    }
    ::setenv("QOR_LENT_DRAWING", "B:\\HOST.DRW", 1);
    osgw_reset();
    ASSERT_NE(osgw_window_create(1, kW, kH), 0);
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
    ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
    link(1, kEntity);
    link(2, kEntity);
    attr = ATT_LINE(dbcb, 2, 1, 0, 0, 0);
    AVO_STT(dbcb);
  }
  void TearDown() override {
    AVO_END(dbcb);
    DB_CLOSE(dbcb);
    y4vobuff::call_log_off();
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::reset_process_state();
    ::unsetenv("QOR_LENT_DRAWING");
    osgw_reset();
  }

  // Links an element to an entity as the host does (command 47).
  void link(int32_t element, int32_t entity) {
    uint8_t block[736] = {};
    qor::st_i16(block, 47);
    qor::st_i32(block + 286, element);
    qor::st_i32(block + 290, entity);
    ASSERT_TRUE(y4dbcal::control(dbcb, block));
  }

  // The window's pixels.
  std::vector<uint32_t> image() {
    std::vector<uint32_t> px;
    px.reserve(size_t(kW) * kH);
    const int32_t s = osgw_window_surface(1, 0);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px.push_back(osgw_pixel(s, x, y));
    return px;
  }

  // The pixel of a drawing point (away from the grid, a point every 10
  // units, when a test looks for a figure) under the view's rectangle (GETDISP: the
  // window's upper left corner first).
  std::pair<int, int> at(double x, double y) {
    double x0, y0, x1, y1;
    GETDISP(dbcb, &x0, &y0, &x1, &y1);
    return {int(std::floor((x - x0) / (x1 - x0) * kW)), int(std::floor((y - y0) / (y1 - y0) * kH))};
  }
  // Whether anything is drawn within a pixel of the drawing point.
  bool inked(double x, double y) {
    auto [px, py] = at(x, y);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (osgw_pixel(osgw_window_surface(1, 0), px + dx, py + dy) != kWhite) return true;
    return false;
  }
  uint32_t colour(double x, double y) {
    auto [px, py] = at(x, y);
    return osgw_pixel(osgw_window_surface(1, 0), px, py);
  }

  void highlighted_line(double x1, double y1, double x2, double y2) {
    AVO_COLOR_START(dbcb);
    AVO_LINE(dbcb, 1, attr, x1, y1, x2, y2);
    AVO_COLOR_END(dbcb);
  }

  AVO_PARTD_AREA area_of(const uint8_t* area) {
    AVO_PARTD_AREA a;
    std::memcpy(&a, area, sizeof a);
    return a;
  }
};

TEST_F(Vobuff, AFigureClearedLeavesTheViewAsBefore) {
  const std::vector<uint32_t> before = image();
  highlighted_line(100, 105, 300, 105);
  AVO_CIRC(dbcb, 1, attr, 200, 150, 40);
  EXPECT_TRUE(inked(205, 105));
  EXPECT_TRUE(inked(234.641, 170));
  EXPECT_NE(image(), before);
  AVO_CLR(dbcb);
  EXPECT_EQ(image(), before);
  // Cleared figures stay away after the next redraw with the figures.
  AVO_REFRESH(dbcb);
  EXPECT_EQ(image(), before);
}

TEST_F(Vobuff, RefreshDrawsTheFiguresAgainAfterARedraw) {
  highlighted_line(100, 105, 300, 105);
  AVO_ARC(dbcb, 1, attr, 100, 200, 150, 250, 200, 200);
  const std::vector<uint32_t> shown = image();
  const uint32_t highlight = colour(205, 105);
  VO_REFRESH(dbcb);
  EXPECT_FALSE(inked(205, 105)) << "a redraw shows the drawing alone";
  AVO_REFRESH(dbcb);
  EXPECT_EQ(colour(205, 105), highlight) << "in the bracket it was drawn in";
  EXPECT_EQ(image(), shown);
}

// A figure drawn again in the erase bracket is erased and no longer kept.
TEST_F(Vobuff, AnErasedFigureIsDropped) {
  highlighted_line(100, 105, 300, 105);
  highlighted_line(100, 125, 300, 125);
  AVO_ERASE_START(dbcb);
  AVO_LINE(dbcb, 1, attr, 100, 105, 300, 105);
  AVO_ERASE_END(dbcb);
  EXPECT_FALSE(inked(205, 105));
  AVO_REFRESH(dbcb);
  EXPECT_FALSE(inked(205, 105));
  EXPECT_TRUE(inked(205, 125));
}

TEST_F(Vobuff, TheRubberBandShowsOneFigureAtATime) {
  const std::vector<uint32_t> before = image();
  AVO_RABERS(dbcb);
  AVO_RABER_LINE(dbcb, 100, 105, 300, 105);
  EXPECT_TRUE(inked(205, 105));
  AVO_RABER_CIRCLE2(dbcb, 200, 150, 200, 110);  // radius 40
  EXPECT_FALSE(inked(205, 105)) << "the figure before is erased";
  EXPECT_TRUE(inked(165.359, 170));  // on the circle, off the grid
  AVO_RABER_CLEAR(dbcb);
  EXPECT_EQ(image(), before) << "what lay under it is back";
  AVO_RABERE(dbcb);
}

// Arcs, clothoids and symbol texts reach the view too.
TEST_F(Vobuff, ArcsClothoidsAndSymbolsDraw) {
  const std::vector<uint32_t> before = image();
  AVO_ARC(dbcb, 1, attr, 100, 205, 135.355, 240.355, 150, 255);  // a quarter about (150, 205)
  EXPECT_TRUE(inked(135.355, 240.355));
  AVO_CLOT(dbcb, 1, attr, 60, 280, 45, 1e9, 0, 320, 60, 90, 0);  // 40 long
  uint8_t name[256];
  qor::pstr_set(name, "KIJUN", 255);
  AVO_DRAGS(dbcb, 0, 0, 0);
  AVO_DRAG_SYMBOL(dbcb, 10, 250, 205, 300, 205, 0, name);
  std::vector<uint32_t> now = image();
  auto changed = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (now[size_t(y) * kW + x] != before[size_t(y) * kW + x]) return true;
    return false;
  };
  auto [sx, sy] = at(250, 215);
  EXPECT_TRUE(changed(sx, sy, sx + 100, sy + 20)) << "the symbol text";
  auto [cx, cy] = at(280, 65);
  EXPECT_TRUE(changed(cx, cy, cx + 80, cy + 40)) << "the clothoid";
  AVO_DRAG_CLEAR(dbcb);
  AVO_CLR(dbcb);
  EXPECT_EQ(image(), before);
}

TEST_F(Vobuff, TheDragMovesItsFigureWithTheBasePoint) {
  const std::vector<uint32_t> before = image();
  AVO_DRAGS(dbcb, 0, 100, 100);
  AVO_DRAG_LINE(dbcb, 100, 105, 300, 105);
  AVO_DRAG_RECT(dbcb, 100, 50, 140, 80, 0.0);
  EXPECT_TRUE(inked(205, 105));
  EXPECT_TRUE(inked(125, 80));
  AVO_DRAGS(dbcb, 0, 100, 130);  // moved up by 30
  EXPECT_FALSE(inked(205, 105));
  EXPECT_TRUE(inked(205, 135));
  EXPECT_TRUE(inked(125, 110));
  AVO_DRAG_CLEAR(dbcb);
  AVO_DRAGE(dbcb);
  EXPECT_EQ(image(), before);
}

TEST_F(Vobuff, PartialDisplayOfTheFigures) {
  highlighted_line(100, 102, 180, 102);
  AVO_CIRC(dbcb, 1, attr, 140, 60, 5);
  uint8_t area[40];
  std::memset(area, 0xEE, sizeof area);
  PARTD_AVO(area, dbcb);
  const AVO_PARTD_AREA a = area_of(area);
  EXPECT_EQ(a.x1, 100);
  EXPECT_EQ(a.y1, 55);
  EXPECT_EQ(a.x2, 180);
  EXPECT_EQ(a.y2, 102);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.status, 0);
  // Zoomed with a tenth of the larger extent around: x 92 .. 188 fills the
  // window's width (the range is wider than the window).
  double x0, y0, x1, y1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  EXPECT_NEAR(x0, 92, 1e-9);
  EXPECT_NEAR(x1, 188, 1e-9);
  EXPECT_NEAR((y0 + y1) / 2, 78.5, 1e-9);
  EXPECT_TRUE(inked(143, 102)) << "the figures are drawn again after the zoom";
  EXPECT_TRUE(inked(145, 60));
}

TEST_F(Vobuff, PartialDisplayOfAnEntityAndOfARectangle) {
  uint8_t area[40] = {};
  PARTD_EID(area, dbcb, nullptr, kEntity);
  AVO_PARTD_AREA a = area_of(area);
  EXPECT_EQ(a.x1, 0);
  EXPECT_EQ(a.y1, 0);
  EXPECT_EQ(a.x2, 10);
  EXPECT_EQ(a.y2, 10);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.status, 0);
  double x0, y0, x1, y1;
  GETDISP(dbcb, &x0, &y0, &x1, &y1);
  EXPECT_NEAR(y0 - y1, 20, 1e-9) << "a small range gets 5 units around";

  // Corners in any order.
  PARTD_FAC(area, dbcb, 250, 200, 150, 100);
  a = area_of(area);
  EXPECT_EQ(a.x1, 150);
  EXPECT_EQ(a.y2, 200);
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(inked(214.142, 164.142)) << "the drawing's circle";
}

TEST_F(Vobuff, NothingToShowLeavesTheView) {
  double before[4], after[4];
  GETDISP(dbcb, &before[0], &before[1], &before[2], &before[3]);
  uint8_t area[40];
  std::memset(area, 0xEE, sizeof area);
  PARTD_EID(area, dbcb, nullptr, 99);
  AVO_PARTD_AREA a = area_of(area);
  EXPECT_EQ(a.status, 1);
  EXPECT_EQ(a.count, 0);
  EXPECT_EQ(a.x1, 0);
  PARTD_AVO(area, dbcb);
  EXPECT_EQ(area_of(area).status, 1);
  PARTD_FAC(area, dbcb, NAN, 0, INFINITY, 1);
  EXPECT_EQ(area_of(area).status, 1);
  GETDISP(dbcb, &after[0], &after[1], &after[2], &after[3]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k]);
}

// An entity drawn highlighted is kept among the figures: a redraw shows
// its elements as stored, AVO_REFRESH highlighted again, AVO_CLR not.
TEST_F(Vobuff, EntitiesAreKeptAmongTheFigures) {
  uint8_t area[40];
  PARTD_FAC(area, dbcb, -5, -5, 15, 15);
  const uint32_t stored = colour(5, 0);
  AVO_COLOR_START(dbcb);
  AVO2EID_REFRESH_STT(dbcb);
  AVO2EID_REFRESH_MDL(dbcb, kEntity);
  AVO2EID_REFRESH_END(dbcb);
  AVO_COLOR_END(dbcb);
  const uint32_t highlight = colour(5, 0);
  EXPECT_NE(highlight, stored);
  VO_REFRESH(dbcb);
  EXPECT_EQ(colour(5, 0), stored);
  AVO_REFRESH(dbcb);
  EXPECT_EQ(colour(5, 0), highlight);
  AVO_CLR(dbcb);
  EXPECT_EQ(colour(5, 0), stored);
}

TEST_F(Vobuff, EveryCallIsLogged) {
  y4vobuff::call_log_on();
  AVO_LINE(dbcb, 1, 3, 0.5, 2, 10, -1e300);
  uint8_t name[256];
  // 79 letters and a double-byte character across the 80th byte.
  qor::pstr_set(name, std::string(79, 'A') + "\x88\x9F" + "B", 255);
  AVO_DRAG_CSYMBOL(dbcb, 2.5, 1, 2, 0, name);
  AVO_CLR(dbcb);
  EXPECT_EQ(y4vobuff::call_log(), (std::vector<std::string>{
                                      "AVO_LINE 1 3 0.5 2 10 -1e+300",
                                      "AVO_DRAG_CSYMBOL 2.5 1 2 0 \"" + std::string(79, 'A') + "\"",
                                      "AVO_CLR",
                                  }));
  EXPECT_EQ(y4vobuff::call_names(), (std::vector<std::string>{"AVO_LINE", "AVO_DRAG_CSYMBOL", "AVO_CLR"}));
}

// A block on nothing: every call is taken, nothing is drawn or kept.
TEST(VobuffOnNothing, CallsChangeNothing) {
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + kDbcalDbIdOffset, -1);
  AVO_STT(none);
  AVO_LINE(none, 1, 1, 0, 0, 10, 10);
  uint8_t area[40];
  PARTD_AVO(area, none);
  AVO_PARTD_AREA a;
  std::memcpy(&a, area, sizeof a);
  EXPECT_EQ(a.status, 2) << "the range is known, the view is not";
  AVO_REFRESH(none);
  AVO_CLR(none);
  AVO_END(none);
  AVO_LINE(nullptr, 1, 1, 0, 0, 1, 1);
}

}  // namespace
