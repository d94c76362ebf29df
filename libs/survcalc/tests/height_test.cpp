// Trigonometric height of one leg: both directions, one direction, a
// borrowed distance with and without the angle correction, no
// observation, and the network record form.
#include <gtest/gtest.h>

#include <cmath>

#include "survcalc/angle_print.h"
#include "survcalc/constants.h"
#include "survcalc/height.h"

namespace {

// Multiplied by the square of the horizontal distance, which is slope times cosine of the angle.
// Over 100 m this gives 0.00068 m, so at millimetre digits a short leg gets 0.001 at most.
constexpr double kC = (1 - 0.133) / 12740000.0;  // curvature and refraction per m²

double sec(double s) { return s / survcalc::kRhoSeconds; }
// The expected values round at the same steps as the code under test: first the slope term, then
// the correction, then the sum. Rounding only the sum could move the last digit.
double r3(double v) { return std::round(v * 1000) / 1000; }

// All fields not set here stay zero, and a zero slope stands for a direction without its own
// distance. The first number of each pair is the digit count; that of the elevations also rounds
// the correction, as the 6-digit and 3-digit runs below show.
HIG_REC leg(int8_t elevation_digits = 3) {
  HIG_REC g{};
  g.angles = {1, 1};
  g.distances = {3, 1};
  g.elevations = {elevation_digits, 1};
  g.heights = {3, 1};
  return g;
}

TEST(Height, BothDirectionsAveraged) {
  HIG_REC g = leg(6);
  g.h0 = 10;
  g.f_slope = g.r_slope = 100;
  g.f_instrument = g.f_target = g.r_instrument = g.r_target = 1.5;
  HIG_COMP(&g);
  EXPECT_DOUBLE_EQ(g.f_correction, 0.000681);  // 0.867 x 10 000 / 12 740 000
  g = leg(3);
  g.h0 = 10;
  g.f_slope = g.r_slope = 100;
  g.f_instrument = g.f_target = g.r_instrument = g.r_target = 1.5;
  HIG_COMP(&g);
  EXPECT_DOUBLE_EQ(g.f_correction, 0.001);
  // The correction enters the reverse direction with the opposite sign. With level sights and
  // equal heights, 10.001 and 9.999 therefore average to exactly the starting 10.0.
  EXPECT_DOUBLE_EQ(g.r_correction, -0.001);
  EXPECT_DOUBLE_EQ(g.f_elevation, 10.001);
  EXPECT_DOUBLE_EQ(g.r_elevation, 9.999);
  EXPECT_DOUBLE_EQ(g.mean_elevation, 10.0);
  EXPECT_DOUBLE_EQ(g.height_diff, 0.0);
  EXPECT_DOUBLE_EQ(g.mean_distance, 100.0);
  EXPECT_EQ(g.f_angle_corrected, 0.0);
}

TEST(Height, OneDirectionOnly) {
  const double a = sec(3 * 3600 + 25 * 60 + 10);
  HIG_REC g = leg();
  g.h0 = 50.123;
  g.f_angle = a;
  g.f_slope = 250.456;
  g.f_instrument = 1.45;
  g.f_target = 1.6;
  HIG_COMP(&g);
  const double c = r3(kC * std::pow(250.456 * std::cos(a), 2));
  // With numbers: the slope term is 14.938 and the correction 0.004, so 50.123 + 14.938 + 1.45 -
  // 1.6 + 0.004 = 64.915.
  const double want = r3(50.123 + r3(250.456 * std::sin(a)) + 1.45 - 1.6 + c);
  EXPECT_DOUBLE_EQ(g.mean_elevation, want);
  EXPECT_DOUBLE_EQ(g.mean_distance, 250.456);
  // The unobserved direction stays at zero and is left out of the mean; averaging it in would
  // halve the result.
  EXPECT_EQ(g.r_elevation, 0.0);
  EXPECT_DOUBLE_EQ(g.height_diff, r3(want - 50.123));

  // The reverse direction alone: the far point seen from itself.
  HIG_REC r = leg();
  r.h0 = 50.123;
  // The same line sighted from its other end, so the angle changes sign and the instrument and
  // target heights trade places. The result is 64.907, which is twice the correction below the
  // forward 64.915.
  r.r_angle = -a;
  r.r_slope = 250.456;
  r.r_instrument = 1.6;
  r.r_target = 1.45;
  HIG_COMP(&r);
  EXPECT_DOUBLE_EQ(r.r_correction, -c);
  EXPECT_DOUBLE_EQ(r.mean_elevation, r3(50.123 + r3(250.456 * std::sin(a)) - 1.6 + 1.45 - c));
  EXPECT_EQ(r.f_elevation, 0.0);
}

TEST(Height, MissingDistanceBorrowedFromTheOtherDirection) {
  const double a = sec(2 * 3600 + 10 * 60), ar = -sec(2 * 3600 + 9 * 60 + 40);
  // Equal height sums: the distance is taken as it is.
  HIG_REC g = leg();
  g.h0 = 100;
  g.f_angle = a;
  g.r_angle = ar;
  g.r_slope = 300;
  g.f_instrument = g.f_target = g.r_instrument = g.r_target = 1.5;
  HIG_COMP(&g);
  // The borrowed 300 counts as the distance of both directions; averaging it with the missing zero
  // would give 150.
  EXPECT_DOUBLE_EQ(g.mean_distance, 300.0);
  EXPECT_EQ(g.f_angle_corrected, 0.0);
  EXPECT_EQ(g.f_instrument_used, 0.0);
  const double c = r3(kC * std::pow(300 * std::cos(a), 2));
  EXPECT_DOUBLE_EQ(g.f_elevation, r3(100 + r3(300 * std::sin(a)) + c));

  // Different heights: the forward angle is corrected and the reverse
  // heights are used, swapped.
  g = leg();
  g.h0 = 100;
  g.f_angle = a;
  g.r_angle = ar;
  g.r_slope = 300;
  g.f_instrument = 1.5;
  g.f_target = 1.6;
  g.r_instrument = 1.45;
  g.r_target = 1.5;
  HIG_COMP(&g);
  // The height difference of -0.15 m seen over 300 m turns the angle by about -103 seconds. The
  // turn goes through KAKU0MAR with the record's own angle pair 1, 1 before it is added, so the
  // expected angle must do the same.
  double delta = std::asin(((1.45 - 1.5) + (1.5 - 1.6)) * std::cos(a) / 300);
  KAKU0MAR(&delta, 1, 1);
  const double af = a + delta;
  EXPECT_NEAR(g.f_angle_corrected, af, 1e-15);
  EXPECT_LT(delta, 0);
  EXPECT_DOUBLE_EQ(g.f_instrument_used, 1.5);  // the reverse target height
  EXPECT_DOUBLE_EQ(g.f_target_used, 1.45);     // the reverse instrument height
  const double cf = r3(kC * std::pow(300 * std::cos(af), 2));
  const double hf = r3(100 + r3(300 * std::sin(af)) - 1.45 + 1.5 + cf);
  EXPECT_DOUBLE_EQ(g.f_elevation, hf);
  const double cr = r3(kC * std::pow(300 * std::cos(ar), 2));
  // Both directions now use the reverse heights, so 1.5 - 1.45 = +0.05 appears in each sum. Only
  // the sign of the angle term and of the correction differ from the forward formula.
  const double hr = r3(100 + r3(-300 * std::sin(ar)) - 1.45 + 1.5 - cr);
  EXPECT_DOUBLE_EQ(g.r_elevation, hr);
  EXPECT_DOUBLE_EQ(g.mean_elevation, r3((hf + hr) / 2));
  EXPECT_DOUBLE_EQ(g.mean_distance, 300.0);
}

TEST(Height, NoObservationKeepsTheStartingElevation) {
  HIG_REC g = leg();
  g.h0 = 12.345;
  HIG_COMP(&g);
  EXPECT_DOUBLE_EQ(g.mean_elevation, 12.345);
  EXPECT_EQ(g.height_diff, 0.0);
  g = leg();
  g.h0 = 12.345;
  // A height alone still enters the sum: 12.345 - 1.2 = 11.145. A leftover reverse instrument
  // height on an unobserved leg therefore shifts the elevation that is carried on.
  g.r_instrument = 1.2;  // not looked at for absence
  HIG_COMP(&g);
  EXPECT_DOUBLE_EQ(g.mean_elevation, 11.145);
}

TEST(Height, NetworkRecordGivesTheSameResults) {
  struct In {
    double h0, fi, ft, fa, fs, ri, rt, ra, rs;
  } cases[] = {
      {10, 1.5, 1.5, 0, 100, 1.5, 1.5, 0, 100},
      {100, 1.5, 1.6, sec(7800), 0, 1.45, 1.5, -sec(7780), 300},
      {100, 1.5, 1.6, sec(7800), 300.2, 1.45, 1.5, -sec(7780), 0},
      {50, 1.4, 1.6, sec(-900), 80.1234, 0, 0, 0, 0},
  };
  // The cases cover both directions measured, the forward distance missing, the reverse distance
  // missing, and a forward sight alone.
  for (const In& c : cases) {
    HIG_REC g = leg();
    HIG_NET_REC n{};
    n.angles = g.angles;
    n.distances = g.distances;
    n.elevations = g.elevations;
    n.heights = g.heights;
    g.h0 = n.h0 = c.h0;
    g.f_instrument = n.f_instrument = c.fi;
    g.f_target = n.f_target = c.ft;
    g.f_angle = n.f_angle = c.fa;
    g.f_slope = n.f_slope = c.fs;
    g.r_instrument = n.r_instrument = c.ri;
    g.r_target = n.r_target = c.rt;
    g.r_angle = n.r_angle = c.ra;
    g.r_slope = n.r_slope = c.rs;
    HIG_COMP(&g);
    HIG_COMP_NET(&n);
    // Compared without tolerance, so HIG_COMP and HIG_COMP_NET have to round at the same steps. A
    // change to the arithmetic of one needs the same change in the other.
    EXPECT_EQ(n.mean_elevation, g.mean_elevation) << c.h0;
    EXPECT_EQ(n.f_elevation, g.f_elevation);
    EXPECT_EQ(n.r_elevation, g.r_elevation);
    EXPECT_EQ(n.r_correction, g.r_correction);
    EXPECT_EQ(n.height_diff, g.height_diff);
    EXPECT_EQ(n.mean_distance, g.mean_distance);
    // The slope is an input, yet it is compared after the calls: both forms must leave it in the
    // same state, also in the second case where it starts at zero.
    EXPECT_EQ(n.f_slope, g.f_slope);
  }
}

}  // namespace
