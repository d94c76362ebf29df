// The reduction of the angle-observation books on hand-made state: the
// horizontal means and checks, the vertical means with the index sum, the
// distance means and checks, the rejected target, and the distance
// reduction.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "fieldbook/angobs.h"
#include "qcore/text.h"
#include "y4conlib/console.h"

namespace {

using namespace angobs;

constexpr double kPi = 3.1415926535897936;

double dms(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kPi / 180.0; }
double seconds(double radians) { return radians * 180.0 / kPi * 3600.0; }

class Reduction : public ::testing::Test {
 protected:
  void SetUp() override {
    Book& b = book();
    b = Book{};
    // Angles to whole seconds half up, distances and heights to mm.
    for (int item = 1; item <= 5; ++item) {
      b.cond.digits[item] = item <= 2 ? 0 : 3;
      b.cond.method[item] = 1;
    }
    b.cond.zenith = true;
  }
  static ObsRecord rec(int column, int target, double h, double d1 = 0, double d2 = 0) {
    ObsRecord r{};
    r.column = uint8_t(column);
    char name[16];
    std::snprintf(name, sizeof name, " %5d#P%d", target, target);
    qor::pstr_set(r.target, name, 40);
    r.horizontal = h;
    r.distance1 = d1;
    r.distance2 = d2;
    return r;
  }
};

TEST_F(Reduction, OneSetHorizontal) {
  const double back[7] = {0, dms(0, 0, 0), dms(180, 0, 5)};
  const double sight[7] = {0, dms(45, 0, 10), dms(225, 0, 12)};
  double mean = 0;
  AVE_SUIHEI(2, 1, back, sight, &mean);
  // The mean of 45°00'10" and 45°00'07", half up.
  EXPECT_NEAR(seconds(mean), 45 * 3600 + 9, 1e-6);
  EXPECT_EQ(book().results[2].observation_diff, 3);
  EXPECT_EQ(book().results[2].double_angle_diff, kUnset);
  // A single reading: its reduced direction, no check.
  AVE_SUIHEI(3, 0, back, sight, &mean);
  EXPECT_NEAR(seconds(mean), 45 * 3600 + 10, 1e-6);
  EXPECT_EQ(book().results[3].observation_diff, kUnset);
}

TEST_F(Reduction, DirectionsStraddlingZero) {
  const double back[7] = {0, 0, 0, 0, 0};
  const double sight[7] = {0, dms(359, 59, 58), dms(359, 59, 58), dms(0, 0, 3), dms(0, 0, 3)};
  double mean = 0;
  AVE_SUIHEI(2, 3, back, sight, &mean);
  const double s = seconds(mean);
  EXPECT_TRUE(s < 5 || s > 360 * 3600 - 5) << s;
  EXPECT_EQ(book().results[2].observation_diff, 0);
  EXPECT_EQ(book().results[2].double_angle_diff, 10);
}

TEST_F(Reduction, VerticalMeans) {
  double mean = 0;
  AVE_ENTYOKU(true, dms(85, 0, 0), dms(275, 0, 10), &mean);
  EXPECT_NEAR(seconds(mean), 84 * 3600 + 59 * 60 + 55, 1e-6);
  EXPECT_EQ(book().index_max, 360 * 3600 + 10);
  EXPECT_TRUE(book().vertical_pair_seen);
  book().cond.zenith = false;
  AVE_ENTYOKU(true, dms(355, 0, 0), dms(185, 0, 0), &mean);
  EXPECT_NEAR(seconds(mean), 355 * 3600, 1e-6);
  AVE_ENTYOKU(false, dms(3, 0, 0), 0.0, &mean);
  EXPECT_NEAR(seconds(mean), 3 * 3600, 1e-6);
}

// Three sets with two distances each: a pair difference on every set's
// line, the range on set 1's; the mean of the distances entered.
TEST_F(Reduction, DistancesOfThreeSets) {
  book().rows = 2;
  const double list[6] = {80.000, 80.002, 80.001, 80.003, 80.004, 80.002};
  double mean = 0;
  AVE_SHAKYORI(2, 6, list, &mean);
  EXPECT_NEAR(mean, 80.002, 1e-9);
  EXPECT_EQ(book().results[2].pair_diff, 2);
  EXPECT_EQ(book().results[6].pair_diff, 2);
  EXPECT_EQ(book().results[10].pair_diff, 2);
  EXPECT_EQ(book().results[2].set_range, 2);
  // Distances entered where the list does not take them (face left of
  // set 1 in the direction-set books): the mean of those it holds, not a
  // division by the count with the zeros.
  const double one[6] = {100.000, 0, 0, 0, 0, 0};
  AVE_SHAKYORI(3, 2, one, &mean);
  EXPECT_NEAR(mean, 100.000, 1e-9);
}

// Programs 6202 and 6203 pair different distances of set 1.
TEST_F(Reduction, SetOnePairByProgram) {
  Book& b = book();
  b.obs = {rec(0, 1, dms(0, 0, 0)), rec(0, 2, dms(10, 0, 0), 50.000, 50.006),
           rec(1, 2, dms(190, 0, 0), 50.004), rec(1, 1, dms(180, 0, 0))};
  b.n = 4;
  b.first[0] = 1;
  b.first[1] = 3;
  b.rows = 2;
  b.back_count = 1;
  int32_t result = -1;
  KEISAN(2, 6202, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(b.results[2].pair_diff, 6);
  KEISAN(2, 6203, &result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(b.results[2].pair_diff, 4);
}

// A target found in columns 1 and 2 but not in 3 lacks a face of set 2.
TEST_F(Reduction, TargetMissingInAFace) {
  Book& b = book();
  b.obs = {rec(0, 1, 0), rec(0, 2, 1), rec(1, 2, 1), rec(1, 1, 0),
           rec(2, 1, 0), rec(2, 2, 1), rec(3, 9, 1), rec(3, 1, 0)};
  b.n = 8;
  for (int c = 0; c < 4; ++c) b.first[c] = 1 + 2 * c;
  b.rows = 2;
  b.back_count = 3;
  int32_t result = 0, found = 0, count = 0;
  int16_t recs[7] = {0, 2};
  bool pair = false;
  POINT_SEARCH(b.rec(2).target, &found, recs, &pair, &count);
  EXPECT_EQ(found, 2);
  KEISAN(2, 6202, &result);
  EXPECT_EQ(result, 1);
}

TEST_F(Reduction, DistanceReduction) {
  Book& b = book();
  b.header.instrument_height = 1.5;
  b.header.elevation = 0.0;
  b.header.scale = 0.0;
  b.results[1].vertical = kPi / 2.0;
  b.results[1].distance = 100.000;
  const DistanceReduction d = reduce_distance(1);
  EXPECT_NEAR(d.horizontal, 100.000, 1e-9);
  EXPECT_NEAR(d.slope_correction, 0.0, 1e-9);
  // R·arcsin(100 / (R + 1.5)) − 100 is about −0.00002 m: 0 at mm.
  EXPECT_NEAR(d.projection_correction, 0.0, 1e-9);
  EXPECT_NEAR(d.spherical, 100.000, 1e-9);
  // Scale factor 0: the plane distance is the spherical one.
  EXPECT_NEAR(d.plane, 100.000, 1e-9);
  EXPECT_NEAR(d.scale_correction, 0.0, 1e-9);
}

// Input beyond the six places of a distance list or the 500 records of a
// block is refused as an input error, never read past.
TEST_F(Reduction, InputBeyondItsTablesIsRefused) {
  Book& b = book();
  // A target with distances in four records: eight for six places.
  b.obs = {rec(0, 1, 0), rec(0, 2, 1, 10.0, 10.001), rec(1, 2, 1, 10.0, 10.001), rec(1, 1, 0),
           rec(2, 1, 0), rec(2, 2, 1, 10.0, 10.001), rec(3, 2, 1, 10.0, 10.001), rec(3, 1, 0)};
  b.n = 8;
  for (int c = 0; c < 4; ++c) b.first[c] = 1 + 2 * c;
  b.rows = 2;
  b.back_count = 3;
  int32_t result = 0;
  KEISAN(2, 6202, &result);
  EXPECT_EQ(result, 1);
  b.obs[2].distance2 = 0.0;  // seven
  b.obs[6].distance1 = 0.0;  // six
  KEISAN(2, 6202, &result);
  EXPECT_EQ(result, 0);

  qor::con::reset();
  b.overflow = true;
  SHEET_REC output{};
  result = 0;
  MAKE(6202, &output, &result);
  EXPECT_EQ(result, 1);
  std::string log;
  for (const std::string& l : qor::con::call_log()) log += l + "\n";
  EXPECT_NE(log.find(reinterpret_cast<const char*>(u8"入力データに誤りがあります")),
            std::string::npos)
      << log;
  qor::con::reset();
}

}  // namespace
