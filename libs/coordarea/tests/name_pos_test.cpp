// The label collision checks: the segment crossing, the walk over the
// boundary (the closing side, the last mark square, the stored box compared
// once) and the condition record.
#include <gtest/gtest.h>

#include <vector>

#include "coordarea/name_pos.h"

namespace {

using namespace coordarea;

TEST(NamePos, Crossing) {
  struct Case {
    PaperPt a, b, c, d;
    bool crosses;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},          // an X
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false},         // parallel
      {{0, 0}, {2, 0}, {0, 0}, {2, 0.000004}, false},  // |det| below 1e-5, overlapping
      {{0, 0}, {2, 0}, {1, 0}, {1, 2}, false},         // touches at an end (t2 = 0)
      {{0, 0}, {2, 0}, {1, -2}, {1, 0}, false},        // touches at an end (t2 = 1)
      {{0, 0}, {2, 0}, {2, -1}, {2, 1}, false},        // the end of the first (t1 = 1)
      {{0, 0}, {2, 0}, {0.00001, -1}, {0.00001, 1}, false},  // t1 = 1e-5
      {{0, 0}, {2, 0}, {0.0001, -1}, {0.0001, 1}, true},     // just inside
      {{0, 0}, {2, 0}, {3, -1}, {3, 1}, false},        // lines cross outside
  };
  for (const auto& c : cases) EXPECT_EQ(CROSS_CHECK(c.a, c.b, c.c, c.d), c.crosses);
  double qx = 9, qy = 9, d1 = 9, d2 = 9, t1 = 9, t2 = 9;
  bool ok = true;
  CROSS_4TEN(0, 0, 2, 0, 0, 1, 2, 1, &qx, &qy, &d1, &d2, &t1, &t2, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(qx, 9);  // nothing set
  CROSS_4TEN(0, 0, 4, 0, 1, -1, 1, 3, &qx, &qy, &d1, &d2, &t1, &t2, &ok);
  ASSERT_TRUE(ok);
  EXPECT_DOUBLE_EQ(qx, 1);
  EXPECT_DOUBLE_EQ(qy, 0);
  EXPECT_DOUBLE_EQ(t1, 0.25);
  EXPECT_DOUBLE_EQ(t2, 0.25);
  EXPECT_DOUBLE_EQ(d1, 1);
  EXPECT_DOUBLE_EQ(d2, 1);
}

class Walk : public ::testing::Test {
 protected:
  void SetUp() override { NAME_POS_CLEAR(); }
  std::vector<PaperPt> pts;
  bool check(const LabelBox& box, double m = 2.0) {
    return LINE_NAME_CHK_WALK(
        [this](int32_t k, PaperPt* p) {
          if (k < 1 || k > int32_t(pts.size())) return false;
          *p = pts[size_t(k - 1)];
          return true;
        },
        m, box);
  }
};

TEST_F(Walk, SidesAndMarkSquares) {
  // A square parcel of 100 mm; a box wholly inside is free.
  pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_FALSE(check(label_box(40, 40, 10, 3)));
  // Across the closing side (point 4 to point 1, x = 0).
  EXPECT_TRUE(check(label_box(-2, 50, 6, 3)));
  // Across the first side only (y = 0).
  EXPECT_TRUE(check(label_box(50, -1, 6, 3)));
  // Into the mark square of the last point (m = 4: -2..2 around (0, 100))
  // and into none of the sides; with m = 1 the square is missed.
  EXPECT_TRUE(check(label_box(-3, 100.5, 2, 1), 4.0));
  EXPECT_FALSE(check(label_box(-3, 100.5, 2, 1), 1.0));
  // A box whose corner only touches a side at a diagonal's end is free.
  pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  EXPECT_FALSE(check(label_box(10, 100, 5, 2), 0.5));
}

TEST_F(Walk, StoredBoxComparedOnce) {
  pts = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  NAME_POS_SET(label_box(40, 40, 10, 3));
  EXPECT_TRUE(check(label_box(45, 41, 10, 3)));   // over the stored box
  EXPECT_FALSE(check(label_box(45, 41, 10, 3)));  // no longer compared
  // The first check is taken by a side at point 1: the stored box is not
  // reached and stays for the next check.
  NAME_POS_SET(label_box(40, 40, 10, 3));
  EXPECT_TRUE(check(label_box(50, -1, 6, 3)));
  EXPECT_TRUE(check(label_box(45, 41, 10, 3)));
  // A box wholly inside the stored one crosses none of its sides.
  NAME_POS_SET(label_box(30, 30, 40, 40));
  EXPECT_FALSE(check(label_box(45, 41, 10, 3)));
}

TEST(NamePos, ConditionRecord) {
  std::array<uint8_t, 27> items{};
  for (int k = 1; k <= 26; ++k) items[size_t(k)] = uint8_t(k);
  const ZamenConditions r = ZAMEN_CONDITION_RECORD(items);
  const ZamenConditions want = {9, 10, 13, 14, 11, 12, 4, 5, 6, 1, 2,
                                3, 7, 8, 19, 20, 23, 24, 21, 22, 26};
  EXPECT_EQ(r, want);
}

}  // namespace
