// The scale of the parcel figure.
#include <gtest/gtest.h>

#include "subprcw.h"

namespace {

using cashfig1::scale_for;
using cashfig1::SCALE_NEXT;

TEST(Scale, Series) {
  const int32_t series[] = {250,   500,   1000,  2500,  5000,  7500,  10000,
                            12500, 15000, 17500, 20000, 30000, 50000, 100000};
  for (size_t i = 0; i + 1 < std::size(series); ++i)
    EXPECT_EQ(SCALE_NEXT(series[i]), series[i + 1]) << series[i];
  EXPECT_EQ(SCALE_NEXT(100000), 100000);
  EXPECT_EQ(SCALE_NEXT(777), 100000);
}

TEST(Scale, Search) {
  struct Case {
    double dx, dy, w, h;
    int32_t scale;
  } cases[] = {
      // 40 m across and 30 m up in a 150 x 100 mm field (140 x 90 usable):
      // 1:250 needs 160 x 120, 1:500 80 x 60.
      {30, 40, 140, 90, 500},
      // A need equal to the width does not fit: 35 m at 1:250 is 140 mm.
      {10, 35, 140, 90, 500},
      {10, 34.99, 140, 90, 250},
      // Up too: 22.5 m at 1:250 is 90 mm.
      {22.5, 10, 140, 90, 500},
      // Never beyond 100000, fitting or not.
      {100000, 100000, 140, 90, 100000},
      {0, 0, 140, 90, 250},
  };
  for (const auto& c : cases) EXPECT_EQ(scale_for(c.dx, c.dy, c.w, c.h), c.scale) << c.dy;
}

}  // namespace

#include "men_memo.h"

namespace {

TEST(PointMemo, KeepsTheFirst2001PointsAndTheirBox) {
  cashfig1::MEN_MEMO_FINI();
  for (int i = 0; i < 2005; ++i) {
    COD_REC r{};
    r.x = i < 2001 ? 100 + i % 7 : 1e6;  // points past 2001 are not kept
    r.y = 50 - i % 5;
    cashfig1::MEMO_SET(i + 1, r);
  }
  EXPECT_EQ(cashfig1::MEN_MEMO_MAX(), 2001);
  COD_REC lo{}, hi{};
  cashfig1::MEN_MEMO_MAXMIN(&lo, &hi);
  EXPECT_EQ(lo.x, 100);
  EXPECT_EQ(hi.x, 106);
  EXPECT_EQ(lo.y, 46);
  EXPECT_EQ(hi.y, 50);
  cashfig1::MEN_MEMO_FINI();
  EXPECT_EQ(cashfig1::MEN_MEMO_MAX(), 0);
}

}  // namespace
