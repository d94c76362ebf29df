// The offset-point field book's reductions: mean vertical angles of both
// kinds, mean directions across a full turn, the mean slope distance over
// the readings entered, and the corrections of the distance computation
// book.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "fieldbook/offstbk.h"

namespace {

using namespace offstbk;

constexpr double kPi = 3.1415926535897936;

// The sign comes from the degrees alone and covers minutes and seconds too: -5, 0, 5 is -5°00'05".
// An angle between 0 and -1° cannot be written this way.
double dms(int d, int m, double s) {
  const double v = (std::abs(d) + m / 60.0 + s / 3600.0) * kPi / 180.0;
  return d < 0 ? -v : v;
}
double seconds(double radians) { return radians * 180.0 / kPi * 3600.0; }

// Zero angle digits round to whole seconds and three distance digits to millimetres. Vertical kind
// 2 is a zenith angle, kind 1 an elevation angle.
Conditions whole_seconds_mm(uint8_t v_kind = 2) {
  Conditions c;
  c.h_digits = 0;
  c.v_digits = 0;
  c.v_kind = v_kind;
  c.d_digits = 3;
  return c;
}

// Face left is first turned into its face-right equivalent, 360° less the reading for zenith
// angles and 180° less it for elevation angles. So 275°00'10" becomes 84°59'50", and its mean with
// 85° is 84°59'55"; 175°00'10" becomes 4°59'50", and its mean with 5° is 4°59'55".
TEST(OffsetReduction, VerticalMeansOfBothKinds) {
  struct Case {
    uint8_t kind;
    double r, l, mean;
  } cases[] = {
      {2, dms(85, 0, 0), dms(275, 0, 10), dms(84, 59, 55)},
      {1, dms(5, 0, 0), dms(175, 0, 10), dms(4, 59, 55)},
      // 355° taken as -5°: the mean -5°00'05" as a direction.
      {1, dms(355, 0, 0), dms(185, 0, 10), dms(354, 59, 55)},
  };
  for (const Case& t : cases) {
    const Conditions c = whole_seconds_mm(t.kind);
    EXPECT_NEAR(seconds(AVE_ENTYOKU(c, true, t.r, t.l)), seconds(t.mean), 1e-6)
        << int(t.kind) << " " << seconds(t.r);
    // A single face, or a face-left reading never made, keeps face right.
    EXPECT_NEAR(AVE_ENTYOKU(c, false, t.r, t.l), t.r, 1e-12);
    EXPECT_NEAR(AVE_ENTYOKU(c, true, t.r, 0.0), t.r, 1e-12);
  }
}

TEST(OffsetReduction, MeanDirectionsAcrossAFullTurn) {
  const Conditions c = whole_seconds_mm();
  // The backsight readings count from 1, so the leading 0 is a filler, while the sights count from
  // 0. The count passed with them is 1 for a pair of faces and 0 for a single face.
  const double back[3] = {0, dms(10, 0, 0), dms(190, 0, 0)};
  {
    // +2" and -359°59'58": the same direction, averaged as 2".
    const double sight[2] = {dms(10, 0, 2), dms(190, 0, 0) - dms(359, 59, 58)};
    // The second difference has to be brought to 2" before averaging; a plain mean of 2" and
    // -359°59'58" would be -179°59'58".
    EXPECT_NEAR(seconds(AVE_SUIHEI(c, 1, back, sight)), 2.0, 1e-6);
  }
  {
    // -2" and +2": averaged in their signed form, 0.
    const double sight[2] = {dms(9, 59, 58), dms(190, 0, 2)};
    // Here a full turn must not be added first: 359°59'58" and 2" would average to 180° instead of
    // 0.
    EXPECT_NEAR(seconds(AVE_SUIHEI(c, 1, back, sight)), 0.0, 1e-6);
  }
  {
    // A single face: the reading less the backsight, normalised.
    const double sight[1] = {dms(5, 0, 0)};
    EXPECT_NEAR(seconds(AVE_SUIHEI(c, 0, back, sight)), seconds(dms(355, 0, 0)), 1e-6);
  }
}

// A zero means a reading not entered, wherever it stands, and is left out of both the sum and the
// divisor: 50.001 and 50.003 in six places give 50.002. With no reading at all the result is 0 and
// nothing is divided.
TEST(OffsetReduction, MeanSlopeDistanceOverTheReadingsEntered) {
  const Conditions c = whole_seconds_mm();
  const double set1_only[6] = {100.002, 100.004, 100.006, 100.008, 0, 0};
  EXPECT_DOUBLE_EQ(AVE_SHAKYORI(c, 6, set1_only), 100.005);
  const double gaps[6] = {0, 50.001, 0, 0, 50.003, 0};
  EXPECT_DOUBLE_EQ(AVE_SHAKYORI(c, 6, gaps), 50.002);
  const double none[6] = {};
  EXPECT_EQ(AVE_SHAKYORI(c, 6, none), 0.0);
}

TEST(OffsetReduction, DistanceComputationRow) {
  Conditions c = whole_seconds_mm();
  c.d_digits = 4;
  // Level sight, 1000 m at average elevation 100 m.
  DistanceRow r = reduce_distance(c, 1000.0, kPi / 2.0, 100.0, 0.0);
  EXPECT_DOUBLE_EQ(r.projection_correction, -0.0157);
  EXPECT_EQ(r.slope_correction, 0.0);
  EXPECT_EQ(r.scale_correction, 0.0) << "scale factor 0.0: none";
  EXPECT_DOUBLE_EQ(r.spherical, 999.9843);
  // The plane distance is rounded to millimetres even with four distance digits: 999.9843 becomes
  // 999.984.
  EXPECT_DOUBLE_EQ(r.plane, 999.984);

  c.d_digits = 3;
  r = reduce_distance(c, 200.0, dms(80, 0, 0), 0.0, 0.9999);
  // A zenith angle of 80° is 10° above level, so 200 m reduces to 196.962 m and the slope
  // correction is -3.038 m. The scale 0.9999 is applied to this rounded distance and gives 196.942
  // m, a correction of -0.020 m.
  const double d = std::round(200.0 * std::cos(dms(10, 0, 0)) * 1000.0) / 1000.0;
  EXPECT_NEAR(r.slope_correction, d - 200.0, 1e-9);
  EXPECT_EQ(r.projection_correction, 0.0);
  EXPECT_NEAR(r.scale_correction, std::round(d * 0.9999 * 1000.0) / 1000.0 - d, 1e-9);
  EXPECT_NEAR(r.plane, r.slope + r.slope_correction + r.scale_correction, 5e-4);

  // Elevation angles: the cosine of the angle itself.
  const Conditions e = whole_seconds_mm(1);
  EXPECT_NEAR(horizontal_distance(e, 200.0, dms(10, 0, 0)), d, 1e-9);
  EXPECT_NEAR(horizontal_distance(c, 200.0, dms(80, 0, 0)), d, 1e-9);
}

}  // namespace

