// CUTTER in the host's window on a drawing made from a DXF file: the line
// to cut and the cutting line picked by clicks in the view, F8 ends; and
// picks at clicked pixels arrive at the drawing points under them, before
// and after the wheel zooms the view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "drawfix/drawfix.h"
#include "drawn_element.h"
#include "qcore/paths.h"
#include "window_driver.h"
#include "y4dbcal/view.h"

namespace {

using wintest::kViewH;
using wintest::kViewW;

// The host's view of a drawing on A3 paper: the paper whole and centred.
struct View {
  double m[9], ox, oy;
  View() {
    DBCAL_VO_WMATRIX rec{};
    const double paper[4] = {0, 0, 420, 297};
    y4dbcal::wmatrix_paper(rec, paper, kViewW, kViewH);
    std::memcpy(m, reinterpret_cast<const char*>(&rec) + 77, sizeof m);
    ox = rec.part[0];
    oy = rec.part[1];
  }
  // The pixel that shows a drawing point, at zoom 1.
  int px(double x, double y) const { return int(std::floor(m[0] * x + m[1] * y + m[2] - ox)); }
  int py(double x, double y) const { return int(std::floor(m[3] * x + m[4] * y + m[5] - oy)); }
  // The drawing point at a place of the view's surface (y up, one scale).
  double x(double sx) const { return (sx + ox - m[2]) / m[0]; }
  double y(double sy) const { return (sy + oy - m[5]) / m[4]; }
  double unit() const { return 1 / m[0]; }  // a surface pixel in drawing units
};

struct Pick {
  bool shift = false;
  double x = NAN, y = NAN, r = NAN;
};
Pick parse_pick(const std::string& line) {
  Pick p;
  char kind[16] = {};
  if (std::sscanf(line.c_str(), "%15s %lf %lf %lf", kind, &p.x, &p.y, &p.r) == 4) p.shift = !std::strcmp(kind, "shiftpick");
  return p;
}

class WindowCutter : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
  }
  qortest::HostWorkspace host_;
};

TEST_F(WindowCutter, ALineOfADxfDrawingCutAtTheClickedCuttingLine) {
  // A line from (50, 100) to (350, 100) crossed by one from (200, 20) to
  // (200, 250), read into a new drawing on A3 paper.
  auto conv = wintest::make_cross_drawing(host_);
  ASSERT_EQ(conv.code, 0) << conv.out;
  ASSERT_EQ(drawfix::read_elements("B:\\CROSS.DRW").size(), 2u);

  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  const View v;
  const int lx = v.px(103.3, 100), ly = v.py(103.3, 100);  // a pixel of the line, off the grid
  // The drawing's view in the window: the line drawn in its pen's colour on
  // the light paper (the pixel row under the line or the next one).
  auto inked = [](long c) { return c >= 0 && (((c >> 16) & 0xFF) < 128 || ((c >> 8) & 0xFF) < 128 || (c & 0xFF) < 128); };
  auto light = [](long c) { return c >= 0 && ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200; };
  EXPECT_TRUE(inked(w.pixel(lx, ly)) || inked(w.pixel(lx, ly + 1))) << std::hex << w.pixel(lx, ly);
  EXPECT_TRUE(light(w.pixel(lx, ly - 4))) << std::hex << w.pixel(lx, ly - 4);
  w.click(v.px(100, 100), v.py(100, 100));  // the line to cut
  ASSERT_TRUE(w.next()) << w.out();
  qor::sleep_ms(150);  // the view is copied every 50 ms
  w.screenshot("cutter-target");  // highlighted

  w.click(v.px(200, 150), v.py(200, 150));  // the cutting line
  ASSERT_TRUE(w.next()) << w.out();
  w.screenshot("cutter");
  w.key("F8");
  ASSERT_EQ(w.finish(), 0) << w.out();
  EXPECT_NE(w.out().find("task ended with code 0"), std::string::npos) << w.out();

  const auto acts = w.actions();
  ASSERT_EQ(acts.size(), 3u) << w.saved();
  EXPECT_EQ(acts[2], "key 8");
  const Pick target = parse_pick(acts[0]), cut = parse_pick(acts[1]);
  EXPECT_NEAR(target.x, 100, v.unit());
  EXPECT_NEAR(target.y, 100, v.unit());
  EXPECT_NEAR(cut.x, 200, v.unit());
  EXPECT_NEAR(cut.y, 150, v.unit());

  // The line in two at x = 200: its own record holds the first piece, the
  // second is appended; the cutting line is as it was.
  const auto after = drawfix::read_elements("B:\\CROSS.DRW");
  ASSERT_EQ(after.size(), 3u);
  const auto first = cuttest::element("B:\\CROSS.DRW", 1), cutting = cuttest::element("B:\\CROSS.DRW", 2),
             second = cuttest::element("B:\\CROSS.DRW", 3);
  EXPECT_EQ(first.kind, 2);
  EXPECT_EQ(second.kind, 2);
  cuttest::near(first.data, {50, 100, 200, 100});
  cuttest::near(second.data, {200, 100, 350, 100});
  cuttest::near(cutting.data, {200, 20, 200, 250});
}

// Clicks on an empty drawing: the pick (and with shift the shift pick) at
// each pixel is the drawing point under the pixel's centre within one
// pixel's size, its radius four screen pixels; the wheel doubles the zoom
// about the cursor and the same holds there.
TEST_F(WindowCutter, APickArrivesAtThePointUnderTheClickedPixelAtTwoZoomLevels) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\EMPTY.DRW"})) << w.out();
  const auto [width, height] = w.size();
  EXPECT_EQ(width, kViewW + 80 * wintest::kCellW) << "the console's cells are not 8 pixels wide";
  (void)height;
  const View v;
  struct Click {
    int x, y;
    bool shift;
    double zoom;
  };
  const Click clicks[] = {{100, 80, false, 1}, {301, 207, true, 1}, {120, 90, false, 2}, {401, 299, true, 2}};
  const int zoom_x = 240, zoom_y = 180;  // the wheel's place
  for (const Click& c : clicks) {
    if (c.zoom == 2 && &c == &clicks[2]) w.wheel_up(zoom_x, zoom_y);
    w.click(c.x, c.y, 1, c.shift);
    ASSERT_TRUE(w.next()) << w.out();
  }
  w.screenshot("picks");
  w.key("F8");
  ASSERT_EQ(w.finish(), 0) << w.out();
  const auto acts = w.actions();
  ASSERT_EQ(acts.size(), 5u) << w.saved();
  for (size_t i = 0; i < 4; ++i) {
    const Click& c = clicks[i];
    SCOPED_TRACE(acts[i]);
    // the pixel's centre on the surface: the zoom keeps the wheel's place
    const double sx = c.zoom == 1 ? c.x + 0.5 : zoom_x + (c.x + 0.5 - zoom_x) / c.zoom;
    const double sy = c.zoom == 1 ? c.y + 0.5 : zoom_y + (c.y + 0.5 - zoom_y) / c.zoom;
    const double pixel = v.unit() / c.zoom;
    const Pick p = parse_pick(acts[i]);
    EXPECT_EQ(p.shift, c.shift);
    EXPECT_NEAR(p.x, v.x(sx), pixel);
    EXPECT_NEAR(p.y, v.y(sy), pixel);
    EXPECT_NEAR(p.r, 4 * pixel, 1e-9);
  }
}

}  // namespace
