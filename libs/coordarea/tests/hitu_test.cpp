// The parcel table of generation B: the trapezoid area and its orientation,
// the reversal, the box and the table's limit; the scale ladder.
#include <gtest/gtest.h>

#include <vector>

#include "coordarea/hitu_tbl.h"
#include "coordarea/hitu_utl.h"

namespace {

using namespace coordarea::gen_b;

struct Pt {
  int32_t n;
  double x, y;
};

void load(const std::vector<Pt>& pts) {
  HITU_STT();
  for (const Pt& p : pts) ASSERT_TRUE(HITU_ADD(p.n, p.x, p.y));
}

std::vector<int32_t> order() {
  std::vector<int32_t> out;
  for (int32_t i = 1; i <= HITU_MAX(); ++i) out.push_back(HITU_ENO(i));
  return out;
}

TEST(GenBHitu, ClockwiseSquareTurnsWithTheSameArea) {
  // X north, Y east: (0,0) → (10,0) → (10,10) → (0,10) runs clockwise.
  load({{1, 0, 0}, {2, 10, 0}, {3, 10, 10}, {4, 0, 10}});
  double a2 = 0, a = 0, cx = 0, cy = 0;
  EXPECT_TRUE(HITU_KAKU_ALL_MEN(3, &a2, &a, &cx, &cy));
  EXPECT_DOUBLE_EQ(a2, 200);
  EXPECT_DOUBLE_EQ(a, 100);
  EXPECT_DOUBLE_EQ(cx, 5);
  EXPECT_DOUBLE_EQ(cy, 5);
  HITU_HANTAI_MAWARI();
  EXPECT_EQ(order(), (std::vector<int32_t>{1, 4, 3, 2}));
  EXPECT_FALSE(HITU_KAKU_ALL_MEN(3, &a2, &a, &cx, &cy));
  EXPECT_DOUBLE_EQ(a, 100);
  HITU_END();
}

TEST(GenBHitu, RoundingOfTheSum) {
  // Coordinates rounded to 2 decimals before the sum; area to 5.
  load({{1, 0.004, 0.004}, {2, 0, 3.333}, {3, 3.333, 3.333}, {4, 3.333, 0}});
  double a2 = 0, a = 0, cx = 0, cy = 0;
  EXPECT_FALSE(HITU_KAKU_ALL_MEN(2, &a2, &a, &cx, &cy));
  EXPECT_NEAR(a2, 2 * 3.33 * 3.33, 1e-9);
  EXPECT_NEAR(a, 3.33 * 3.33, 1e-9);
  HITU_END();
}

TEST(GenBHitu, ReversalOrders) {
  const struct {
    int32_t n;
    std::vector<int32_t> want;
  } cases[] = {{1, {1}},
               {2, {1, 2}},
               {3, {1, 3, 2}},
               {4, {1, 4, 3, 2}},
               {5, {1, 5, 4, 3, 2}}};
  for (const auto& c : cases) {
    HITU_STT();
    for (int32_t i = 1; i <= c.n; ++i) HITU_ADD(i, i, i * i);
    HITU_HANTAI_MAWARI();
    EXPECT_EQ(order(), c.want) << c.n;
  }
  HITU_END();
}

TEST(GenBHitu, BoxBeyondTheStartingValues) {
  // Y beyond +999999 on every vertex: the Y box keeps its starting values.
  load({{1, 0, 1000000}, {2, 10, 1000000}, {3, 10, 1000010}});
  double a2 = 0, a = 0, cx = 0, cy = 0;
  HITU_KAKU_ALL_MEN(3, &a2, &a, &cx, &cy);
  EXPECT_DOUBLE_EQ(cx, 5);
  EXPECT_DOUBLE_EQ(cy, (999999.0 + 1000010.0) / 2);  // min kept at 999999
  HITU_END();
}

TEST(GenBHitu, FullTableRefusesAndRemembers) {
  HITU_STT();
  for (int32_t i = 1; i <= kHituMax; ++i) ASSERT_TRUE(HITU_ADD(i, i, 0));
  EXPECT_FALSE(HITU_OVER());
  EXPECT_FALSE(HITU_ADD(2001, 1, 1));
  EXPECT_EQ(HITU_MAX(), 2000);
  EXPECT_TRUE(HITU_OVER());
  HITU_INIT();
  EXPECT_EQ(HITU_MAX(), 0);
  EXPECT_FALSE(HITU_OVER());
  EXPECT_EQ(HITU_ENO(1), 0);  // outside the table
  HITU_END();
  EXPECT_FALSE(HITU_ADD(1, 0, 0));  // not allocated
}

TEST(GenBHitu, BoxOfFewRecordsIsSet) {
  double box[4] = {-7, -7, -7, -7};
  HITU_STT();
  HITU_MINMAX(&box[0], &box[1], &box[2], &box[3]);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{0, 0, 0, 0}));
  HITU_ADD(1, 5, 6);
  HITU_ADD(2, 3, 9);
  HITU_MINMAX(&box[0], &box[1], &box[2], &box[3]);
  EXPECT_EQ(std::vector<double>(box, box + 4), (std::vector<double>{3, 6, 5, 9}));
  HITU_END();
}

TEST(GenBHitu, ScaleLadder) {
  EXPECT_EQ(HITU_SCALE_NEXT(250), 500);
  EXPECT_EQ(HITU_SCALE_NEXT(7500), 10000);
  EXPECT_EQ(HITU_SCALE_NEXT(50000), 100000);
  EXPECT_EQ(HITU_SCALE_NEXT(100000), 100000);
  EXPECT_EQ(HITU_SCALE_NEXT(600), 100000);
  const struct {
    double extent;  // metres, square box
    int32_t want;
  } cases[] = {
      {20, 250},       // 80 mm < 100 mm
      {25, 500},       // exactly 100 mm at 1/250 moves on
      {50, 1000},      // exactly 100 mm at 1/500
      {49.99, 500},
      {6000, 100000},  // 120 mm at 1/50000: does not fit, the last scale
      {1e6, 100000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HITU_SCALE_FIT(110, 110, 0, 0, c.extent, c.extent), c.want) << c.extent;
  // Across (Y) against the width, up (X) against the height.
  EXPECT_EQ(HITU_SCALE_FIT(110, 60, 0, 0, 20, 20), 500);
  EXPECT_EQ(HITU_SCALE_FIT(60, 110, 0, 0, 20, 5), 250);
}

}  // namespace