namespace {

// A book of hand-made records in field-book order, reduced without the
// condition server.
class OffsetBook : public ::testing::Test {
 protected:
  // The text is written behind the length byte, which is then set from it. It must equal the name
  // rec() builds for target 1, "     1#B", because the backsight is recognised by its name.
  void SetUp() override {
    Book& b = book();
    b = Book{};
    b.cond = whole_seconds_mm();
    std::snprintf(reinterpret_cast<char*>(b.header.backsight) + 1, 40, " %5d#B", 1);
    b.header.backsight[0] = uint8_t(std::strlen(reinterpret_cast<char*>(b.header.backsight) + 1));
  }
  // Target 1 stands for the backsight and gets the "#B" name; other numbers get "#T". Distances
  // left at 0 count as not entered.
  static OffsetRecord rec(int column, int target, double h, double v = 0, double d1 = 0,
                          double d2 = 0) {
    OffsetRecord r{};
    r.column = uint8_t(column);
    char name[16];
    std::snprintf(name, sizeof name, " %5d#%s", target, target == 1 ? "B" : "T");
    r.target[0] = uint8_t(std::strlen(name));
    std::memcpy(r.target + 1, name, r.target[0]);
    r.horizontal = h;
    r.vertical = v;
    r.distance1 = d1;
    r.distance2 = d2;
    r.kind = 9;
    return r;
  }
  // `first` holds the record, counted from 1, at which each column starts. Entries beyond the
  // given list keep their values, so a second call in one test must list at least as many columns
  // as the first.
  static void set(std::vector<OffsetRecord> records, std::vector<int32_t> first) {
    Book& b = book();
    b.obs = std::move(records);
    b.n = int32_t(b.obs.size());
    for (size_t c = 0; c < first.size(); ++c) b.first[c] = first[c];
  }
};

// SYOKI_SET reduces the backsight and has to run before KEISAN, which takes the target against it.
// Here 5° less 10° is -5°, stored as 355°.
TEST_F(OffsetBook, SingleFaceTakesReadingsLessTheBacksight) {
  set({rec(0, 1, dms(10, 0, 0), dms(90, 0, 0), 50.0),
       rec(0, 2, dms(5, 0, 0), dms(85, 0, 0), 100.001, 100.003)},
      {1});
  int32_t error = -1;
  SYOKI_SET(&error);
  EXPECT_EQ(error, 0);
  KEISAN(2, &error);
  EXPECT_EQ(error, 0);
  const SightResult& t = book().results[2];
  EXPECT_NEAR(seconds(t.horizontal), seconds(dms(355, 0, 0)), 1e-6);
  EXPECT_NEAR(t.vertical, dms(85, 0, 0), 1e-12) << "the face-right reading";
  EXPECT_DOUBLE_EQ(t.distance, 100.002);
  EXPECT_DOUBLE_EQ(book().results[1].distance, 50.0);
}

// Column 0 is records 1 and 2, column 1 records 3 and 4 in reverse order with the backsight last.
// Face left gives 210°00'10" less 180°, or 30°00'10", and its mean with 30° is 30°00'05".
TEST_F(OffsetBook, TwoFacesAndTheirDistances) {
  // Set 1 in both faces; the target's distances entered in face right only.
  set({rec(0, 1, dms(0, 0, 0), dms(90, 0, 0), 80.0),
       rec(0, 2, dms(30, 0, 0), dms(85, 0, 0), 100.002, 100.004),
       rec(1, 2, dms(210, 0, 10), dms(275, 0, 10)),
       rec(1, 1, dms(180, 0, 0), dms(270, 0, 0), 80.002)},
      {1, 3});
  int32_t error = -1;
  SYOKI_SET(&error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(book().back_count(), 1);
  // One distance was entered in each face, 80.000 and 80.002; the two empty second readings do not
  // lower the mean.
  EXPECT_DOUBLE_EQ(book().results[1].distance, 80.001);
  KEISAN(2, &error);
  ASSERT_EQ(error, 0);
  const SightResult& t = book().results[2];
  EXPECT_NEAR(seconds(t.horizontal), seconds(dms(30, 0, 5)), 1e-6);
  EXPECT_NEAR(seconds(t.vertical), seconds(dms(84, 59, 55)), 1e-6);
  EXPECT_DOUBLE_EQ(t.distance, 100.003) << "two readings entered, two in the divisor";
}

TEST_F(OffsetBook, ColumnCountsThatCannotBeReduced) {
  // The backsight in two further columns (an even count).
  set({rec(0, 1, 0), rec(0, 2, 0.5), rec(1, 2, 0.5), rec(1, 1, kPi), rec(2, 1, 0)}, {1, 3, 5});
  int32_t error = 0;
  SYOKI_SET(&error);
  EXPECT_EQ(error, 1);
  // A target in more columns than the backsight.
  set({rec(0, 1, 0), rec(0, 2, 0.5), rec(1, 2, 0.5), rec(2, 2, 0.5), rec(3, 2, 0.5)},
      {1, 3, 4, 5});
  // With the backsight in a single column SYOKI_SET succeeds and must overwrite the 1 left in
  // `error`. Only KEISAN sees that the target has four columns.
  SYOKI_SET(&error);
  EXPECT_EQ(error, 0);
  KEISAN(2, &error);
  EXPECT_EQ(error, 1);
}

}  // namespace

namespace {

TEST_F(OffsetBook, PrintChecksOfTwoFaces) {
  set({rec(0, 1, dms(0, 0, 0), dms(90, 0, 0), 100.0, 101.5),
       rec(0, 2, dms(30, 0, 0), dms(85, 0, 0), 123.456, 123.459),
       rec(1, 2, dms(210, 0, 4), dms(275, 0, 10), 123.450, 123.452),
       rec(1, 1, dms(180, 0, 0), dms(270, 0, 2))},
      {1, 3});
  const PrintChecks p = print_checks(book());
  EXPECT_EQ(p.rows, 2);
  EXPECT_EQ(p.observation_diff[1], kNoDifference) << "the backsight itself";
  // Face right less face left, each against its own backsight: 30°00'00" less 30°00'04" is -4
  // seconds.
  EXPECT_EQ(p.observation_diff[2], -4);
  // The status is the number of distances entered in the record: 2 here, 1 with a single reading,
  // 0 with none.
  EXPECT_EQ(p.pairs[2].status, 2);
  EXPECT_EQ(p.pairs[2].pair_diff, 3);
  EXPECT_TRUE(p.pairs[2].between);
  // Each face's mean is rounded before the comparison: 123.4575 becomes 123.458, and less 123.451
  // that is 7 mm.
  EXPECT_EQ(p.pairs[2].between_diff, 7) << "123.458 against 123.451";
  EXPECT_EQ(p.pairs[3].pair_diff, 2);
  // The two readings differ by 1500 mm, which is held at 999.
  EXPECT_EQ(p.pairs[1].pair_diff, 999) << "1.5 m at 3 digits";
  EXPECT_FALSE(p.pairs[1].between) << "the backsight's face left has no distance";
  EXPECT_EQ(p.pairs[4].status, 0);
  EXPECT_TRUE(p.index_pair);
  // The two faces add up to 360°00'10" for the target and 360°00'02" for the backsight; the range
  // is the spread of these sums, 8 seconds.
  EXPECT_EQ(p.index_range, 8);
}

TEST_F(OffsetBook, PrintChecksOfASingleFace) {
  set({rec(0, 1, dms(0, 0, 0), dms(90, 0, 0)), rec(0, 2, dms(30, 0, 0), dms(85, 0, 0), 50.0)},
      {1});
  const PrintChecks p = print_checks(book());
  EXPECT_EQ(p.rows, 2);
  EXPECT_EQ(p.observation_diff[2], kNoDifference);
  EXPECT_EQ(p.pairs[2].status, 1);
  EXPECT_FALSE(p.pairs[2].between);
  EXPECT_FALSE(p.index_pair);
}

}  // namespace
