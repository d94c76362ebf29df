// The converter core's plane geometry: crossings of lines and circles, the
// direction of a vector and the turning sign, at and around the 0.00001
// tolerance.
#include "cnvgeom/cnvgeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cnvgeom;

constexpr double kPi = 3.141592653589793;

TEST(Cnvgeom, Crs4tenCrossingAndParameters) {
  struct Case {
    double p[8];
    bool found;
    double x, y, t1, t2;
  } cases[] = {
      {{0, 0, 10, 0, 5, -5, 5, 5}, true, 5, 0, 0.5, 0.5},
      {{0, 0, 2, 2, 0, 4, 4, 0}, true, 2, 2, 1.0, 0.5},        // beyond the first segment
      {{0, 0, 1, 0, 3, -1, 3, 1}, true, 3, 0, 3.0, 0.5},
      {{0, 0, 10, 0, 0, 1, 10, 1}, false, 0, 0, 0, 0},         // parallel
      {{0, 0, 1, 0, 0, 1, 1, 1.000009}, false, 0, 0, 0, 0},   // cross product 0.000009
      {{0, 0, 1, 0, 0, 1, 1, 1.00002}, true, -50000, 0, -50000, -50000},
  };
  for (const auto& c : cases) {
    double x = 99, y = 99, t1 = 99, t2 = 99;
    bool found = !c.found;
    CRS4TEN(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], x, y, t1, t2, found);
    EXPECT_EQ(found, c.found) << c.p[7];
    if (!c.found) {
      EXPECT_EQ(x, 99);  // nothing else written
      EXPECT_EQ(t2, 99);
      continue;
    }
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    EXPECT_NEAR(t1, c.t1, 1e-6);
    EXPECT_NEAR(t2, c.t2, 1e-6);
  }
}

TEST(Cnvgeom, CrsCircCases) {
  struct Case {
    double c[6];
    bool found;
    double xa, ya, xb, yb;
  } cases[] = {
      {{0, 0, 5, 8, 0, 5}, true, 4, 3, 4, -3},       // A left of C1 -> C2
      {{0, 0, 5, 10, 0, 5}, false, 0, 0, 0, 0},       // touching outside: below the tolerance
      {{0, 0, 5, 9.99998, 0, 5}, true, 4.99999, 0.0099999950, 4.99999, -0.0099999950},
      {{0, 0, 5, 3, 0, 2}, true, 5, 0, 5, 0},         // touching inside
      {{0, 0, 5, 1, 0, 2}, false, 0, 0, 0, 0},        // one inside the other
      {{0, 0, 5, 0, 0, 5}, false, 0, 0, 0, 0},        // the same circle
      {{1, 1, 0, 1, 1, 0}, false, 0, 0, 0, 0},        // two points
  };
  for (const auto& c : cases) {
    double xa = 99, ya = 99, xb = 99, yb = 99;
    bool found = !c.found;
    CRS_CIRC(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5], xa, ya, xb, yb, found);
    EXPECT_EQ(found, c.found) << c.c[3] << " " << c.c[5];
    if (!c.found) {
      EXPECT_EQ(xa, 99);
      continue;
    }
    EXPECT_NEAR(xa, c.xa, 1e-6);
    EXPECT_NEAR(ya, c.ya, 1e-6);
    EXPECT_NEAR(xb, c.xb, 1e-6);
    EXPECT_NEAR(yb, c.yb, 1e-6);
  }
}

TEST(Cnvgeom, GmLangDirections) {
  struct Case {
    double dx, dy, angle;
  } cases[] = {
      {1, 0, 0},
      {1, 1, kPi / 4},
      {0, 1, kPi / 2},
      {-1, 1, 3 * kPi / 4},
      {-1, 0, kPi},
      {-1, -1, 5 * kPi / 4},
      {0, -1, 3 * kPi / 2},
      {1, -1, 7 * kPi / 4},
      {0.00001, -3, 3 * kPi / 2},  // within the tolerance of vertical
      {-0.00001, 3, kPi / 2},
      {0.00002, 3, std::atan(3 / 0.00002)},
  };
  for (const auto& c : cases) {
    double a = -1;
    GM_LANG(10, 20, 10 + c.dx, 20 + c.dy, a);
    EXPECT_NEAR(a, c.angle, 1e-12) << c.dx << ", " << c.dy;
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
  }
  // The arc tangent moved by the geometry's own pi (one unit above the true value).
  EXPECT_EQ(GM_ATN2(-1, -1), std::atan(1.0) - kGeoPi);
  EXPECT_NE(kGeoPi, kPi);
}

TEST(Cnvgeom, TriSign) {
  EXPECT_EQ(TRI_SIGN(0, 0, 1, 0, 0, 1), 1);
  EXPECT_EQ(TRI_SIGN(0, 0, 0, 1, 1, 0), -1);
  EXPECT_EQ(TRI_SIGN(0, 0, 1, 1, 2, 2), 0);
  EXPECT_EQ(TRI_SIGN(0, 0, 1, 1e-300, 2, 0), -1);  // no tolerance: only exact zero is 0
}

}  // namespace
