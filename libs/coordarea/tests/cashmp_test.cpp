// The sheet-output editions' page plan and direction form.
#include <gtest/gtest.h>

#include <numbers>

#include "coordarea/cashmp.h"

namespace {

using namespace coordarea::cashmp;

TEST(Cashmp, PagePlan) {
  const struct {
    int32_t rows, per_page;
    bool last;
    int32_t headers, padding;
  } cases[] = {
      {23, 20, false, 2, 17},  // two pages, the second padded
      {23, 20, true, 2, 0},    // the last parcel is not padded
      {40, 20, false, 2, 0},   // a multiple of the page
      {20, 20, false, 1, 0},
      {1, 20, false, 1, 19},
      {0, 20, false, 0, 0},
      {5, 0, false, 0, 0},     // no rows per page: nothing (refused by the caller)
  };
  for (const auto& c : cases) {
    const PagePlan p = PAGE_PLAN(c.rows, c.per_page, c.last);
    EXPECT_EQ(p.headers, c.headers) << c.rows << "/" << c.per_page;
    EXPECT_EQ(p.padding, c.padding) << c.rows << "/" << c.per_page;
  }
}

TEST(Cashmp, PackedDirection) {
  const double deg = 123 + 45 / 60.0 + 6.7 / 3600;
  EXPECT_NEAR(PACKED_DIRECTION(deg * std::numbers::pi / 180), 123.45067, 1e-9);
  EXPECT_NEAR(PACKED_DIRECTION(std::numbers::pi / 2), 90.0, 1e-9);
  EXPECT_NEAR(PACKED_DIRECTION(0), 0.0, 1e-12);
}

}  // namespace
