// Angles and arcs of the converters.
#include "core/cal_srv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace cnvrtr;

constexpr double kPi = 0x1.921fb54442d19p+1;

TEST(CalSrv, AngleNormalisingAndComparisons) {
  struct Case {
    double in, out;
  } cases[] = {
      {-0.000005, -0.000005},                   // above -0.00001: left
      {-0.00001, 2 * kPi - 0.00001},
      {2 * kPi + 0.000005, 2 * kPi + 0.000005},  // below 2pi + 0.00001: left
      {2 * kPi + 0.00002, 0.00002},
      {-5 * kPi, kPi},
      {7 * kPi, kPi},
  };
  for (const auto& c : cases) {
    double a = c.in;
    ANGRAD_HOSEI(a);
    EXPECT_NEAR(a, c.out, 1e-12) << c.in;
  }
  double far = 1e300, nan = std::nan("");
  ANGRAD_HOSEI(far);  // ends
  EXPECT_GE(far, 0);
  EXPECT_LT(far, 2 * kPi);
  ANGRAD_HOSEI(nan);
  EXPECT_TRUE(std::isnan(nan));
  // Whole turns taken off by the remainder beyond four turns: the turn
  // loops after it run a few times at most; what no loop could end on is 0.
  EXPECT_EQ(few_turns(20.0), 20.0);
  EXPECT_EQ(few_turns(-1e20), std::fmod(-1e20, cnvgeom::kGeoTwoPi));
  EXPECT_LT(std::fabs(few_turns(1e300, 360.0)), 360.0);
  EXPECT_EQ(few_turns(1e9 + 0.5, 360.0), std::fmod(1e9 + 0.5, 360.0));
  EXPECT_EQ(few_turns(HUGE_VAL), 0.0);
  EXPECT_EQ(few_turns(nan), 0.0);
  EXPECT_TRUE(SAME_VALUE(1, 1.000009));
  EXPECT_FALSE(SAME_VALUE(1, 1.00002));
  EXPECT_TRUE(SAME_VALUE_SHORTREAL(1.0f, 1.000005f));
  EXPECT_FALSE(SAME_VALUE_SHORTREAL(1.0f, 1.0001f));
  EXPECT_DOUBLE_EQ(RAD_TO_DEG(kPi), 180);
  EXPECT_DOUBLE_EQ(RAD_TO_DEG(-kPi / 2), -90);
}

TEST(CalSrv, ArcKeisanRunsCounterClockwise) {
  struct Case {
    double p[6];
    bool cross;
    double xc, yc, rad, angs, ange;
  } cases[] = {
      {{1, 0, 0, 1, -1, 0}, true, 0, 0, 1, 0, kPi},
      {{-1, 0, 0, 1, 1, 0}, true, 0, 0, 1, 0, kPi},  // clockwise: angles exchanged
      {{0, -1, 1, 0, 0, 1}, true, 0, 0, 1, 3 * kPi / 2, 5 * kPi / 2},  // across angle 0
      {{0, 1, 1, 0, 0, -1}, true, 0, 0, 1, 3 * kPi / 2, 5 * kPi / 2},
      {{5, 5, 6, 6, 7, 7}, false, 5, 5, 0, 0, 0},    // collinear: the start point
  };
  for (const auto& c : cases) {
    double xc = 99, yc = 99, rad = 99, angs = 99, ange = 99;
    bool cross = !c.cross;
    ARC_KEISAN(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], xc, yc, rad, angs, ange, cross);
    EXPECT_EQ(cross, c.cross);
    EXPECT_NEAR(xc, c.xc, 1e-9);
    EXPECT_NEAR(yc, c.yc, 1e-9);
    EXPECT_NEAR(rad, c.rad, 1e-9);
    EXPECT_NEAR(angs, c.angs, 1e-9) << c.p[0] << " " << c.p[1];
    EXPECT_NEAR(ange, c.ange, 1e-9) << c.p[0] << " " << c.p[1];
  }
}

TEST(CalSrv, CurveCoefficientsMeetEndsAndTangents) {
  double ax, bx, cx, dx, ay, by, cy, dy;
  CURV_COEFFICIENT(1, 2, 0, 5, 3, kPi / 2, 2, 3, ax, bx, cx, dx, ay, by, cy, dy);
  auto x = [&](double t) { return ((ax * t + bx) * t + cx) * t + dx; };
  auto y = [&](double t) { return ((ay * t + by) * t + cy) * t + dy; };
  EXPECT_NEAR(x(0), 1, 1e-12);
  EXPECT_NEAR(y(0), 2, 1e-12);
  EXPECT_NEAR(x(1), 5, 1e-12);
  EXPECT_NEAR(y(1), 3, 1e-12);
  EXPECT_NEAR(cx, 2, 1e-12);                     // leaves along +x, scaled by 2
  EXPECT_NEAR(cy, 0, 1e-12);
  EXPECT_NEAR(3 * ax + 2 * bx + cx, 0, 1e-12);   // arrives along +y, scaled by 3
  EXPECT_NEAR(3 * ay + 2 * by + cy, 3, 1e-12);
}

}  // namespace
