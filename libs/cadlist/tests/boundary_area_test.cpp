// Polygon areas against an independent shoelace sum, and the joining of
// open boundary pieces into rings.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cadlist/boundary_area.h"

namespace cadlist {
namespace {

double shoelace(const std::vector<XY>& p) {
  long double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const XY& a = p[i];
    const XY& b = p[(i + 1) % p.size()];
    s += (long double)a.x * b.y - (long double)b.x * a.y;
  }
  return double(std::fabs(s) / 2);
}

BoundaryPiece piece(std::vector<std::pair<int32_t, XY>> pts) {
  BoundaryPiece p;
  p.first = pts.front().first;
  p.last = pts.back().first;
  for (auto& [n, xy] : pts) p.points.push_back(xy);
  return p;
}

TEST(KakuAllMen, UnitSquareAndShoelace) {
  EXPECT_DOUBLE_EQ(KAKU_ALL_MEN({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 2), 100.0);
  const std::vector<XY> field = {{-5123.456, 31234.125}, {-5100.004, 31240.5},
                                 {-5098.25, 31260.75}, {-5130.5, 31255.125}};
  EXPECT_NEAR(KAKU_ALL_MEN(field, 3), shoelace(field), 0.0005);
  // Rounded to the list's decimals, half up.
  EXPECT_DOUBLE_EQ(KAKU_ALL_MEN({{0, 0}, {1.5, 0}, {0, 1.003}}, 2), 0.75);
  EXPECT_DOUBLE_EQ(KAKU_ALL_MEN({{0, 0}, {1, 0}}, 2), 0.0);
}

// A: 1 -> 2 -> 3, B: 3 -> 4 -> 1 (and B stored 1 -> 4 -> 3): one ring of
// four points whose area is the shoelace sum of the square.
TEST(JoinRings, TwoPiecesForwardAndReversed) {
  const XY p1{0, 0}, p2{20, 0}, p3{20, 15}, p4{0, 15};
  const BoundaryPiece a = piece({{1, p1}, {2, p2}, {3, p3}});
  for (const BoundaryPiece& b : {piece({{3, p3}, {4, p4}, {1, p1}}),
                                 piece({{1, p1}, {4, p4}, {3, p3}})}) {
    const auto rings = JOIN_RINGS({a, b});
    ASSERT_EQ(rings.size(), 1u);
    ASSERT_EQ(rings[0].points.size(), 4u);
    EXPECT_FALSE(rings[0].too_many);
    EXPECT_DOUBLE_EQ(KAKU_ALL_MEN(rings[0].points, 3), shoelace({p1, p2, p3, p4}));
    EXPECT_DOUBLE_EQ(KAKU_ALL_MEN(rings[0].points, 3), 300.0);
  }
}

// Three pieces where only two close a ring: the third gives nothing; a
// single piece gives no ring.
TEST(JoinRings, LeftOverPiecesGiveNothing) {
  const XY p1{0, 0}, p2{10, 0}, p3{10, 10}, p4{0, 10};
  const auto rings = JOIN_RINGS({piece({{1, p1}, {2, p2}, {3, p3}}),
                                 piece({{7, {50, 50}}, {8, {60, 60}}}),
                                 piece({{3, p3}, {4, p4}, {1, p1}})});
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_DOUBLE_EQ(KAKU_ALL_MEN(rings[0].points, 2), 100.0);
  EXPECT_TRUE(JOIN_RINGS({piece({{1, p1}, {2, p2}, {3, p3}, {1, p1}})}).empty());
}

// A ring of 4000 distinct points is traced; one of 4001 is refused.
TEST(JoinRings, FourThousandPointsAndOneMore) {
  for (int distinct : {4000, 4001}) {
    // Two pieces around a circle: points 1..h and h..distinct, 1.
    const int h = distinct / 2;
    std::vector<std::pair<int32_t, XY>> a, b;
    auto at = [&](int i) {
      const double t = 2 * M_PI * (i - 1) / distinct;
      return XY{100 * std::cos(t), 100 * std::sin(t)};
    };
    for (int i = 1; i <= h; ++i) a.push_back({i, at(i)});
    for (int i = h; i <= distinct; ++i) b.push_back({i, at(i)});
    b.push_back({1, at(1)});
    const auto rings = JOIN_RINGS({piece(a), piece(b)});
    ASSERT_EQ(rings.size(), 1u);
    if (distinct == 4000) {
      EXPECT_FALSE(rings[0].too_many);
      EXPECT_EQ(rings[0].points.size(), 4000u);
    } else {
      EXPECT_TRUE(rings[0].too_many);
    }
  }
  EXPECT_EQ(ring_limit_message(12001), "地区(12001) 外周点が 4000 点を越えました");
}

}  // namespace
}  // namespace cadlist
