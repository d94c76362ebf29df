// Route tolerances and closure, the wrap of directions before their mean,
// and the reversal of a direction.
#include <gtest/gtest.h>

#include <cmath>

#include "survcalc/constants.h"
#include "trvclos/trvclos.h"

namespace {

using survcalc::kPi;
using survcalc::kTwoPi;

TEST(RouteTolerance, ClassKouIchiWithFourAnglesAndFourHundredMetres) {
  trv::Run run;
  run.cls.a = 10;
  run.cls.b = 15;
  run.cls.p = 0.020;
  run.cls.q = 0.004;
  trv::Route r;
  r.angles = 4;
  r.length = 400;
  trv::sgn0ksn1(run, &r);
  EXPECT_EQ(r.tol_seconds, 40.0);
  EXPECT_NEAR(r.tol_angle, 40 * kPi / 648000, 1e-15);
  EXPECT_NEAR(r.tol_position, 0.100, 1e-15);
  EXPECT_EQ(r.e, 0.0);
  EXPECT_EQ(r.ratio, 9999999.0) << "a closing route";
  // Variant 2 counts one more angle on a route that ends at the junction.
  run.variant = 2;
  r.ends_at_junction = true;
  r.dx = 0.003;
  r.dy = -0.004;
  trv::sgn0ksn1(run, &r);
  EXPECT_EQ(r.tol_seconds, std::trunc(10 + 15 * std::sqrt(5.0)));
  EXPECT_DOUBLE_EQ(r.e, 0.005);
  EXPECT_DOUBLE_EQ(r.ratio, 80000.0);
}

TEST(Directions, WrapBeforeTheMeanAndReversal) {
  double a2 = 6.2;
  trv::hosei0a(0.1, &a2);
  EXPECT_DOUBLE_EQ(a2, 6.2 - kTwoPi);
  EXPECT_NEAR((0.1 + a2) / 2, 0.00840734641020676, 1e-12);
  double a3 = 0.1;
  trv::hosei0a(6.2, &a3);
  EXPECT_DOUBLE_EQ(a3, 0.1 + kTwoPi);
  double a4 = 3.0;
  trv::hosei0a(0.1, &a4);
  EXPECT_EQ(a4, 3.0) << "within π: left";
  EXPECT_DOUBLE_EQ(trv::reversed(0.5), 0.5 + kPi);
  EXPECT_DOUBLE_EQ(trv::reversed(4.0), 4.0 - kPi);
}

}  // namespace
