// Plot trimming by mark kind and the plane routines.
#include <gtest/gtest.h>

#include <cmath>

#include "coordarea/plottrim.h"

namespace {

using namespace coordarea;

constexpr double kPi = 3.1415926535897936;

TEST(PlaneGeometry, ArcTangentAndNormalisation) {
  EXPECT_EQ(ATAN0(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(ATAN0(-1, 0), kPi);
  EXPECT_DOUBLE_EQ(ATAN0(0, -1), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(ATAN0(0, 1), kPi / 2);
  EXPECT_DOUBLE_EQ(ATAN0(1, 1), kPi / 4);
  EXPECT_DOUBLE_EQ(ATAN0(-1, -1), 5 * kPi / 4);
  for (double a : {0.3, 2.0, -2.5, 7.0})
    EXPECT_NEAR(ATAN0(std::cos(a), std::sin(a)), std::fmod(a + 4 * kPi, 2 * kPi), 1e-12) << a;
  double turn = 2 * kPi;
  ANGLE_NORM(&turn);
  EXPECT_EQ(turn, 2 * kPi);  // 2π stays
  double twice = 4 * kPi;
  ANGLE_NORM(&twice);
  EXPECT_EQ(twice, 2 * kPi);
  double many = 1e12;
  ANGLE_NORM(&many);  // at once, not turn by turn
  EXPECT_GE(many, 0.0);
  EXPECT_LE(many, 2 * kPi);
}

struct Seg {
  double ax, ay, bx, by;
};

Seg trimmed(int32_t kind, double size, Seg s) {
  PLOT_TRIMING(kind, size, &s.ax, &s.ay, &s.bx, &s.by);
  return s;
}

void expect_seg(const Seg& got, const Seg& want) {
  EXPECT_NEAR(got.ax, want.ax, 1e-9);
  EXPECT_NEAR(got.ay, want.ay, 1e-9);
  EXPECT_NEAR(got.bx, want.bx, 1e-9);
  EXPECT_NEAR(got.by, want.by, 1e-9);
}

TEST(PlotTrimming, ByMarkKind) {
  const Seg edge{0, 0, 10, 0};
  for (int32_t kind : {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
    SCOPED_TRACE(kind);
    expect_seg(trimmed(kind, 2, edge), Seg{1, 0, 9, 0});
  }
  for (int32_t kind : {0, 1, 16, -3}) expect_seg(trimmed(kind, 2, edge), edge);
  // Triangles: the apex-up triangle's lower edge at y - s/3 for a vertical
  // line from below.
  const Seg up = trimmed(8, 3, Seg{0, -10, 0, 0});
  EXPECT_NEAR(up.ay, -10 + 3 * 0.666666666666, 1e-9);
  EXPECT_NEAR(up.by, -3 * 0.333333333333, 1e-9);
}

TEST(PlotTrimming, ShortSegmentsCornersAndInsideEnds) {
  // Shorter than the size but not than half of it: reversed.
  expect_seg(trimmed(2, 2, Seg{0, 0, 1.5, 0}), Seg{1, 0, 0.5, 0});
  // Shorter than half the size: shifted by size / 2, its length kept.
  expect_seg(trimmed(2, 2, Seg{0, 0, 0.5, 0}), Seg{1, 0, 1.5, 0});
  // Through a corner of the square: cut at the corner.
  const Seg corner = trimmed(10, 2, Seg{0, 0, 5, 5});
  EXPECT_NEAR(corner.ax, 1, 1e-9);
  EXPECT_NEAR(corner.ay, 1, 1e-9);
  EXPECT_NEAR(corner.bx, 4, 1e-9);
  EXPECT_NEAR(corner.by, 4, 1e-9);
  // The far end inside the mark: no edge is hit, the end stays.
  double x = 0, y = 0;
  CHG_PLOT_TRIMSUB(10, 2, 0.5, 0.2, &x, &y);
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
}

TEST(PlaneGeometry, SegmentCrossing) {
  double X = 0, Y = 0;
  bool hit = false;
  CROSS4TEN(0, 0, 2, 2, 0, 2, 2, 0, &X, &Y, &hit);
  EXPECT_TRUE(hit);
  EXPECT_DOUBLE_EQ(X, 1);
  EXPECT_DOUBLE_EQ(Y, 1);
  CROSS4TEN(0, 0, 1, 1, 3, 0, 3, 5, &X, &Y, &hit);  // lines meet outside segment 1
  EXPECT_FALSE(hit);
  EXPECT_DOUBLE_EQ(X, 3);
  X = Y = -7;
  CROSS4TEN(0, 0, 1, 0, 0, 1, 1, 1, &X, &Y, &hit);  // parallel
  EXPECT_FALSE(hit);
  EXPECT_EQ(X, -7);
}

}  // namespace
