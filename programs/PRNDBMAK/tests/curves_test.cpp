#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "curves.h"

using namespace prndb;

TEST(Curves, ContoursFollowTheirItemsAndStayBounded) {
  std::vector<Pt> pts;
  // A straight contour with tangents along it: points on the line.
  std::vector<ContourItem> items = {{{0, 0}, 0, 10, 10}, {{10, 0}, 0, 10, 10}};
  ASSERT_EQ(contour_points(items, &pts), 0);
  ASSERT_EQ(pts.size(), 31u);  // the start, then 3 x 10 steps
  for (const Pt& p : pts) EXPECT_NEAR(p.y, 0, 1e-12);
  EXPECT_NEAR(pts.back().x, 10, 1e-12);
  // Items at one place: every point is skipped but the start.
  items = {{{1, 1}, 0, 0, 0}, {{1, 1}, 1, 0, 0}};
  ASSERT_EQ(contour_points(items, &pts), 0);
  EXPECT_EQ(pts.size(), 1u);
  // More than the curve list holds is refused.
  items = {{{0, 0}, 0, 1, 1}, {{5000, 0}, 0, 1, 1}};
  EXPECT_EQ(contour_points(items, &pts), kCurveTooLong);
  EXPECT_LE(pts.size(), kCurvePoints);
}

TEST(Curves, ClothoidsFitTheirChord) {
  std::vector<Pt> pts;
  // From the straight (infinite radius) to radius 50 with A = 50: 50 long.
  ASSERT_EQ(clothoid_points(50, 0, 50, {100, 100}, {140, 110}, &pts), 0);
  ASSERT_EQ(pts.size(), 51u);
  EXPECT_NEAR(pts.front().x, 100, 1e-9);
  EXPECT_NEAR(pts.back().x, 140, 1e-9);
  EXPECT_NEAR(pts.back().y, 110, 1e-9);
  // Steps of about one unit along the curve.
  double d = std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
  EXPECT_GT(d, 0.5);
  EXPECT_LT(d, 1.5);
  EXPECT_EQ(clothoid_points(1000, 0.001, 1000, {0, 0}, {1, 0}, &pts), kCurveTooLong);
}

TEST(Curves, ArcWalkStopsWhenAsked) {
  std::vector<Pt> got;
  auto first = [&](Pt p) {
    got.push_back(p);
    return false;
  };
  // Quarter of the unit circle, counter-clockwise from (1, 0).
  ASSERT_EQ(arc_walk({1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, {1, 0}, 0.1, first), 0);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].x, std::cos(0.1), 1e-9);
  EXPECT_NEAR(got[0].y, std::sin(0.1), 1e-9);
  got.clear();
  ASSERT_EQ(arc_walk({0, 0}, {1, 1}, {2, 2}, {0, 0}, 0.1, first), 0);  // collinear
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].x, 2);
  EXPECT_EQ(arc_walk({1, 0}, {0, 1}, {-1, 0}, {1, 0}, 0, first), -9495);
}
