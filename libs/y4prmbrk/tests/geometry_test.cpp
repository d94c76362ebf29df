// Plane geometry of the breakdown: directions, crossings, circles through
// three points, turning signs, and the tolerance at their edges.
#include "geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace y4prmbrk;

constexpr double kPi = 3.141592653589793;

TEST(PrmGeometry, Atan0Quadrants) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {1, 0, 0},          {1, 1, kPi / 4},      {0, 1, kPi / 2},      {-1, 2, kPi - std::atan(2.0)},
      {-1, 0, kPi},       {-1, -2, kPi + std::atan(2.0)}, {0, -1, 3 * kPi / 2}, {1, -2, 2 * kPi - std::atan(2.0)},
      {2, -1, 2 * kPi - std::atan(0.5)},
      {1e-6, 1e-6, 0},    // shorter than the tolerance
      {0, 0, 0},
      {-1e-6, -0.5, 3 * kPi / 2 - 2e-6},
  };
  for (const auto& c : cases) EXPECT_NEAR(ATAN0(c.x, c.y), c.angle, 1e-12) << c.x << ", " << c.y;
}

TEST(PrmGeometry, AngHoseiKeepsTwoPi) {
  struct Case {
    double in, out;
  } cases[] = {{-kPi / 2, 3 * kPi / 2}, {kTwoPi, kTwoPi}, {kTwoPi + 1, 1}, {-kTwoPi, 0}, {5 * kTwoPi + 0.5, 0.5}};
  for (const auto& c : cases) {
    double a = c.in;
    ANG_HOSEI(a);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
  }
  double inf = INFINITY;
  ANG_HOSEI(inf);  // returns, leaving what cannot be brought into range
  EXPECT_TRUE(std::isinf(inf));
}

TEST(PrmGeometry, Crs4tenNewAndSvr) {
  struct Case {
    double p[8];
    bool lines, segments;
    double x, y;
  } cases[] = {
      {{0, 0, 10, 0, 5, -5, 5, 5}, true, true, 5, 0},
      {{0, 0, 10, 0, 20, -5, 20, 5}, true, false, 20, 0},   // beyond the first segment
      {{0, 0, 10, 0, 0, -5, 0, 5}, true, true, 0, 0},       // at the start: counts
      {{0, 0, 10, 0, 10, -5, 10, 5}, true, false, 10, 0},   // at the end: does not
      {{0, 0, 10, 0, 0, 1, 10, 1}, false, false, 0, 0},     // parallel
      {{0, 0, 1, 0, 0, 1, 1, 1.000009}, false, false, 0, 0}, // |det| below 1e-5: parallel
  };
  for (const auto& c : cases) {
    double x = 42, y = 43;
    EXPECT_EQ(CRS4TEN_NEW(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], x, y), c.lines);
    if (c.lines) {
      EXPECT_NEAR(x, c.x, 1e-12);
      EXPECT_NEAR(y, c.y, 1e-12);
    } else {
      EXPECT_EQ(x, 42);  // untouched
      EXPECT_EQ(y, 43);
    }
    x = 42;
    EXPECT_EQ(CRS4TEN_SVR(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], x, y), c.segments);
    if (!c.segments) {
      EXPECT_EQ(x, 42);
    }
  }
}

TEST(PrmGeometry, TsignFlagAndArcCentre) {
  EXPECT_EQ(TSIGN_FLAG(0, 0, 1, 0, 0, 1), 1);
  EXPECT_EQ(TSIGN_FLAG(0, 0, 0, 1, 1, 0), -1);
  EXPECT_EQ(TSIGN_FLAG(0, 0, 1, 1, 3, 3), 0);
  EXPECT_EQ(TSIGN_FLAG(0, 0, 1, 1e-300, 2, 0), -1);  // exact, no tolerance
  double cx, cy, r;
  ARC_CENTER_R(1, 0, 0, 1, -1, 0, cx, cy, r);
  EXPECT_NEAR(cx, 0, 1e-12);
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  ARC_CENTER_R(0, 0, 1, 1, 4, 4, cx, cy, r);  // collinear
  EXPECT_EQ(r, 0);
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(cy, 2);
}

