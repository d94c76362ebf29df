/*
 * Runs small figures with answers that can be worked out by hand through the exported C functions
 * and compares directions, points, parameters, flags and counts. Outputs are often preset to a
 * value the call should not give, such as 99 or the opposite flag, so that a result that was never
 * written shows up. Signs, counts and the last bit of pi are compared exactly, while computed
 * coordinates get a tolerance of 1e-12 or 1e-9. The tests share only the constant kPi and can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "y4cad_ge/y4cad_ge.h"

// Cases are given as dy, dx. With |dx| = 0.000005 the answer snaps to the vertical; the true
// arctangent would be about 0.000005 away, far outside the 1e-12 allowed, so these rows do test
// the snap.
TEST(GmAtan2, QuadrantsAndTheVerticals) {
  // The nearest real to pi serves here, as its difference from the library's value, about 4.4e-16,
  // is lost in the 1e-12 allowed.
  const double pi = std::acos(-1.0);
  struct Case {
    double dy, dx, want;
  } cases[] = {
      {1, 1, pi / 4},        {1, -1, 3 * pi / 4},  {-1, -1, -3 * pi / 4},
      {-1, 1, -pi / 4},      {0, -1, pi},          {1, 0.000005, pi / 2},
      {-1, -0.000005, -pi / 2}, {0, 0, pi / 2},
  };
  for (const auto& c : cases) EXPECT_NEAR(GM_ATAN2(c.dy, c.dx), c.want, 1e-12) << c.dy << " " << c.dx;
}

namespace {

// The nearest 8-byte real ends in ...2d18; written in hex, the literal fixes the last bit without
// decimal rounding.
constexpr double kPi = 0x1.921fb54442d19p+1;  // the library's pi (...2D19)

TEST(PlaneGeometry, PiIsOneUnitAboveTheNearestReal) {
  // Exact comparison on purpose: a tolerance of 1e-12 would accept either value of pi. Halving
  // changes only the exponent, so kPi / 2 is exact too.
  EXPECT_EQ(GM_ATAN2(0, -1), kPi);
  EXPECT_EQ(GM_ATAN2(0, 0), kPi / 2);
  EXPECT_GT(kPi, 3.141592653589793);
}

// Cases are given as dx, dy, the order of ATAN. The second row would point to 7pi/4 but lies
// within the tolerance of zero, so it answers 0.
TEST(PlaneGeometry, DirectionsInEveryQuadrant) {
  struct Case {
    double dx, dy, want;
  } cases[] = {
      {0, 0, 0},          {0.000009, -0.000009, 0}, {1, 0, 0},        {1, 1, kPi / 4},
      {0, 1, kPi / 2},    {-1, 1, 3 * kPi / 4},     {-1, 0, kPi},     {-1, -1, 5 * kPi / 4},
      {0, -1, 3 * kPi / 2}, {1, -1, 7 * kPi / 4},   {2, -1, 2 * kPi - std::atan(0.5)},
      {1, -2, 2 * kPi - std::atan(2.0)},
  };
  for (const auto& c : cases) {
    double a = ATAN(c.dx, c.dy);
    EXPECT_NEAR(a, c.want, 1e-12) << c.dx << " " << c.dy;
    EXPECT_GE(a, 0);
    // The range is half open: a full turn has to come out as 0, not as 2pi.
    EXPECT_LT(a, 2 * kPi);
  }
  double ang = -1;
  // Two equal points give pi/2 here, although ATAN answers 0 for the zero vector; callers may meet
  // either convention.
  GM_LINE_ANGLE(3, 4, 3, 4, &ang);
  EXPECT_EQ(ang, kPi / 2);
  GM_LINE_ANGLE(0, 0, 1, -1, &ang);
  EXPECT_NEAR(ang, 7 * kPi / 4, 1e-12);
}

TEST(PlaneGeometry, TriangleSignAndPointLoopTolerances) {
  EXPECT_EQ(TRIANGLE_SIGN(0, 0, 1, 0, 2, 0), 0);
  EXPECT_EQ(TRIANGLE_SIGN(0, 0, 1, 0, 2, 0.00001), 1);  // area 0.000005
  EXPECT_EQ(TRIANGLE_SIGN(0, 0, 1, 0, 2, -0.00001), -1);
  int32_t side = 9;
  // Base 1 and height 0.00002 make an area right at the tolerance, which still counts as 0; the
  // next height gives 0.000015 and a side.
  GM_POINT_LOOP(0, 0, 1, 0, 2, 0.00002, &side);  // area 0.00001
  EXPECT_EQ(side, 0);
  GM_POINT_LOOP(0, 0, 1, 0, 2, 0.00003, &side);
  EXPECT_EQ(side, 1);
  GM_POINT_LOOP(0, 0, 1, 0, 1, -1, &side);
  EXPECT_EQ(side, -1);
}

TEST(PlaneGeometry, LinesMovedRotatedAndCrossed) {
  // (2, 0) lies 1 to the right of the centre (1, 0), so a quarter turn brings it to (1, 1).
  double x = 2, y = 0;
  GM_POINT_LOTATE(1, 0, &x, &y, kPi / 2);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  // The line is 5 long (3, 4, 5), so d = -5 brings its end back to its start.
  double x2 = 3, y2 = 4;
  GM_LIN_MODIFY(0, 0, &x2, &y2, -5);  // shortened to nothing
  EXPECT_NEAR(x2, 0, 1e-12);
  EXPECT_NEAR(y2, 0, 1e-12);
  double a = 0, b = 0, c = 1, d = 0;
  GM_LINE_MOVE(&a, &b, &c, &d, 2);  // to the left of +x is +y
  EXPECT_NEAR(b, 2, 1e-12);
  EXPECT_NEAR(d, 2, 1e-12);
  EXPECT_NEAR(a, 0, 1e-12);
  double fx, fy, dist;
  GM_PERPEN_LIN(1, 5, -3, 2, 7, 2, &fx, &fy, &dist);
  EXPECT_NEAR(fx, 1, 1e-12);
  EXPECT_NEAR(fy, 2, 1e-12);
  EXPECT_NEAR(dist, 3, 1e-12);
  GM_PERPEN_LIN(0, 0, 1, -1, 1, 1, &fx, &fy, &dist);  // a line whose constant is negative
  EXPECT_NEAR(fx, 1, 1e-12);
  EXPECT_NEAR(fy, 0, 1e-12);
  EXPECT_NEAR(dist, 1, 1e-12);
  double t;
  // The point is off the line on purpose: by y the parameter is 3 / 4, by x it would be 0.5, so
  // the result shows which axis was used.
  GM_LPAR(0, 0, 1, 4, 0.5, 3, &t);  // y dominates
  EXPECT_NEAR(t, 0.75, 1e-12);
  int32_t ok = -1;
  double cx = 99, cy = 99, t1 = 99, t2 = 99;
  // The lines meet at (1, 0), a quarter along the first and halfway along the second.
  GM_INT_LINLIN(0, 0, 4, 0, 1, -1, 1, 1, &ok, &cx, &cy, &t1, &t2);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(cx, 1, 1e-12);
  EXPECT_NEAR(t1, 0.25, 1e-12);
  EXPECT_NEAR(t2, 0.5, 1e-12);
  // Set again so that the parallel lines below can show that a failed call leaves the point alone.
  cx = 99;
  GM_INT_LINLIN(0, 0, 4, 0, 0, 1, 4, 1, &ok, &cx, &cy, &t1, &t2);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(cx, 99);
  bool found = true;
  CRS4TEN(0, 0, 1, 0, 0, 1, 1, 1, &cx, &cy, &t1, &t2, &found);
  EXPECT_FALSE(found);
  // The coordinates are tested one by one: each differs by 0.00009, though the points are about
  // 0.000127 apart.
  EXPECT_TRUE(GM_SAME_POINT(1, 1, 1.00009, 0.99991));
  EXPECT_FALSE(GM_SAME_POINT(1, 1, 1.0002, 1));
}

TEST(PlaneGeometry, ArcThroughThreePoints) {
  // In the third row the end direction is smaller than the start, as the arc passes angle 0, and
  // the length is still half a turn. The last row's points are not collinear, yet no arc is given
  // for them.
  struct Case {
    double p[6];
    bool ok;
    double xc, yc, r, as, ae, len;
  } cases[] = {
      {{1, 0, 0, 1, -1, 0}, true, 0, 0, 1, 0, kPi, kPi},      // counter-clockwise
      {{-1, 0, 0, 1, 1, 0}, true, 0, 0, -1, kPi, 0, kPi},     // clockwise: r = -1
      {{0, -1, 1, 0, 0, 1}, true, 0, 0, 1, 3 * kPi / 2, kPi / 2, kPi},  // through angle 0
      {{0, 0, 1, 1, 2, 2}, false, 0, 0, 0, 0, 0, 0},          // collinear
      {{0, 0, 0.001, 0.001, 0.002, 0}, false, 0, 0, 0, 0, 0, 0},  // short chords
  };
  for (const auto& c : cases) {
    double xc = 99, yc = 99, r = 99, as = 99, ae = 99, len = 99;
    // Starts as the opposite of the expected flag, so the check fails if the call does not write
    // it.
    bool ok = !c.ok;
    GM_3PNTARC_CALC(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], &xc, &yc, &r, &as, &ae, &len, &ok);
    ASSERT_EQ(ok, c.ok) << c.p[0] << " " << c.p[1];
    if (!ok) {
      EXPECT_EQ(r, 99);
      continue;
    }
    EXPECT_NEAR(xc, c.xc, 1e-9);
    EXPECT_NEAR(yc, c.yc, 1e-9);
    EXPECT_NEAR(r, c.r, 1e-9);
    EXPECT_NEAR(as, c.as, 1e-9);
    EXPECT_NEAR(ae, c.ae, 1e-9);
    EXPECT_NEAR(len, c.len, 1e-9);
  }
}

TEST(PlaneGeometry, CircleCrossings) {
  // Unit circles 1 apart cross at x = 0.5, y = +-sqrt(1 - 0.25); A is the upper point, being left
  // of the direction from C1 to C2.
  struct Case {
    double c[6];
    bool ok;
    double xa, ya, xb, yb;
  } cases[] = {
      {{0, 0, 1, 2, 0, 1}, false, 0, 0, 0, 0},                        // touching outside
      {{0, 0, 1, 1, 0, 1}, true, 0.5, std::sqrt(0.75), 0.5, -std::sqrt(0.75)},
      {{0, 0, 2, 1, 0, 1}, true, 2, 0, 2, 0},                          // touching inside
      {{0, 0, 1, 0, 0, 1}, false, 0, 0, 0, 0},                         // concentric
  };
  for (const auto& c : cases) {
    double xa = 99, ya = 99, xb = 99, yb = 99;
    bool ok = !c.ok;
    CRS_CIRC(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], &xa, &ya, &xb, &yb, &ok);
    ASSERT_EQ(ok, c.ok) << c.c[3] << " " << c.c[2];
    if (!ok) continue;
    EXPECT_NEAR(xa, c.xa, 1e-9);
    EXPECT_NEAR(ya, c.ya, 1e-9);
    EXPECT_NEAR(xb, c.xb, 1e-9);
    EXPECT_NEAR(yb, c.yb, 1e-9);
  }
}

TEST(PlaneGeometry, LineAndCircleOrArcCrossingsInOrder) {
  // The line from x = -2 to 2 is 4 long, so the crossing at x = -1 has parameter 1/4. In the third
  // row x = -1 lies before the start, at -0.5, and therefore comes second.
  struct Case {
    double l[4];
    bool ok;
    double xa, ya, xb, yb, ta, tb;
  } cases[] = {
      {{-2, 0, 2, 0}, true, -1, 0, 1, 0, 0.25, 0.75},  // both on the segment, its direction
      {{2, 0, -2, 0}, true, 1, 0, -1, 0, 0.25, 0.75},
      {{0, 0, 2, 0}, true, 1, 0, -1, 0, 0.5, -0.5},    // the one on the segment first
      {{-2, 1, 2, 1}, true, 0, 1, 0, 1, 0.5, 0.5},     // tangent
      {{-2, 1.1, 2, 1.1}, false, 0, 0, 0, 0, 0, 0},    // missed
      {{0, -2, 0, 2}, true, 0, -1, 0, 1, 0.25, 0.75},  // by y
  };
  for (const auto& c : cases) {
    double xa = 99, ya = 99, xb = 99, yb = 99, ta = 99, tb = 99;
    bool ok = !c.ok;
    CRS_L_C(c.l[0], c.l[1], c.l[2], c.l[3], 0, 0, 1, &xa, &ya, &xb, &yb, &ta, &tb, &ok);
    ASSERT_EQ(ok, c.ok) << c.l[0] << " " << c.l[1];
    if (!ok) continue;
    EXPECT_NEAR(xa, c.xa, 1e-9);
    EXPECT_NEAR(ya, c.ya, 1e-9);
    EXPECT_NEAR(xb, c.xb, 1e-9);
    EXPECT_NEAR(yb, c.yb, 1e-9);
    EXPECT_NEAR(ta, c.ta, 1e-9);
    EXPECT_NEAR(tb, c.tb, 1e-9);
  }
  // The upper half of the unit circle, counter-clockwise and clockwise,
  // against the x axis from left to right.
  double xa, ya, xb, yb, sa, sb, ta, tb;
  bool ok = false;
  // The pair is ordered along the arc, not the line: x = 1 comes first although its line
  // parameter, 0.75, is the larger one.
  CRS_TA_L(1, 0, 0, 1, -1, 0, -2, 0, 2, 0, &xa, &ya, &xb, &yb, &sa, &sb, &ta, &tb, &ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(xa, 1, 1e-9);  // the arc's start comes first
  EXPECT_NEAR(sa, 0, 1e-9);
  EXPECT_NEAR(sb, 1, 1e-9);
  EXPECT_NEAR(ta, 0.75, 1e-9);
  CRS_TA_L(-1, 0, 0, 1, 1, 0, -2, 0, 2, 0, &xa, &ya, &xb, &yb, &sa, &sb, &ta, &tb, &ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(xa, -1, 1e-9);
  EXPECT_NEAR(sa, 0, 1e-9);
  EXPECT_NEAR(sb, 1, 1e-9);
  // A line that meets the circle below the arc: ok, positions outside 0..1.
  CRS_TA_L(1, 0, 0, 1, -1, 0, -2, -0.5, 2, -0.5, &xa, &ya, &xb, &yb, &sa, &sb, &ta, &tb, &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(sa < 0 || sa > 1);
  EXPECT_TRUE(sb < 0 || sb > 1);
  // Collinear points have no circle; ok is still true from the call before, so the false has to be
  // written by this one.
  CRS_TA_L(0, 0, 1, 1, 2, 2, -2, 0, 2, 0, &xa, &ya, &xb, &yb, &sa, &sb, &ta, &tb, &ok);
  EXPECT_FALSE(ok);
}

}  // namespace

TEST(PlaneGeometry, CrossingCountsOfLinesAndCircles) {
  struct Case {
    double ly;
    int32_t n;
  } cases[] = {{12, 0}, {10, 1}, {6, 2}};
  // Against radius 10 the line at height 12 misses, at 10 touches, and at 6 crosses at x = -8 and
  // 8; from x = -20 that is 12 and 28 of 40.
  for (const auto& c : cases) {
    int32_t n = -1;
    double xa = 0, ya = 0, xb = 0, yb = 0, ta = 0, tb = 0;
    GM_INT_LINCIR(-20, c.ly, 20, c.ly, 0, 0, 10, &n, &xa, &ya, &xb, &yb, &ta, &tb);
    EXPECT_EQ(n, c.n) << c.ly;
    if (c.n == 2) {
      EXPECT_NEAR(xa, -8, 1e-9);  // in the line's direction
      EXPECT_NEAR(xb, 8, 1e-9);
      EXPECT_NEAR(ta, 12.0 / 40, 1e-9);
      EXPECT_NEAR(tb, 28.0 / 40, 1e-9);
    }
  }
  struct CircleCase {
    double x2, r2;
    int32_t n;
  } circles[] = {{25, 10, 0}, {5, 5, 1}, {10, 10, 2}, {0, 5, 0}};  // touching inside: one
  for (const auto& c : circles) {
    int32_t n = -1;
    // Only the count is asked for, which also shows that null pointers for the points are
    // accepted.
    GM_INT_CIRCIR(0, 0, 10, c.x2, 0, c.r2, &n, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(n, c.n) << c.x2 << " " << c.r2;
  }
}

TEST(PlaneGeometry, ArcArcCrossingsWithTheirPositions) {
  // Upper half circle about the origin (counter-clockwise) and the
  // clockwise half circle about (10, 0) from (20, 0) over (10, 10) to
  // (0, 0): they meet at (5, 8.66...).
  const double a1[6] = {10, 0, 0, 10, -10, 0};
  const double a2[6] = {20, 0, 10, 10, 0, 0};
  int32_t n = 0;
  double xa, ya, xb, yb, s1[2], s2[2];
  GM_INT_ARCARC(a1, a2, &n, &xa, &ya, &xb, &yb, s1, s2);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(xa, 5, 1e-9);
  EXPECT_NEAR(ya, std::sqrt(75.0), 1e-9);
  EXPECT_NEAR(s1[0], 1.0 / 3, 1e-9);  // 60 of 180 degrees
  EXPECT_NEAR(s2[0], 2.0 / 3, 1e-9);  // 120 of 180 degrees, clockwise
  // Seen from the origin the lower crossing is at 300 degrees, giving 300 / 180, about 1.67.
  EXPECT_GT(s1[1], 1);                // the lower crossing is on neither arc
  const double line[6] = {0, 0, 1, 1, 2, 2};
  // n still holds 2 from the call above, so the 0 proves that the count is written even when an
  // arc has no centre.
  GM_INT_ARCARC(a1, line, &n, &xa, &ya, &xb, &yb, s1, s2);
  EXPECT_EQ(n, 0);
}

TEST(PlaneGeometry, ParametersAndPointRelations) {
  EXPECT_TRUE(GM_SAME_PARAM(0.5, 0.500009));
  EXPECT_FALSE(GM_SAME_PARAM(0.5, 0.50002));
  double t = -1;
  GM_LINE_PARAMETER(2, 2, 12, 2, 9.5, 2, &t);
  EXPECT_DOUBLE_EQ(t, 0.75);
  double len = 0, angle = 0;
  // Straight down is 3pi/2 here and not -pi/2, as the direction is kept in [0, 2pi).
  GM_2PNT_REL(1, 1, 1, -2, &len, &angle);
  EXPECT_DOUBLE_EQ(len, 3);
  EXPECT_NEAR(angle, 3 * kPi / 2, 1e-12);
}
