/*
 * Checks unit conversions, coordinate snapping and angle helpers against worked values. The first
 * test stops at once unless the screen reports 96 dots per inch, because its dot figures are
 * derived from that number. Conversions write through pointers, return the value or do both, while
 * the snapping routines overwrite the coordinates they are given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "y4shtgfx/units.h"

namespace {
const long double kPi = 3.14159265358979323846264338327950288L;
}

TEST(SheetUnits, ConversionsAtTheScreenResolution) {
  ASSERT_EQ(SHTGFX_ScreenDpi(), 96);
  int32_t x = 0, y = 0;
  // Lengths are in tenths of a millimetre: 100 * 96 / 254 = 37.8, rounded to 38 dots.
  pzTomz(1.0, 100, 0, &x, &y);
  EXPECT_EQ(x, 38);  // 10 mm
  EXPECT_EQ(y, 0);
  // The way back starts from the rounded dots: 38 * 254 / 96 = 100.5, so 101 and not 100.
  mzTopz(1.0, 38, 76, &x, &y);
  EXPECT_EQ(x, 101);  // not the exact inverse
  EXPECT_EQ(y, 201);
  int32_t out = 0;
  EXPECT_EQ(mmToDot(2.0, 100, &out), 76);
  EXPECT_EQ(out, 76);
  EXPECT_EQ(DotTomm(1.0, 96, &out), 254);
  EXPECT_EQ(ptToDot(1.0, 105), 14);  // 10.5 pt
  EXPECT_EQ(ptToDot(2.0, 100), 27);  // 26.67
  EXPECT_EQ(DotTopt(1.0, 14), 105);
  uint16_t v = 0;
  EXPECT_EQ(mmTopt(254, &v), 720);
  EXPECT_EQ(v, 720);
  EXPECT_EQ(ptTomm(72, &v), 25);  // 25.4
  EXPECT_EQ(ptTomm(101, &v), 36);  // 35.63
  EXPECT_EQ(mmToinc(38, &v), 1);
  EXPECT_EQ(incTomm(3, &v), 76);  // 76.2
  pzTomz(0.5, 254, 127, &x, &y);
  EXPECT_EQ(x, 48);
  EXPECT_EQ(y, 24);
  // Halves go to even.
  EXPECT_EQ(DotTopt(1.0, 1), 8);   // 7.5
  EXPECT_EQ(DotTopt(1.0, 3), 22);  // 22.5
}

TEST(SheetUnits, GridVerticalHorizontalAndChartSnaps) {
  struct {
    // The midpoint 5 stays on the lower line and 6 moves up to 10; below the origin, -6 goes to 0.
    int32_t v, want;
  } grid[] = {{5, 0}, {6, 10}, {-6, 0}, {-5, 0}, {14, 10}, {16, 20}, {0, 0}};
  for (const auto& g : grid) {
    int32_t x = g.v, y = g.v + 100;
    GridCoordPz(10, 0, 100, &x, &y);
    EXPECT_EQ(x, g.want) << g.v;
    EXPECT_EQ(y, g.want + 100) << g.v;
  }
  int32_t x = 7, y = 7;
  GridCoordPz(0, 0, 0, &x, &y);  // no pitch: unchanged
  EXPECT_EQ(x, 7);
  // In dots at zoom 1: 6 dots are 16 (0.1 mm), which snaps to 20 = 8 dots;
  // 2 dots are 5, which stays on the line below.
  x = 6, y = 2;
  GridCoord(1.0, 10, 0, 0, &x, &y);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 0);

  int32_t p[2] = {15, 12};
  VHCoord(10, 10, p);  // dx 5 > dy 2: horizontal
  EXPECT_EQ(p[1], 10);
  EXPECT_EQ(p[0], 15);
  int32_t q[2] = {14, 14};
  VHCoord(10, 10, q);  // equal offsets: vertical
  EXPECT_EQ(q[0], 10);
  EXPECT_EQ(q[1], 14);

  const uint16_t widths[] = {100, 100};
  const uint16_t heights[] = {50, 30};
  struct {
    // Column edges lie at 0, 100 and 200, row edges at 0, 50 and 80. A midpoint keeps the lower
    // edge (65 gives 50), and a point past the last edge ends on it (260 gives 200).
    int32_t x, y, want_x, want_y;
  } chart[] = {{50, 25, 0, 0},      {51, 26, 100, 50}, {260, 999, 200, 80},
               {100, 50, 100, 50}, {150, 65, 100, 50}, {151, 66, 200, 80}};
  for (const auto& c : chart) {
    int32_t cx = c.x + 1000, cy = c.y + 2000;
    ChartCoord(1000, 2000, heights, 2, widths, 2, &cx, &cy);
    EXPECT_EQ(cx, c.want_x + 1000) << c.x;
    EXPECT_EQ(cy, c.want_y + 2000) << c.y;
  }
}

TEST(SheetUnits, AnglesAndRotation) {
  EXPECT_EQ(SHTGFX_atan(0, 0), kPi * 3 / 2);
  EXPECT_EQ(SHTGFX_atan(0, 5), kPi / 2);
  EXPECT_EQ(SHTGFX_atan(0, -5), kPi * 3 / 2);
  EXPECT_NEAR(double(SHTGFX_atan(-1, 1)), double(kPi * 3 / 4), 1e-15);
  EXPECT_NEAR(double(SHTGFX_atan(-1, -1)), double(kPi * 5 / 4), 1e-15);
  EXPECT_NEAR(double(SHTGFX_atan(1, -1)), double(kPi * 7 / 4), 1e-15);
  EXPECT_EQ(SHTGFX_atan(1, 0), 0);
  // A difference of 0.000005 in x counts as none, so the result equals the right angle exactly.
  EXPECT_EQ(angleset(0, 0, 0.000005L, 10), kPi / 2);
  EXPECT_EQ(angleset(0, 10, 0.000005L, 0), kPi * 3 / 2);
  EXPECT_EQ(angleset(5, 1, 0, 1.000009L), kPi);
  EXPECT_EQ(angleset(0, 1, 5, 1), 0);
  EXPECT_NEAR(double(angleset(0, 0, 1, 1)), double(kPi / 4), 1e-15);

  long double ox, oy, bx, by;
  // A quarter turn takes (3, 1) to (-1, 3); adding (10, 20) gives (9, 23).
  get_mat_sl_xy(kPi / 2, 10, 20, 0, 0, 3, 1, &ox, &oy);
  EXPECT_NEAR(double(ox), 9.0, 1e-12);
  EXPECT_NEAR(double(oy), 23.0, 1e-12);
  get_mat_ls_xy(kPi / 2, 10, 20, 0, 0, ox, oy, &bx, &by);
  EXPECT_NEAR(double(bx), 3.0, 1e-12);
  EXPECT_NEAR(double(by), 1.0, 1e-12);
}
