// Route geometry: directions over the full circle and circle crossings.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "sima/geometry.h"

namespace {

TEST(SimaGeometry, ConstantsAreOneUnitAbove) {
  EXPECT_EQ(std::bit_cast<uint64_t>(sima::kFullCircle), 0x401921FB54442D19u);
  EXPECT_EQ(std::bit_cast<uint64_t>(sima::kHalfCircle), 0x400921FB54442D19u);
  EXPECT_EQ(std::bit_cast<uint64_t>(sima::kQuarterCircle), 0x3FF921FB54442D19u);
}

TEST(SimaGeometry, DirectionsOverTheFullCircle) {
  struct Case {
    double p, q, want;
  } cases[] = {
      {0, 0, 0},
      {0.000004, 0.000005, 0},
      {1, 0, 0},
      {0, 1, sima::kQuarterCircle},
      {-1, 0, sima::kHalfCircle},
      {0, -1, 3 * sima::kQuarterCircle},
      {1, 1, sima::kQuarterCircle / 2},
      {-1, 1, 3 * sima::kQuarterCircle / 2},
      {-1, -1, 5 * sima::kQuarterCircle / 2},
      {1, -1, 7 * sima::kQuarterCircle / 2},
  };
  for (const auto& c : cases) {
    double a = sima::ATAN0(c.p, c.q);
    EXPECT_NEAR(a, c.want, 1e-12) << c.p << "," << c.q;
    EXPECT_GE(a, 0);
    EXPECT_LE(a, sima::kFullCircle);
  }
  double full = sima::kFullCircle;
  sima::ANG_NORM(full);
  EXPECT_EQ(full, sima::kFullCircle);
  double big = 1e300;
  sima::ANG_NORM(big);  // ends, and inside the circle
  EXPECT_LE(big, sima::kFullCircle);
}

TEST(SimaGeometry, CircleCrossings) {
  int n = -1;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // concentric: never a crossing, whatever the radii
  EXPECT_FALSE(sima::CRCCROSS(0, 0, 5, 0, 0, 5, n, x1, y1, x2, y2));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(sima::CRCCROSS(0, 0, 0, 0, 0, 0, n, x1, y1, x2, y2));
  // too far apart
  EXPECT_FALSE(sima::CRCCROSS(0, 0, 1, 10, 0, 1, n, x1, y1, x2, y2));
  // touching from outside
  ASSERT_TRUE(sima::CRCCROSS(0, 0, 5, 10, 0, 5, n, x1, y1, x2, y2));
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(x1, 5);
  EXPECT_DOUBLE_EQ(y1, 0);
  // touching inside: r1 + d = r2 gives none, r2 + d = r1 gives one
  EXPECT_FALSE(sima::CRCCROSS(0, 0, 3, 2, 0, 5, n, x1, y1, x2, y2));
  ASSERT_TRUE(sima::CRCCROSS(0, 0, 5, 2, 0, 3, n, x1, y1, x2, y2));
  EXPECT_EQ(n, 1);
  EXPECT_DOUBLE_EQ(x1, 5);
  // two crossings, mirrored about the line of centres
  ASSERT_TRUE(sima::CRCCROSS(0, 0, 5, 6, 0, 5, n, x1, y1, x2, y2));
  EXPECT_EQ(n, 2);
  EXPECT_DOUBLE_EQ(x1, 3);
  EXPECT_DOUBLE_EQ(y1, 4);
  EXPECT_DOUBLE_EQ(x2, 3);
  EXPECT_DOUBLE_EQ(y2, -4);
}

}  // namespace
