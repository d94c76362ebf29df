#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry.h"

using namespace prndb;

namespace {
double len(const std::vector<Pt>& r) {
  double s = 0;
  for (size_t i = 1; i < r.size(); ++i) s += std::hypot(r[i].x - r[i - 1].x, r[i].y - r[i - 1].y);
  return s;
}
}  // namespace

TEST(Geometry, TransformsComposeInPlacementOrder) {
  Transform inner = Transform::placement(10, 0, kPi / 2, 2, 2);
  Transform outer = Transform::placement(100, 50, kPi, 1, 1);
  Transform both = inner.then(outer);  // inner placement inside the outer
  Pt p = both.point({1, 0});
  // (1,0) -> scale 2 -> (2,0) -> turn 90 -> (0,2) -> +10 -> (10,2);
  // then turn 180 -> (-10,-2) -> +(100,50) -> (90,48).
  EXPECT_NEAR(p.x, 90, 1e-9);
  EXPECT_NEAR(p.y, 48, 1e-9);
  EXPECT_NEAR(both.length(3), 6, 1e-9);
  EXPECT_NEAR(normalise(both.angle(0.25)), normalise(0.25 + kPi / 2 + kPi), 1e-9);
  Transform flat = Transform::identity();
  flat.m[3][3] = 0;  // w = 0: the point lands at the origin
  Pt z = flat.point({5, 5});
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
}

TEST(Geometry, CirclesAndEllipses) {
  std::vector<Pt> pts;
  // Radius 2, step 1.0: 18 steps of 20 degrees, the end repeating the start.
  ASSERT_EQ(ellipse_points({5, 5}, 2, 2, 0, 0, 0, true, true, 1.0, &pts), 0);
  ASSERT_EQ(pts.size(), 20u);
  EXPECT_NEAR(pts[1].x, 5 + 2 * std::cos(kPi / 9), 1e-12);
  EXPECT_NEAR(pts.back().x, pts.front().x, 1e-12);
  // Radius 10: 62 steps of about 1 along a full turn.
  ASSERT_EQ(ellipse_points({0, 0}, 10, 10, 0, 0, 0, true, true, 1.0, &pts), 0);
  EXPECT_EQ(pts.size(), 62u + 2);
  // A clockwise quarter from 90 to 0 degrees ends on the x axis.
  ASSERT_EQ(ellipse_points({0, 0}, 3, 1, kPi / 2, 0, 0, false, false, 1.0, &pts), 0);
  EXPECT_NEAR(pts.back().x, 3, 1e-12);
  EXPECT_NEAR(pts[1].y, std::sin(kPi / 2 - kPi / 36), 1e-12);
  EXPECT_EQ(ellipse_points({0, 0}, 3, 1, 0, 1, 0, true, false, 0, &pts), -9495);
  EXPECT_EQ(ellipse_points({0, 0}, 0, 0, 0, 1, 0, true, false, 1, &pts), 0);
  EXPECT_TRUE(pts.empty());

  Pt c;
  double r;
  circle3({0, 0}, {1, 1}, {2, 0}, &c, &r);
  EXPECT_NEAR(c.x, 1, 1e-12);
  EXPECT_NEAR(r, 1, 1e-12);
  circle3({0, 0}, {1, 1}, {2, 2}, &c, &r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(turn({0, 0}, {1, 0}, {1, 1}), 1);
  EXPECT_EQ(direction(0, -1), 3 * kPi / 2);
  EXPECT_EQ(direction_pm(0, -1), -kPi / 2);
}

TEST(Geometry, BezierPoints) {
  std::vector<Pt> pts;
  // All four points equal: the start, t = 1, and the end again.
  ASSERT_EQ(bezier_points({{1, 1}, {1, 1}, {1, 1}, {1, 1}}, &pts), 0);
  EXPECT_EQ(pts.size(), 3u);
  ASSERT_EQ(bezier_points({{0, 0}, {0, 3}, {4, 3}, {4, 0}}, &pts), 0);
  EXPECT_EQ(pts.size(), 1u + 11 + 1);  // 3 + 4 + 3 + 1 steps
  EXPECT_NEAR(pts[11].x, 4, 1e-12);
  EXPECT_EQ(bezier_points({{0, 0}, {1, 1}}, &pts), 5);
  // Segments each below the bound but together past 10^7 points.
  std::vector<Pt> far{{0, 0}};
  for (int s = 0; s < 4; ++s) far.insert(far.end(), {{3e6, 0}, {3e6, 1}, {0, 0}});
  EXPECT_EQ(bezier_points(far, &pts), 5);
  EXPECT_TRUE(pts.empty());
}

TEST(Geometry, DashRunsAreCentred) {
  std::vector<double> lengths;
  auto collect = [&](const std::vector<Pt>& r) { lengths.push_back(len(r)); };
  ASSERT_EQ(dash_runs({{0, 0}, {10, 0}}, {2, 1}, collect), 0);
  ASSERT_EQ(lengths.size(), 4u);
  EXPECT_NEAR(lengths[0], 1.5, 1e-12);
  EXPECT_NEAR(lengths[1], 2, 1e-12);
  EXPECT_NEAR(lengths[2], 2, 1e-12);
  EXPECT_NEAR(lengths[3], 1.5, 1e-12);

  // A dash carried round a corner keeps its length.
  lengths.clear();
  ASSERT_EQ(dash_runs({{0, 0}, {3, 0}, {3, 3}}, {2, 1}, collect), 0);
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_NEAR(lengths[0], 1, 1e-12);
  EXPECT_NEAR(lengths[1], 2, 1e-12);  // from (2, 0) round the corner to (3, 1)
  EXPECT_NEAR(lengths[2], 1, 1e-12);

  // Gaps of 0 leave the line whole; one point is an error.
  lengths.clear();
  ASSERT_EQ(dash_runs({{0, 0}, {10, 0}}, {2, 0}, collect), 0);
  ASSERT_EQ(lengths.size(), 1u);
  EXPECT_NEAR(lengths[0], 10, 1e-12);
  EXPECT_EQ(dash_runs({{0, 0}}, {2, 1}, collect), -9776);
}
