// ATTRCHNG in the host's window on the shipped sample plan imported into a
// fresh workspace: the kind menu's icons drawn (never "??"), and a lot's
// outline given a line kind by clicks and keys, drawn again in the view at
// once in its new kind while the task waits for the next pick; a text moved
// by a new method leaving nothing at its old place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "window_driver.h"

namespace {

using wintest::kCellH;
using wintest::kCellW;
using wintest::kViewH;
using wintest::kViewW;

class WindowAttrchng : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    auto conv = host_.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\DATA\\PLAN.DXF", "B:\\DATA\\PLAN.DRW", "0", "297",
                            "420", "0", "0", "1", "0", "1"});
    ASSERT_EQ(conv.code, 0) << conv.out;
  }
  // The first window of the console is cascaded to line 1, column 2: its
  // cell (line, column) is the console's (2 + line, 3 + column).
  static int cell_x(int column) { return kViewW + (3 + column) * kCellW; }
  static int cell_y(int line) { return (2 + line) * kCellH; }
  qortest::HostWorkspace host_;
};

// The six rows of the kind menu begin with the kind's icon, an open ring
// for each kind not chosen: the same mark in all six, as high above its
// middle as below it, where a "??" would be a hook over a dot.
TEST_F(WindowAttrchng, TheKindMenuShowsItsIconsInsteadOfQuestionMarks) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "ATTRCHNG", "--drawing", "B:\\DATA\\PLAN.DRW"})) << w.out();
  qor::sleep_ms(150);
  w.screenshot("attrchng-kind-menu");
  const wintest::Picture shot = w.picture();
  int first = -1;
  for (int row = 0; row < 6; ++row) {
    SCOPED_TRACE(row);
    const int x = cell_x(0), y = cell_y(1 + row);
    const int icon = shot.ink(x, y, 2 * kCellW, kCellH);
    EXPECT_GT(icon, 20) << "no mark";
    if (first < 0) first = icon;
    EXPECT_NEAR(icon, first, 4) << "not one mark for every kind";
    int top = kCellH, bottom = -1;  // the rows of pixels the mark covers
    for (int r = 0; r < kCellH; ++r)
      if (shot.ink(x, y + r, 2 * kCellW, 1) > 0) top = std::min(top, r), bottom = std::max(bottom, r);
    ASSERT_LT(top, bottom);
    const int half = (bottom - top + 1) / 2;
    const int upper = shot.ink(x, y + top, 2 * kCellW, half);
    const int lower = shot.ink(x, y + bottom + 1 - half, 2 * kCellW, half);
    EXPECT_NEAR(upper, lower, (upper + lower) / 8 + 1) << "not a ring";
  }
  w.key("Escape");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

// Lot 123-1's left side (x = 60, y from 84 to 190) drawn solid; its line
// kind set to 4 (intervals 10, 2, 1) and the side clicked: the side is
// drawn again dashed while the task waits, not left wiped off, and the
// road's line it lay on is whole.
TEST_F(WindowAttrchng, TheLotsOutlineGivenALineKindIsDrawnAgainAtOnce) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "ATTRCHNG", "--drawing", "B:\\DATA\\PLAN.DRW"})) << w.out();
  // The paper A3 whole in the 480 x 360 view: 8/7 pixels a millimetre, the
  // paper's top at 10.3 pixels; the side's column of pixels at x = 68.
  const double scale = std::min(kViewW / 420.0, kViewH / 297.0), top = (kViewH - 297 * scale) / 2;
  const int side_x = int(60 * scale), y0 = int(top + (297 - 180) * scale), y1 = int(top + (297 - 94) * scale);
  auto side_ink = [&] { return w.ink(side_x - 1, y0, 3, y1 - y0); };
  qor::sleep_ms(150);
  const int solid = side_ink();
  EXPECT_GE(solid, (y1 - y0) * 9 / 10) << "the side is not drawn solid at the start";

  w.type("1");
  w.key("Return");  // the line kind
  ASSERT_TRUE(w.next()) << w.saved();
  w.click(cell_x(6) + kCellW / 2, cell_y(0) + kCellH / 2);  // 線種 [ ]
  ASSERT_TRUE(w.next()) << w.saved();
  for (const char* v : {"4", "10", "2", "1"}) {
    w.type(v);
    w.key("Return");
    ASSERT_TRUE(w.next()) << w.saved();
  }
  w.click(side_x + 1, (y0 + y1) / 2);
  ASSERT_TRUE(w.next()) << w.saved();
  qor::sleep_ms(300);  // the view is copied every 50 ms
  w.screenshot("attrchng-line-kind");
  const int dashed = side_ink();
  EXPECT_GT(dashed, (y1 - y0) / 3) << "the side was wiped off and not drawn again";
  EXPECT_LT(dashed, solid) << "the side is not dashed";
  // The road's red line under the lot's bottom side (y = 84) is whole: no
  // column along the side lost both.
  const wintest::Picture p = w.picture();
  const int road_y = int(top + (297 - 84) * scale);
  int wiped = 0;
  for (int x = side_x + 2; x < side_x + 95; ++x)
    wiped += p.ink(x, road_y - 2, 1, 5) == 0;
  EXPECT_EQ(wiped, 0) << "erasing the side wiped the line under it";
  w.key("Escape");
  w.next();
  w.key("Escape");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

// Lot 123-1's number, picked on the kind menu (the string screen with its
// values), given the method 1 (centred) and picked again: the text moves
// right to its new base point, and its old place is left as bare paper
// (white and the grid's dots), with no faint edge of the old glyphs.
TEST_F(WindowAttrchng, AMovedTextLeavesNoTraceAtItsOldPlace) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "ATTRCHNG", "--drawing", "B:\\DATA\\PLAN.DRW"})) << w.out();
  // The text "123-1" from x = 103 to 126 of the 480 x 360 view, y 183 to 192.
  const int old_x = 100, old_y = 181, old_w = 27, old_h = 14, new_x = 128;
  auto bare = [](long c) { return c == 0xFFFFFF || c == 0x0080C0; };
  auto not_bare = [&](const wintest::Picture& p, int x) {
    int n = 0;
    for (int y = old_y; y < old_y + old_h; ++y)
      for (int X = x; X < x + old_w; ++X) n += !bare(p.at(X, y));
    return n;
  };
  qor::sleep_ms(150);
  ASSERT_GT(not_bare(w.picture(), old_x), 10) << "the text is not where it was drawn";
  w.click(116, 188);  // the text, on the kind menu
  ASSERT_TRUE(w.next()) << w.saved();
  w.click(cell_x(11) + kCellW / 2, cell_y(1) + kCellH / 2);  // 記入方法 [ ]
  ASSERT_TRUE(w.next()) << w.saved();
  w.type("1");
  w.key("Return");
  ASSERT_TRUE(w.next()) << w.saved();
  w.click(116, 188);  // the text, at the element row
  ASSERT_TRUE(w.next()) << w.saved();
  qor::sleep_ms(300);
  w.screenshot("attrchng-moved-text");
  const wintest::Picture p = w.picture();
  int left = 0;  // the old place left of where the moved text begins
  for (int y = old_y; y < old_y + old_h; ++y)
    for (int x = old_x; x < new_x - 2; ++x) left += !bare(p.at(x, y));
  EXPECT_EQ(left, 0) << "the moved text left a trace";
  EXPECT_GT(not_bare(p, new_x), 10) << "the text was not drawn at its new place";
  w.key("Escape");
  w.next();
  w.key("Escape");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

}  // namespace
