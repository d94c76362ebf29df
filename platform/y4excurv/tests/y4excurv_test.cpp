#include "y4excurv/y4excurv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(Y4Excurv, EllipsePointAndLineCrossings) {
  double x, y;
  SGM_ELLIPSE_POINT(1, 2, 4, 2, kPi / 2, 0, &x, &y);  // turned a quarter: the long axis upright
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 6, 1e-12);
  int32_t n;
  double a[2], u[2];
  // the horizontal line y = 2 through the centre of the unturned ellipse
  SGM_CROSS_ELLIPSE_LINE(0, 2, 4, 2, 0, -8, 2, 8, 2, &n, a, u);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(u[0], 0.25, 1e-12);
  EXPECT_NEAR(u[1], 0.75, 1e-12);
  EXPECT_NEAR(a[0], kPi, 1e-12);
  EXPECT_NEAR(a[1], 0, 1e-12);
  SGM_CROSS_ELLIPSE_LINE(0, 0, 4, 2, 0, -8, 2, 8, 2, &n, a, u);  // tangent at the top
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(a[0], kPi / 2, 1e-6);
  SGM_CROSS_ELLIPSE_LINE(0, 0, 4, 2, 0, -8, 3, 8, 3, &n, a, u);
  EXPECT_EQ(n, 0);
  SGM_CROSS_ELLIPSE_LINE(0, 0, 0, 2, 0, -8, 0, 8, 0, &n, a, u);  // no ellipse
  EXPECT_EQ(n, 0);
}

TEST(Y4Excurv, BezierCrossingsInOrder) {
  // an S curve crossing the x axis three times
  const double p[8] = {0, -1, 1, 3, 2, -3, 3, 1};
  int32_t n;
  double t[3], u[3];
  SGM_CROSS_BEZIER_LINE(p, 0, 0, 3, 0, &n, t, u);
  ASSERT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) {
    double x, y;
    SGM_BEZIER_POINT(p, t[i], &x, &y);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_NEAR(u[i], x / 3, 1e-9);
    if (i > 0) {
      EXPECT_LT(t[i - 1], t[i]);
    }
  }
  // a crossing at the curve's own end counts; a curve on the line gives none
  const double q[8] = {0, 0, 1, 1, 2, 1, 3, 0};
  SGM_CROSS_BEZIER_LINE(q, 0, 0, 3, 0, &n, t, u);
  ASSERT_EQ(n, 2);
  EXPECT_NEAR(t[0], 0, 1e-12);
  EXPECT_NEAR(t[1], 1, 1e-12);
  const double flat[8] = {0, 0, 1, 0, 2, 0, 3, 0};
  SGM_CROSS_BEZIER_LINE(flat, 0, 0, 3, 0, &n, t, u);
  EXPECT_EQ(n, 0);
}

TEST(Y4Excurv, AngleRange) {
  struct Case {
    double a, s, e;
    bool in;
  } cases[] = {{1, 0.5, 2, true},  {3, 0.5, 2, false}, {0.1, 6, 1, true},
               {5, 6, 1, false},   {2, 2, 2, true},    {2 + 2 * kPi, 1, 3, true}};
  for (const Case& c : cases) EXPECT_EQ(SGM_ANG_IN_S_E(c.a, c.s, c.e), c.in) << c.a << " " << c.s << " " << c.e;
}

TEST(Y4Excurv, AnalysisChains) {
  int32_t count;
  double x, y;
  SGM_ANALYZE_START();
  SGM_ANALYZE_ELLIPSE(0, 0, 2, 1, 0, 0, kPi / 2, true, 4, &count);
  ASSERT_EQ(count, 5);
  ASSERT_TRUE(SGM_GET_POINT(1, &x, &y));
  EXPECT_NEAR(x, 2, 1e-12);
  ASSERT_TRUE(SGM_GET_POINT(5, &x, &y));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, 1, 1e-12);
  EXPECT_FALSE(SGM_GET_POINT(6, &x, &y));
  EXPECT_FALSE(SGM_GET_POINT(0, &x, &y));
  // clockwise from 0 to pi/2 goes the long way round, through (0, -1)
  SGM_ANALYZE_ELLIPSE(0, 0, 2, 1, 0, 0, kPi / 2, false, 3, &count);
  ASSERT_EQ(count, 4);
  ASSERT_TRUE(SGM_GET_POINT(2, &x, &y));
  EXPECT_NEAR(x, 0, 1e-12);
  EXPECT_NEAR(y, -1, 1e-12);
  const double p[8] = {0, 0, 1, 2, 3, 2, 4, 0};
  SGM_ANALYZE_BEZIER(p, 0, 1, 2, &count);
  ASSERT_EQ(count, 3);
  ASSERT_TRUE(SGM_GET_POINT(2, &x, &y));
  EXPECT_NEAR(x, 2, 1e-12);
  EXPECT_NEAR(y, 1.5, 1e-12);
  SGM_ANALYZE_END();
  EXPECT_FALSE(SGM_GET_POINT(1, &x, &y));
}

}  // namespace

// A part of a curve is the same curve: its point at s is the whole curve's
// point at t0 + (t1 - t0) s, for either order of t0 and t1.
TEST(Y4Excurv, BezierSubsetFollowsTheCurve) {
  const double c[8] = {0, 0, 2, 7, 9, -3, 10, 4};
  const double cases[][2] = {{0.2, 0.7}, {0.7, 0.2}, {0, 1}, {0, 0.5}, {0.5, 1}, {0.3, 0.3}};
  for (const auto& tt : cases) {
    double part[8];
    SGM_GET_BEZIER_SUBSET(c, tt[0], tt[1], part);
    for (double s : {0.0, 0.25, 0.5, 1.0}) {
      double x, y, X, Y;
      SGM_BEZIER_POINT(part, s, &x, &y);
      SGM_BEZIER_POINT(c, tt[0] + (tt[1] - tt[0]) * s, &X, &Y);
      EXPECT_NEAR(x, X, 1e-12) << tt[0] << ".." << tt[1] << " at " << s;
      EXPECT_NEAR(y, Y, 1e-12);
    }
  }
}

// Positions on an elliptic arc, also across angle 0 and for the whole turn.
TEST(Y4Excurv, ArcPositionsAndBack) {
  const double pi = 3.14159265358979323846;
  struct Case {
    double angle, start, end, param;
  } cases[] = {
      {pi / 2, 0, pi, 0.5},          {0, 0, 2 * pi, 0},           {pi, 0, 2 * pi, 0.5},
      {0.1, 3 * pi / 2, pi / 2, 0.5 + 0.1 / pi}, {pi, 3 * pi / 2, pi / 2, 1.5},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SGM_ANG_TO_PARAM(c.angle, c.start, c.end), c.param, 1e-12) << c.angle;
    if (c.param <= 1) {
      EXPECT_NEAR(std::remainder(SGM_PARAM_TO_ANG(c.param, c.start, c.end) - c.angle, 2 * pi), 0, 1e-12);
    }
  }
}
