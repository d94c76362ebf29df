// Route stations after the adjustment: the direction closure over the
// angles, the position closure over the sides, in fixed mode and rounded
// by the calculation conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "netfixture.h"
#include "y4appkit/survey.h"

namespace {

using netfix::Network;
using netfix::Pt;
using trnet::g;

Network disturbed() {
  Network net;
  net.nodes = {{{0.0, 0.0}, {-500.0, 300.0}, true},
               {{200.0, 2000.0}, {-300.0, 2400.0}, true},
               {{800.0, 600.0}, {1300.0, 400.0}, false},
               {{900.0, 1500.0}, {1400.0, 1700.0}, false}};
  net.routes = {{0, 2, netfix::legs({0, 0}, {800, 600}, 4, 0.05)},
                {1, 3, netfix::legs({200, 2000}, {900, 1500}, 3, -0.08)},
                {2, 3, netfix::legs({800, 600}, {900, 1500}, 9, 0.04)},
                {1, 2, netfix::legs({200, 2000}, {800, 600}, 6, 0.03)}};
  net.angle_noise = {7, -12, 9, 4};
  net.side_noise = {0.011, -0.007, 0.013, -0.004};
  return net;
}

void adjust(const Network& net) {
  net.load();
  std::vector<double> rhs(trnet::kMaxParams), mat(trnet::kPackedSize);
  trnet::adjust_components(rhs.data(), mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());
}

double adjusted(int32_t point, int k) { return g.pt[point].appr[k] + g.pt[point].corr[k]; }

double round_to(double v, int32_t digits) {
  MAR_RTNA(digits, 1, &v, 1);
  return v;
}

void conditions(int32_t coord_digits) {
  g.cond_mode = 1;  // condition mode, selector not 2: rounded computation
  g.mode_sel = 1;
  g.coord_digits = coord_digits;
  g.coord_method = 1;
  g.angle_digits = 0;
  g.angle_method = 1;
  g.dist_digits = 3;
  g.dist_method = 1;
}

TEST(RouteStations, RoundedCorrectionsAddUpToTheClosures) {
  for (int32_t digits : {3, 0}) {
    SCOPED_TRACE(digits);
    const Network net = disturbed();
    adjust(net);
    conditions(digits);
    ASSERT_FALSE(trnet::FUDOU_SYORI());
    for (int32_t r = 1; r <= g.R; ++r) {
      SCOPED_TRACE(r);
      const trnet::NET_ROUTE& rt = g.rt[r];
      double V = rt.v[0];
      ANG_MAR(0, 1, &V);
      const double closure = std::round(V * survcalc::kRhoSeconds);
      trnet::StationResults res;
      trnet::StationCorrs corr;
      trnet::CLCROOT(r, netfix::stations()[size_t(r - 1)].data(), res, corr);
      const int32_t m = rt.m;

      // Angles: the stored corrections sum to the closure, differ by at
      // most one second, and the last direction is the end's.
      double sum = 0, lo = 1e9, hi = -1e9;
      for (int32_t i = 3; i <= m; ++i) {
        sum += corr[i].ang;
        lo = std::min(lo, corr[i].ang);
        hi = std::max(hi, corr[i].ang);
      }
      EXPECT_EQ(sum, closure);
      EXPECT_LE(hi - lo, 1.0);
      if (r == 3) {
        EXPECT_NE(closure, 0.0);  // a route with a real closure
      }

      // Coordinates: the last station lands on the adjusted end point after
      // rounding; the corrections sum to the rounded misclosure.
      const double f = std::pow(10.0, digits);
      EXPECT_NEAR(res[m - 1].x, round_to(adjusted(rt.end, 1), digits), 1e-9);
      EXPECT_NEAR(res[m - 1].y, round_to(adjusted(rt.end, 2), digits), 1e-9);
      EXPECT_EQ(res[m].x, res[m - 1].x);  // the end reference: a side of 0
      double cx = 0, cy = 0;
      for (int32_t i = 3; i <= m; ++i) {
        cx += corr[i].x;
        cy += corr[i].y;
        EXPECT_EQ(res[i].x, round_to(res[i].x, digits));
      }
      EXPECT_EQ(cx, std::round(rt.v[1] * f));
      EXPECT_EQ(cy, std::round(rt.v[2] * f));
      EXPECT_EQ(rt.v[1], round_to(rt.v[1], digits));

      // Sides from the coordinates.
      for (int32_t i = 3; i < m; ++i)
        EXPECT_NEAR(res[i].side, std::hypot(res[i].x - res[i - 1].x, res[i].y - res[i - 1].y),
                    1e-9);
      EXPECT_EQ(res[2].x, round_to(adjusted(rt.start, 1), digits));
    }
  }
}

TEST(RouteStations, FixedModeClosesExactly) {
  const Network net = disturbed();
  adjust(net);
  ASSERT_TRUE(trnet::FUDOU_SYORI());
  for (int32_t r = 1; r <= g.R; ++r) {
    SCOPED_TRACE(r);
    const trnet::NET_ROUTE& rt = g.rt[r];
    trnet::StationResults res;
    trnet::StationCorrs corr;
    // The sides of fixed mode are reduced to the ellipsoid: only the
    // directions and coordinates are looked at here.
    trnet::CALANG(r, netfix::stations()[size_t(r - 1)].data(), res, corr);
    trnet::CALXY(r, netfix::stations()[size_t(r - 1)].data(), res, corr);
    const int32_t m = rt.m;
    EXPECT_NEAR(res[m - 1].x, adjusted(rt.end, 1), 1e-9);
    EXPECT_NEAR(res[m - 1].y, adjusted(rt.end, 2), 1e-9);
    const double d = res[m].dir - adjusted(rt.end, 0);
    EXPECT_NEAR(std::remainder(d, survcalc::kTwoPi), 0.0, 1e-12);
    EXPECT_NEAR(res[2].dir, netfix::norm(adjusted(rt.start, 0)), 1e-15);
  }
}

TEST(RouteStations, SingleClosedRouteUsesOneStationLess) {
  const Network net = disturbed();
  adjust(net);
  conditions(3);
  g.closed_single = 1;
  g.rt[1].v[0] = 5.0 / survcalc::kRhoSeconds;
  trnet::StationResults res;
  trnet::StationCorrs corr;
  trnet::CLCROOT(1, netfix::stations()[0].data(), res, corr);
  const int32_t m = g.rt[1].m;
  EXPECT_EQ(trnet::station_count(1), m - 1);
  EXPECT_EQ(g.rt[1].v[0], 0.0);
  for (int32_t i = 3; i <= m; ++i) EXPECT_EQ(corr[i].ang, 0.0) << i;
  EXPECT_EQ(res[m].x, 0.0);  // station m is not computed
  EXPECT_NE(res[m - 1].x, 0.0);
}

}  // namespace
