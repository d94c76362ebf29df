// The host's view while CUTTER works on a drawing of two red lines crossing
// at (200, 100): the area's rubber band drawn as the pointer moves between
// the two corners; the wheel's zoom drawn anew (lines one pen wide at x4),
// the fit button and Ctrl+Home showing the paper whole again; a larger
// window, and a --view larger than the screen, with the drawing drawn
// across the whole view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "window_driver.h"
#include "y4dbcal/view.h"

namespace {

using wintest::kCellH;
using wintest::kViewH;
using wintest::kViewW;
using wintest::Picture;

bool red(long c) { return c >= 0 && ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100; }
bool black(long c) { return c >= 0 && ((c >> 16) & 0xFF) < 64 && ((c >> 8) & 0xFF) < 64 && (c & 0xFF) < 64; }
bool grey(long c) { return c == 0x808080; }

// The pixels of a rectangle that pass `is`.
template <class Is>
int count(const Picture& p, int x, int y, int w, int h, Is is) {
  int n = 0;
  for (int Y = y; Y < y + h; ++Y)
    for (int X = x; X < x + w; ++X) n += is(p.at(X, Y));
  return n;
}

// The host's view as the server last drew it (its kept window matrix).
struct HostView {
  double m[9] = {}, ox = 0, oy = 0, width = 0, height = 0;
  bool read() {
    DBCAL_VO_WMATRIX rec{};
    if (!y4dbcal::host_wmatrix(rec)) return false;
    std::memcpy(m, reinterpret_cast<const char*>(&rec) + 77, sizeof m);
    ox = rec.part[0], oy = rec.part[1], width = rec.part[2], height = rec.part[3];
    return true;
  }
  int px(double x, double y) const { return int(std::floor(m[0] * x + m[1] * y + m[2] - ox)); }
  int py(double x, double y) const { return int(std::floor(m[3] * x + m[4] * y + m[5] - oy)); }
};

class WindowView : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    auto conv = wintest::make_cross_drawing(host_);
    ASSERT_EQ(conv.code, 0) << conv.out;
  }
  // Rows of pixels of column x, from y0 to y1, with a red pixel.
  static int red_rows(const Picture& p, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += red(p.at(x, y));
    return n;
  }
  qortest::HostWorkspace host_;
};

// After the first corner of CUTTER's area (menu 2, 範囲指定) the pointer
// moves in four steps: 100 ms after each, the band's rectangle stands from
// the first corner to the pointer, its far sides black, and the sides of
// the step before are gone.
TEST_F(WindowView, TheAreaRubberBandFollowsThePointerBetweenTheTwoClicks) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  w.click(300, 300, 3);
  qor::sleep_ms(200);
  w.key("2");
  ASSERT_TRUE(w.next()) << w.saved();
  const int x0 = 100, y0 = 90;
  w.click(x0, y0);
  ASSERT_TRUE(w.next()) << w.saved();
  struct Step {
    int x, y;
  } steps[] = {{150, 130}, {190, 170}, {320, 210}, {170, 150}};  // clear of the red lines
  Step before{-1, -1};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
    w.move(s.x, s.y);
    qor::sleep_ms(100);
    const Picture p = w.picture();
    w.screenshot("rubber-band-" + std::to_string(s.x) + "-" + std::to_string(s.y));
    // the far sides, one pixel either way for the rounding
    const int side = s.y - y0 - 4, top = s.x - x0 - 4;
    EXPECT_GE(count(p, s.x - 1, y0 + 2, 3, side, black), side) << "no band's right side at the pointer";
    EXPECT_GE(count(p, x0 + 2, s.y - 1, top, 3, black), top) << "no band's bottom side at the pointer";
    if (before.x > 0 && std::abs(before.x - s.x) > 3 && std::abs(before.y - s.y) > 3) {
      const int h = std::min(before.y, s.y) - y0 - 4;
      EXPECT_EQ(count(p, before.x - 1, y0 + 2, 3, h, black), 0) << "the band of the step before stays";
    }
    before = s;
  }
  w.click(steps[3].x, steps[3].y);  // the second corner: the band goes
  ASSERT_TRUE(w.next()) << w.saved();
  qor::sleep_ms(150);
  const Picture done = w.picture();
  EXPECT_EQ(count(done, steps[3].x - 1, y0 + 2, 3, steps[3].y - y0 - 4, black), 0) << "the band stays";
  // the vertical line, which the band's sides crossed, whole again
  HostView v;
  ASSERT_TRUE(v.read());
  const int lx = v.px(200, 100), top = v.py(200, 248), bottom = v.py(200, 22);
  EXPECT_EQ(red_rows(done, lx, top, bottom), bottom - top + 1) << "the band left a gap in the line";
  w.screenshot("rubber-band-done");
  w.key("Escape");
  w.key("F8");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

