// The text line of a placed leader: the turn of texts whose last segment
// points left, the lengthened segment of leader kinds 3 and 4, the marker
// leader, and the place of each text.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "svtxedit.h"

namespace {

constexpr double kPi = std::numbers::pi;

DRAG_POINTS leader(std::initializer_list<std::pair<double, double>> pts) {
  DRAG_POINTS p{};
  for (auto [x, y] : pts) {
    p.xy[p.count][0] = x;
    p.xy[p.count][1] = y;
    ++p.count;
  }
  return p;
}

struct Out {
  double x, y, a;
};

Out place(DRAG_POINTS& p, int32_t kind, int32_t ten, int32_t rolling, bool marker = false, int16_t tk = 7) {
  Out o{};
  GET_DRAGOUT_STR_START_POINT(&p, kind, 6.0, 2.0, ten, rolling, marker, tk, &o.x, &o.y, &o.a);
  return o;
}

TEST(SvtxPlacement, OnePointStartsThereAtAngleZero) {
  DRAG_POINTS p = leader({{3, 4}});
  const Out o = place(p, 1, 0, 0);
  EXPECT_DOUBLE_EQ(o.x, 3);
  EXPECT_DOUBLE_EQ(o.y, 4);
  EXPECT_DOUBLE_EQ(o.a, 0);
}

// A last segment to the right: the text starts 0.3 beyond the end. To the
// left: turned by 180 degrees and placed on the far side of the end, so
// that it ends 0.3 beyond it and reads from left to right.
TEST(SvtxPlacement, ALeftPointingLeaderTurnsTheText) {
  DRAG_POINTS right = leader({{0, 0}, {10, 0}});
  Out o = place(right, 1, 0, 0);
  EXPECT_NEAR(o.a, 0, 1e-12);
  EXPECT_NEAR(o.x, 10.3, 1e-12);

  DRAG_POINTS left = leader({{0, 0}, {-10, 0}});
  o = place(left, 1, 0, 0);
  EXPECT_NEAR(o.a, 0, 1e-12);  // pi turned by pi
  EXPECT_NEAR(o.x, -16.3, 1e-12);
  EXPECT_NEAR(o.y, 0, 1e-12);
  double rec[4];
  double x = o.x, y = o.y;
  SYMB_COORD(&x, &y, 6.0, o.a, 0.0, rec);
  EXPECT_NEAR(rec[2], -10.3, 1e-12);  // the text ends 0.3 before the leader end

  // Point mode 1: the rolling mode alone turns the text.
  DRAG_POINTS roll = leader({{0, 0}, {-10, 0}});
  EXPECT_NEAR(place(roll, 1, 1, 0).a, kPi, 1e-12);
  DRAG_POINTS roll2 = leader({{0, 0}, {10, 0}});
  EXPECT_NEAR(place(roll2, 1, 1, 1).a, kPi, 1e-12);
}

// Kind 3 lengthens the last segment to the text length plus half the
// height always, kind 4 only when it is shorter; two-point leaders are
// placed as kind 2.
TEST(SvtxPlacement, KindsThreeAndFourRunUnderTheText) {
  DRAG_POINTS k3 = leader({{0, 0}, {0, 5}, {20, 5}});
  Out o = place(k3, 3, 0, 0);
  EXPECT_NEAR(k3.xy[2][0], 7.0, 1e-12);
  EXPECT_NEAR(o.x, 0.5, 1e-12);
  EXPECT_NEAR(o.y, 5, 1e-12);
  DRAG_POINTS k4 = leader({{0, 0}, {0, 5}, {20, 5}});
  place(k4, 4, 0, 0);
  EXPECT_NEAR(k4.xy[2][0], 20.0, 1e-12);
  DRAG_POINTS k4s = leader({{0, 0}, {0, 5}, {2, 5}});
  place(k4s, 4, 0, 0);
  EXPECT_NEAR(k4s.xy[2][0], 7.0, 1e-12);
  DRAG_POINTS two = leader({{0, 5}, {2, 5}});
  o = place(two, 3, 0, 0);
  EXPECT_NEAR(two.xy[1][0], 2.0, 1e-12);
  EXPECT_NEAR(o.x, 2.3, 1e-12);
}

TEST(SvtxPlacement, TheMarkerLeader) {
  DRAG_POINTS p = leader({{0, 0}, {-10, 0}});
  place(p, 5, 0, 0, true, 7);  // a turned string swaps points 1 and 2
  EXPECT_DOUBLE_EQ(p.xy[0][0], -10);
  EXPECT_DOUBLE_EQ(p.xy[1][0], 0);
  DRAG_POINTS c = leader({{1, 2}, {10, 0}});
  const Out o = place(c, 5, 0, 0, true, 8);
  EXPECT_DOUBLE_EQ(o.x, 1);
  EXPECT_DOUBLE_EQ(o.y, 2);
}

TEST(SvtxPlacement, EachTextOffTheLineAndTheNextAfterIt) {
  double x = 0, y = 0, rec[4];
  SYMB_COORD(&x, &y, 4.0, kPi / 2, 0.5, rec);
  EXPECT_NEAR(rec[0], -0.5, 1e-12);
  EXPECT_NEAR(rec[1], 0, 1e-12);
  EXPECT_NEAR(rec[3], 4.0, 1e-12);
  EXPECT_NEAR(y, 4.3, 1e-12);
  x = y = 0;
  CSYMB_COORD(&x, &y, 4.0, 0, 2.0, rec);
  EXPECT_NEAR(rec[1], 1.0, 1e-12);
}

}  // namespace
