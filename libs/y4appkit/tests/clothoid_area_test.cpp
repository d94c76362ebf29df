// Clothoid coordinates and offset points; parcel area by the coordinate
// method.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

TEST(Clothoid, SeriesAndLocalPoints) {
  double x, y, tau;
  CLOTHOID_CALC_TA(0.5, 1.0, x, y);
  EXPECT_NEAR(x / 1.0, 0.975288, 1e-6);  // L = A * sqrt(2 tau) = 1
  EXPECT_NEAR(y / 1.0, 0.163714, 1e-6);
  CLOTHOID_CALC_TA(0.0, 100.0, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);

  CLOTHOID_CALC_L(100, 1, 0, x, y, tau);  // straight start
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(tau, 0);
  CLOTHOID_CALC_L(100, 1, 100, x, y, tau);
  EXPECT_NEAR(tau, 0.5, 1e-15);
  EXPECT_NEAR(x, 97.5288, 1e-4);
  double mx, my, mtau;
  CLOTHOID_CALC_L(-100, 1, 100, mx, my, mtau);  // mirrored about the diagonal
  EXPECT_EQ(mx, y);
  EXPECT_EQ(my, x);
  EXPECT_NEAR(mtau, kHalfPi - 0.5, 1e-15);
  CLOTHOID_CALC_L(100, -1, 100, mx, my, mtau);
  EXPECT_EQ(mx, -x);
  EXPECT_EQ(my, -y);
  EXPECT_EQ(mtau, -tau);

  EXPECT_EQ(INCLUDED_ANGLE(0, 0, 0.000001, 0, 1, 0), 0.0);  // a chord in the dead zone
  EXPECT_NEAR(INCLUDED_ANGLE(0, 0, 1, 0, 0, -1), kThreeHalfPi, 1e-15);
}

TEST(Clothoid, OffsetPointsFollowTheElement) {
  // A = 100 from a straight (R1 = 0) to R2 = 200: L2 = 50, tau2 = 0.125.
  double lx, ly, t2;
  CLOTHOID_CALC_L(100, 1, 50, lx, ly, t2);
  double sx, sy, ex, ey;
  CLOTHOID_CALC(100, 0, 0, 0, 2, lx, ly, 200, 3, &sx, &sy, &ex, &ey);
  EXPECT_NEAR(sx, 0, 1e-9);
  EXPECT_NEAR(sy, 2, 1e-9);
  EXPECT_NEAR(ex, lx - std::sin(0.125) * 3, 1e-9);
  EXPECT_NEAR(ey, ly + std::cos(0.125) * 3, 1e-9);

  // the same element turned a quarter round about a start at (1000, 500)
  double rsx, rsy, rex, rey;
  CLOTHOID_CALC(100, 1000, 500, 0, 2, 1000 - ly, 500 + lx, 200, 3, &rsx, &rsy, &rex, &rey);
  EXPECT_NEAR(rsx, 1000 - sy, 1e-9);
  EXPECT_NEAR(rsy, 500 + sx, 1e-9);
  EXPECT_NEAR(rex, 1000 - ey, 1e-9);
  EXPECT_NEAR(rey, 500 + ex, 1e-9);

  // degenerate elements give finite points or leave the outputs alone
  CLOTHOID_CALC(0, 0, 0, 50, 1, 10, 0, 80, 1, &sx, &sy, &ex, &ey);
  EXPECT_TRUE(std::isfinite(sx) && std::isfinite(ey));
  sx = sy = ex = ey = 42;
  CLOTHOID_CALC(1e8, 0, 0, 0.0001, 1, 10, 0, 0.0002, 1, &sx, &sy, &ex, &ey);
  EXPECT_TRUE(std::isfinite(sx) && std::isfinite(sy) && std::isfinite(ex) && std::isfinite(ey));
}

namespace {

struct Area {
  int32_t result;
  double area, dbl, tsubo;
  int32_t count;
};

Area area_of(const AreaCond& c, const std::vector<double>& xs, const std::vector<double>& ys) {
  Area a{};
  a.result = TOCHI_MENSEKI2(c, xs.data(), ys.data(), static_cast<int32_t>(xs.size()), a.area,
                            a.dbl, a.tsubo, a.count);
  return a;
}

}  // namespace

TEST(ParcelArea, UnitSquareInEitherOrientation) {
  const AreaCond c{3, 1, 4, 6, 6};
  for (bool reversed : {false, true}) {
    std::vector<double> xs{0, 0, 1, 1}, ys{0, 1, 1, 0};
    if (reversed) {
      std::reverse(xs.begin(), xs.end());
      std::reverse(ys.begin(), ys.end());
    }
    const Area a = area_of(c, xs, ys);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.dbl, 2.0);
    EXPECT_EQ(a.area, 1.0);
    EXPECT_EQ(a.tsubo, 0.3025);
    EXPECT_EQ(a.count, 5);
  }
}

TEST(ParcelArea, RoundingAndTruncation) {
  // coordinates rounded to 3 decimals before the sum
  Area a = area_of({3, 1, 2, 2, 2}, {0, 10.0004, 0}, {0, 0, 10});
  EXPECT_EQ(a.dbl, 100.0);
  EXPECT_EQ(a.area, 50.0);
  EXPECT_EQ(a.tsubo, 15.12);  // 15.125 truncated
  // the area conditions truncate: 2 x 1.2345 x 1 = 2.469
  a = area_of({4, 1, 1, 1, 2}, {0, 1.2345, 1.2345, 0}, {0, 0, 1, 1});
  EXPECT_EQ(a.dbl, 2.46);
  EXPECT_EQ(a.area, 1.2);
  EXPECT_DOUBLE_EQ(a.tsubo, 0.3);
}

TEST(ParcelArea, LargeCoordinatesKeepAllDigits) {
  // A parcel near X 100,000 with millimetre coordinates: twice its area is
  // exactly 12290.071973 square metres, a digit that a plain double sum of
  // the coordinate products loses.
  const AreaCond c{3, 1, 6, 6, 6};
  const Area a = area_of(c, {99876.123, 99950.781, 99962.345, 99901.004, 99868.250},
                         {-35123.456, -35110.002, -35051.917, -35030.555, -35077.333});
  EXPECT_EQ(a.result, 0);
  EXPECT_NEAR(a.dbl, 12290.071973, 1e-9);
  EXPECT_NEAR(a.area, 6145.035986, 1e-9);  // 6145.0359865 truncated
  EXPECT_EQ(a.count, 6);
}

TEST(ParcelArea, VertexTableLimit) {
  const AreaCond c{3, 1, 2, 2, 2};
  std::vector<double> xs, ys;
  for (int i = 0; i < kMaxFaceVertices; ++i) {  // a regular polygon of 2000 vertices
    const double t = 2 * M_PI * i / kMaxFaceVertices;
    xs.push_back(100 * std::cos(t));
    ys.push_back(100 * std::sin(t));
  }
  Area a = area_of(c, xs, ys);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.count, kMaxFaceVertices + 1);
  EXPECT_NEAR(a.area, M_PI * 1e4, 1.0);
  xs.push_back(0);
  ys.push_back(0);
  a = area_of(c, xs, ys);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.area, 0);
  EXPECT_EQ(a.dbl, 0);
  EXPECT_EQ(a.count, 0);
}

TEST(ParcelArea, IntegerAndFractionSplit) {
  double w, f;
  INTG(-2.75, w, f);
  EXPECT_EQ(w, -2);
  EXPECT_EQ(f, -0.75);
  INTG(3.5, w, f);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(f, 0.5);
}