// Two wheel steps up over the crossing: the view is drawn anew at x4 about
// it (the crossing stays under the pointer), the horizontal line one pixel
// high where the magnified picture had four; a pan drawn anew the same
// way. The fit button, and then
// Ctrl+Home after another step, show the paper whole again.
TEST_F(WindowView, AZoomAtFourDrawsTheLinesOnePenWideAndTheFitShowsThePaperWhole) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  HostView whole;
  ASSERT_TRUE(whole.read());
  const int cx = whole.px(200, 100), cy = whole.py(200, 100);
  w.wheel_up(cx, cy);
  w.wheel_up(cx, cy);
  qor::sleep_ms(200);
  w.screenshot("zoom-x4");
  HostView zoomed;
  ASSERT_TRUE(zoomed.read());
  EXPECT_NEAR(zoomed.m[0], 4 * whole.m[0], 1e-9);
  EXPECT_NEAR(zoomed.px(200, 100), cx, 1);
  EXPECT_NEAR(zoomed.py(200, 100), cy, 1);
  const Picture p = w.picture();
  for (int dx : {-150, -60, 40, 120}) {  // along the horizontal line, off the crossing
    SCOPED_TRACE(dx);
    EXPECT_EQ(red_rows(p, cx + dx, cy - 12, cy + 12), 1) << "the line is not one pen wide";
  }
  EXPECT_EQ(red_rows(p, 10, cy - 2, cy + 2), 1) << "the line does not reach past the view's left edge";

  // a pan by the middle button, 40 right and 30 down: drawn anew there
  w.drag(cx, cy, cx + 40, cy + 30, 2);
  qor::sleep_ms(200);
  HostView panned;
  ASSERT_TRUE(panned.read());
  EXPECT_EQ(panned.px(200, 100), zoomed.px(200, 100) + 40);
  EXPECT_EQ(panned.py(200, 100), zoomed.py(200, 100) + 30);
  const Picture q = w.picture();
  EXPECT_EQ(red_rows(q, cx + 120, cy + 30 - 12, cy + 30 + 12), 1) << "the panned line is not one pen wide";
  EXPECT_EQ(red_rows(q, cx + 120, cy - 3, cy + 3), 0) << "the line is still where it was before the pan";

  // the fit button under the view
  w.click(20, kViewH + 12);
  qor::sleep_ms(200);
  HostView fitted;
  ASSERT_TRUE(fitted.read());
  EXPECT_NEAR(fitted.m[0], whole.m[0], 1e-9);
  EXPECT_EQ(fitted.px(60, 100), whole.px(60, 100));
  const Picture f = w.picture();
  EXPECT_EQ(red_rows(f, whole.px(60, 100), cy - 2, cy + 2), 1);
  EXPECT_EQ(red_rows(f, 10, cy - 2, cy + 2), 0) << "the line's end is not back inside the view";
  w.screenshot("zoom-fit");

  w.wheel_up(cx, cy);
  qor::sleep_ms(150);
  w.key("ctrl+Home");
  qor::sleep_ms(200);
  ASSERT_TRUE(fitted.read());
  EXPECT_NEAR(fitted.m[0], whole.m[0], 1e-9) << "Ctrl+Home does not show the paper whole";
  w.key("F8");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

// The window made as wide as the screen and higher: the view takes the new
// room (the paper whole at the larger size, no grey beside it), and the
// vertical line is drawn down the view's new middle column.
TEST_F(WindowView, ALargerWindowGrowsTheView) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  const auto [width0, height0] = w.size();
  w.resize(width0 + 80, height0 + 38);
  qor::sleep_ms(400);
  w.screenshot("larger-window");
  HostView v;
  ASSERT_TRUE(v.read());
  EXPECT_EQ(v.width, kViewW + 80);
  EXPECT_EQ(v.height, kViewH + 38);
  const Picture p = w.picture();
  EXPECT_EQ(count(p, 0, 0, kViewW + 80, kViewH + 38, grey), 0) << "grey beside the view";
  const int x = v.px(200, 60), y0 = v.py(200, 240), y1 = v.py(200, 30);
  EXPECT_GT(x, kViewW / 2 + 20) << "the view is not centred in the larger window";
  EXPECT_GE(red_rows(p, x, y0, y1), (y1 - y0) * 9 / 10);
  w.key("F8");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

// A view asked larger than the screen (1200 x 480 here) is made to fit
// inside it beside the console, with the paper whole in it.
TEST_F(WindowView, AViewLargerThanTheScreenIsMadeToFitInside) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"}, {}, "1200x800")) << w.out();
  // The view is made smaller once the window is shown: on a loaded machine
  // that may take a while after the first prompt.
  HostView v;
  const int64_t until = qor::now_ms() + 5000;
  do {
    qor::sleep_ms(100);
    ASSERT_TRUE(v.read());
  } while (v.width + 80 * wintest::kCellW > 1200 && qor::now_ms() < until);
  qor::sleep_ms(300);
  w.screenshot("view-inside-screen");
  const auto [width, height] = w.size();
  EXPECT_LE(width, 1200);
  EXPECT_LE(height, 480);
  ASSERT_TRUE(v.read());
  EXPECT_LE(v.width + 80 * wintest::kCellW, 1200);
  EXPECT_LE(v.height, 480);
  const Picture p = w.picture();
  // both ends of the horizontal line inside the view and drawn
  for (double x : {55.0, 345.0}) EXPECT_EQ(red_rows(p, v.px(x, 100), v.py(x, 100) - 2, v.py(x, 100) + 2), 1) << x;
  EXPECT_LT(v.px(350, 100), v.width);
  (void)kCellH;
  w.key("F8");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

}  // namespace