TEST(PrmGeometry, CircleCrossings) {
  int32_t n = -1;
  double xa = 0, ya = 0, xb = 0, yb = 0;
  // Axis-parallel segments only; an oblique one never crosses.
  EXPECT_TRUE(LINCRC_CROSS(0, -5, 0, 5, 0, 0, 2, n, xa, ya, xb, yb));
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(ya, -2, 1e-12);
  EXPECT_NEAR(yb, 2, 1e-12);
  EXPECT_TRUE(LINCRC_CROSS(-5, 1, 0, 1, 0, 0, 2, n, xa, ya, xb, yb));  // only the left point
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(xa, -std::sqrt(3.0), 1e-12);
  EXPECT_TRUE(LINCRC_CROSS(0, 5, 0, 0, 10, 10, 2, n, xa, ya, xb, yb) == false);
  EXPECT_FALSE(LINCRC_CROSS(-5, -5, 5, 5, 0, 0, 2, n, xa, ya, xb, yb));
  EXPECT_EQ(n, 0);

  struct Case {
    double c[6];
    int32_t n;
    double xa, ya;
  } cases[] = {
      {{0, 0, 5, 8, 0, 5}, 2, 4, 3},
      {{0, 0, 5, 10, 0, 5}, 1, 5, 0},      // outside touch
      {{0, 0, 5, 3, 0, 2}, 1, 5, 0},       // the second inside the first
      {{0, 0, 2, 3.000001, 0, 5}, 1, -2, 0},  // the first inside the second
      {{0, 0, 2, 3, 0, 5}, 0, 0, 0},       // exactly so: the range test leaves it out
      {{0, 0, 5, 11, 0, 5}, 0, 0, 0},
      {{0, 0, 5, 0, 0, 5}, 0, 0, 0},       // concentric: no division by zero
  };
  for (const auto& c : cases) {
    xa = ya = 0;
    EXPECT_EQ(CRCCRC_CROSS(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], xa, ya, xb, yb, n), c.n != 0);
    EXPECT_EQ(n, c.n);
    if (c.n) {
      EXPECT_NEAR(xa, c.xa, 1e-5);
      EXPECT_NEAR(ya, c.ya, 1e-5);
    }
  }
}

TEST(PrmGeometry, ArcAnglesAndFilter) {
  double s, e;
  // Counter-clockwise through 90 degrees, and one through angle 0.
  ENKO_KAKUDO(1, 0, 0, 1, -1, 0, 0, 0, 1, s, e);
  EXPECT_NEAR(s, 0, 1e-12);
  EXPECT_NEAR(e, kPi, 1e-12);
  ENKO_KAKUDO(0, -1, 1, 0, 0, 1, 0, 0, 1, s, e);
  EXPECT_NEAR(s, 3 * kPi / 2 - kTwoPi, 1e-12);
  EXPECT_NEAR(e, kPi / 2, 1e-12);
  EXPECT_TRUE(ANGLE_INNER(s, e, 0.1));
  EXPECT_TRUE(ANGLE_INNER(s, e, 6.0));
  EXPECT_FALSE(ANGLE_INNER(s, e, kPi));
  // The upper half arc meets x = 0.5 once, x = 2 never.
  int32_t n = 0;
  double xa, ya, xb, yb;
  EXPECT_TRUE(LINARC_CROSS(0.5, -2, 0.5, 2, 1, 0, 0, 1, -1, 0, n, xa, ya, xb, yb));
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(ya, std::sqrt(0.75), 1e-12);
  EXPECT_FALSE(LINARC_CROSS(2, -2, 2, 2, 1, 0, 0, 1, -1, 0, n, xa, ya, xb, yb));
}

TEST(PrmGeometry, Clothoid) {
  double x = 1, y = 1;
  CLOTHOID_CALC_TA(0, 50, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  double tau = 1;
  CLOTHOID_CALC(100, 1, 50, x, y, tau);
  EXPECT_NEAR(tau, 0.125, 1e-15);
  EXPECT_NEAR(x, 49.921931493660, 1e-9);  // the Fresnel series at tau = 1/8
  EXPECT_NEAR(y, 2.081009340177, 1e-9);
  double mx, my, mt;
  CLOTHOID_CALC(-100, -1, 50, mx, my, mt);  // mirrored and turned
  EXPECT_NEAR(mx, -y, 1e-12);
  EXPECT_NEAR(my, -x, 1e-12);
  EXPECT_NEAR(mt, -(kPi / 2 - 0.125), 1e-12);
  CLOTHOID_CALC(100, 1, 0, x, y, tau);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(tau, 0);
}

}  // namespace
