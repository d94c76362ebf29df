// The angle form of the sheet-document outputs: rounding of the seconds to
// the angle digits and the carries into minutes and degrees.
#include <gtest/gtest.h>

#include "survcalc/constants.h"
#include "survcalc/mar_rtn2.h"

namespace {

double rad(double d, double m, double s) { return (d + m / 60 + s / 3600) * survcalc::kPi / 180; }

TEST(MarRtn2, AngleFormRoundsSecondsToTheDigitsAndCarries) {
  struct Case {
    double d, m, s;
    int32_t digits;
    double packed;
  } cases[] = {
      {0, 59, 59.96, 1, 1.0000},      // seconds reach 60: minutes, then degrees
      {0, 59, 59.94, 1, 0.59599},     // stays below 60
      {12, 34, 56, 0, 12.3456},
      {12, 34, 56.44, 0, 12.3456},
      {12, 34, 56.5, 0, 12.3457},     // half up
      {12, 34, 56.25, 1, 12.34563},   // 56.25 -> 56.3
      {359, 59, 59.6, 0, 360.0000},
      {45, 30, 15.123, 2, 45.301512},
      {7, 59, 59.5, -1, 8.0000},      // no decimals below 0 digits: whole seconds
  };
  for (const auto& c : cases) {
    double a = rad(c.d, c.m, c.s);
    survcalc::ANG_CHG(&a, 1, c.digits);
    EXPECT_NEAR(a, c.packed, 1e-9) << c.d << " " << c.m << " " << c.s << " @" << c.digits;
  }
}

TEST(MarRtn2, SecondsKeepTheirSignAndIgnoreTheMethod) {
  EXPECT_NEAR(survcalc::SEC0DMS2(-3599.96, 1, 1), -10000.0, 1e-9);
  EXPECT_NEAR(survcalc::SEC0DMS2(3725.04, 2, 1), 10205.0, 1e-9);
  EXPECT_NEAR(survcalc::SEC0DMS2(3725.04, 6, 1), 10205.0, 1e-9);
  double deg = 1.5;
  survcalc::DEG_DMS2(&deg, 1, 0);
  EXPECT_NEAR(deg, 13000.0, 1e-9);
}

TEST(MarRtn2, PowersOfTen) {
  EXPECT_EQ(survcalc::BAIRITU(0), 1.0);
  EXPECT_EQ(survcalc::BAIRITU(3), 1000.0);
  EXPECT_EQ(survcalc::BAIRITU(-2), 1.0);
}

}  // namespace
