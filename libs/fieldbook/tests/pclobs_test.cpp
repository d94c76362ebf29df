// The parcel observation book's reductions: the horizontal distance of
// zenith and altitude angles, the elevation and scale corrections, the
// angle rounding of digits -60, and the row buffer's bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "fieldbook/pclobs.h"

namespace {

using namespace pclobs;

constexpr double kPi = 3.1415926535897936;

void conditions(int32_t angle_digits = 0) {
  State& s = state();
  s = State{};
  s.cond.angle_digits = angle_digits;
  s.cond.distance_digits = 3;
  s.cond.elevation_digits = 3;
}

TEST(ParcelReduction, HorizontalDistanceOfZenithAndAltitudeAngles) {
  conditions();
  struct Case {
    double v, s, hd;
  } cases[] = {
      {0.0, 100.0, 100.0},                                   // altitude 0: level
      {kPi / 2, 100.0, 100.0},                               // zenith 90 degrees
      {-0.1, 100.0, std::round(100.0 * std::cos(0.1) * 1000) / 1000},  // a depression
      {kPi / 2 - 0.1, 100.0, std::round(100.0 * std::cos(0.1) * 1000) / 1000},
      {0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CNVTRV1(c.v, c.s), c.hd) << c.v;
}

TEST(ParcelReduction, ElevationAndScaleCorrections) {
  conditions();
  Parcel& p = state().parcel;
  double sea = -1;
  // H = 0 and m = 0: neither correction.
  p.elevation = 0;
  p.head.scale = 0;
  EXPECT_DOUBLE_EQ(HOSEIKYOR(1000.0, 999.5, &sea), 999.5);
  EXPECT_DOUBLE_EQ(sea, 999.5);
  // m = 1 leaves the distance as it is.
  p.head.scale = 1.0;
  EXPECT_DOUBLE_EQ(HOSEIKYOR(1000.0, 999.5, &sea), 999.5);
  // H = 100 m over a slope of 1000 m: -0.016 (the slope, not the
  // horizontal distance, in the correction); m = 0.9999 then -0.1 m.
  p.elevation = 100.0;
  p.head.scale = 0.9999;
  EXPECT_DOUBLE_EQ(HOSEIKYOR(1000.0, 999.5, &sea), 999.384);
  EXPECT_DOUBLE_EQ(sea, 999.484);
}

TEST(ParcelReduction, AngleDigitsMinus60RoundToWholeMinutes) {
  conditions(-60);
  double a = (10 + 20 / 60.0 + 31 / 3600.0) * kPi / 180.0;
  ANGMAR(&a);
  EXPECT_NEAR(a * 180.0 / kPi, 10 + 21 / 60.0, 1e-12);
  conditions(0);
  a = (10 + 20 / 60.0 + 31.4 / 3600.0) * kPi / 180.0;
  ANGMAR(&a);
  EXPECT_NEAR(a * 180.0 / kPi * 3600.0, 10 * 3600 + 20 * 60 + 31, 1e-6);
}

// Rows outside 1 to the count leave the caller's row alone.
TEST(ParcelWorkSheet, RowsOutsideTheCountAreNotCopied) {
  WORK_BUF_START();
  int32_t n = -1;
  MEIS_SU_GET(&n);
  EXPECT_EQ(n, 0);
  Row row{};
  row.kind = 7;
  MEIS_ONE_GET(0, &row);
  MEIS_ONE_GET(1, &row);
  MEIS_ONE_GET(kRows + 1, &row);
  EXPECT_EQ(row.kind, 7);
  WORK_BUF_END();
}

}  // namespace
