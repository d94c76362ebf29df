// The junction-point adjustment over networks built in memory: a perfect
// network, closed-form small networks, the approximate directions, the
// failures, and an independent weighted least-squares reference (LAPACK).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trnetadj/chols2.h"
#include "netfixture.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4conlib/console.h"

#ifdef TRNET_HAVE_LAPACK
#include "qortest/wlsq.h"
#endif

namespace {

using netfix::Network;
using netfix::Pt;
using trnet::g;
// Checks the adjustment by loading small networks into the global state g, running single steps or
// the whole computation, and comparing g with values worked out separately. Expected figures come
// from the true geometry, from closed formulas for one junction, or from a general least-squares
// solver. The helpers carried and carried_xy recompute a route from its stations without the code
// under test. Because g is shared, a test sets up its network or resets the state before it looks
// at results.
constexpr double kPi = survcalc::kPi;

// Differences of directions go through here before a comparison with 0, since equal directions may
// differ by a full turn: 359 degrees becomes -1 degree.
double wrap(double a) {  // into (-pi, pi]
  a = netfix::norm(a);
  return a > kPi ? a - 2 * kPi : a;
}

// Work space at the full table size; the vectors start at zero, which the tests on single matrix
// elements can compare against.
struct Blocks {
  std::vector<double> rhs = std::vector<double>(trnet::kMaxParams);
  std::vector<double> mat = std::vector<double>(trnet::kPackedSize);
};

// The progress window the program opens; the console runs without input.
void open_window() {
  // NETERR draws into g.wnd, so tests that expect a message call this first. The window is part of
  // g and would be lost by a reset_state afterwards.
  qor::con::reset();
  OPN_WND(&g.wnd, 1, 30, 4);
}
// The u8 literals consist of char8_t, which std::string does not take directly; the bytes
// themselves stay the same.
std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string window_text() {
  // The window can be wider than its message, because NETERR evens the width and adds two columns
  // for errors; the padding is cut off before comparing.
  std::string s = qor::con::window_line(qor::con::window_of(&g.wnd), 0);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// An adjusted value is the approximation plus its correction; k is 0 for the direction, 1 for X
// and 2 for Y.
double adjusted(int32_t point, int k) { return g.pt[point].appr[k] + g.pt[point].corr[k]; }

// Two given points A and B with orientations, junctions J1 and J2, four
// routes: A-J1, B-J2, J1-J2, B-J1.
Network four_routes() {
  Network net;
  // The given points stand first, so A, B, J1 and J2 become points 1 to 4 of g.pt, and the
  // junctions are parameters 1 and 2 of the normal equations.
  net.nodes = {
      {{0.0, 0.0}, {-500.0, 300.0}, true},       // A
      {{200.0, 2000.0}, {-300.0, 2400.0}, true}, // B
      {{800.0, 600.0}, {1300.0, 400.0}, false},  // J1
      {{900.0, 1500.0}, {1400.0, 1700.0}, false} // J2
  };
  net.routes = {
      {0, 2, netfix::legs({0, 0}, {800, 600}, 4, 0.05)},
      {1, 3, netfix::legs({200, 2000}, {900, 1500}, 3, -0.08)},
      {2, 3, netfix::legs({800, 600}, {900, 1500}, 5, 0.04)},
      {1, 2, netfix::legs({200, 2000}, {800, 600}, 6, 0.03)},
  };
  return net;
}

// With undisturbed observations the adjustment must reproduce the coordinates and directions that
// the routes were made from, leaving residuals and standard errors at zero within rounding.
TEST(Adjust, PerfectNetworkGivesTheTruthAndZeroResiduals) {
  const Network net = four_routes();
  net.load();
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());
  for (int i = 2; i < 4; ++i) {
    const int32_t p = net.index(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(g.pt[p].state, trnet::kJunctionDir);
    EXPECT_NEAR(wrap(adjusted(p, 0) - netfix::dir(net.nodes[size_t(i)].at, net.nodes[size_t(i)].ref)),
                0.0, 1e-12);
    EXPECT_NEAR(adjusted(p, 1), net.nodes[size_t(i)].at.x, 1e-8);
    EXPECT_NEAR(adjusted(p, 2), net.nodes[size_t(i)].at.y, 1e-8);
    // The cofactors depend on the weights and the shape of the network, not on the residuals, so
    // they stay positive even where m0 is zero.
    for (int k = 0; k < 3; ++k) EXPECT_GT(g.pt[p].cof[k], 0.0);
  }
  // Directions from the approximations are exact: no direction correction.
  for (int i = 2; i < 4; ++i) EXPECT_NEAR(g.pt[net.index(i)].corr[0], 0.0, 1e-12);
  for (int32_t r = 1; r <= g.R; ++r)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(g.rt[r].v[k], 0.0, 1e-8) << r << " " << k;
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(g.m0[k], 0.0, 1e-8);
}

// Carried direction change of a route from its stations.
double carried(const std::vector<trnet::ROUTE_STATION>& st) {
  // Stations count from 1 and index 0 is unused, so m is one less than the size. Every angle but
  // the last is followed by a half turn, because the next station looks back along the side. From
  // 0, angles of 200 and 190 degrees give 200, turned to 20, then 210.
  const int m = int(st.size()) - 1;
  double d = 0.0;
  for (int i = 3; i <= m - 1; ++i) {
    d = netfix::norm(d + st[size_t(i)].angle);
    d = d <= kPi ? d + kPi : d - kPi;
  }
  return netfix::norm(d + st[size_t(m)].angle);
}

// Carried coordinate difference with a start direction and an angle
// correction.
Pt carried_xy(const std::vector<trnet::ROUTE_STATION>& st, double start_dir, double c) {
  // The last station adds no side, so the loop ends at m - 1. The direction is not normalised
  // here, as sine and cosine repeat after a full turn.
  const int m = int(st.size()) - 1;
  double d = start_dir;
  Pt s{0, 0};
  for (int i = 3; i <= m - 1; ++i) {
    d += st[size_t(i)].angle + c;
    s.x += st[size_t(i)].dist * std::cos(d);
    s.y += st[size_t(i)].dist * std::sin(d);
    d += kPi;
  }
  return s;
}

TEST(Adjust, OneJunctionTwoRoutesGivesTheWeightedMean) {
  // J's reference is the last point before J on route 1, which has no
  // closing angle (n = m - 3, weight 1/(m - 3)).
  Network net;
  const std::vector<Pt> r1 = netfix::legs({0, 0}, {700, 700}, 5, 0.06);
  net.nodes = {{{0, 0}, {-400, 100}, true},
               {{1500, 200}, {1800, -300}, true},
               {{700, 700}, r1.back(), false}};
  // The two routes differ in their closing angle on purpose, so that both ways of counting n enter
  // the weights.
  net.routes = {{0, 2, r1, false}, {1, 2, netfix::legs({1500, 200}, {700, 700}, 3, -0.1)}};
  net.angle_noise = {4.0, -3.0};
  net.side_noise = {0.004, -0.007};
  net.load();
  ASSERT_EQ(g.rt[1].n, g.rt[1].m - 3);
  ASSERT_EQ(g.rt[2].n, g.rt[2].m - 2);
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());

  const auto& st = netfix::stations();
  double theta[2], p[2];
  for (int r = 0; r < 2; ++r) {
    const auto& from = net.nodes[size_t(net.routes[size_t(r)].from)];
    // Each route gives its own estimate of the direction at J: the start direction plus the change
    // carried along the stations.
    theta[r] = netfix::dir(from.at, from.ref) + carried(st[size_t(r)]);
    p[r] = 1.0 / g.rt[r + 1].n;
  }
  // Mean of the two estimates about the first one (no wrap at 0).
  const double mean = theta[0] + (p[1] * wrap(theta[1] - theta[0])) / (p[0] + p[1]);
  EXPECT_NEAR(wrap(adjusted(3, 0) - mean), 0.0, 1e-12);
  double sum = 0.0;
  for (int r = 0; r < 2; ++r) sum += p[r] * std::pow(wrap(mean - theta[r]), 2);
  // Two routes and one unknown leave one redundant observation, hence the divisor 1.
  EXPECT_NEAR(g.m0[0], std::sqrt(sum / 1.0), 1e-12);

  double ex = 0, ey = 0, pw = 0, sx = 0, sy = 0;
  Pt est[2];
  double pxy[2];
  for (int r = 0; r < 2; ++r) {
    const auto& from = net.nodes[size_t(net.routes[size_t(r)].from)];
    // The direction residual of the route is shared equally among its n angles before the
    // coordinates are carried, so the positions rest on the adjusted direction.
    const double c = wrap(mean - theta[r]) / g.rt[r + 1].n;
    const Pt d = carried_xy(st[size_t(r)], netfix::dir(from.at, from.ref), c);
    est[r] = {from.at.x + d.x, from.at.y + d.y};
    // The weight for X and Y falls with the length of the route: 500 m gives 2, 2000 m gives 0.5.
    pxy[r] = 1000.0 / g.rt[r + 1].length;
    ex += pxy[r] * est[r].x;
    ey += pxy[r] * est[r].y;
    pw += pxy[r];
  }
  ex /= pw;
  ey /= pw;
  EXPECT_NEAR(adjusted(3, 1), ex, 1e-9);
  EXPECT_NEAR(adjusted(3, 2), ey, 1e-9);
  for (int r = 0; r < 2; ++r) {
    sx += pxy[r] * std::pow(ex - est[r].x, 2);
    sy += pxy[r] * std::pow(ey - est[r].y, 2);
  }
  EXPECT_NEAR(g.m0[1], std::sqrt(sx), 1e-9);
  EXPECT_NEAR(g.m0[2], std::sqrt(sy), 1e-9);
  // With one junction the normal matrix is the single number pw, and its inverse is the cofactor.
  EXPECT_NEAR(g.pt[3].cof[1], 1.0 / pw, 1e-15);
}

TEST(Adjust, ApproximateDirectionsReachJunctionsThroughOtherJunctions) {
  // J1 comes from a given point in the first pass, J2 from J1 in the
  // second, J3 (the start of its route to J2) backwards in the third.
  Network net;
  net.nodes = {{{0, 0}, {-300, 0}, true},
               {{0, 1000}, {-300, 1000}, true},
               {{600, 200}, {900, 100}, false},   // J1
               {{700, 900}, {1000, 950}, false},  // J2
               {{1300, 600}, {1600, 700}, false}};  // J3
  // The routes are listed in the unfavourable order: the one that needs J2 comes before the one
  // that yields J2, and that one before the routes from the given points. One sweep in list order
  // cannot settle all three junctions.
  net.routes = {{4, 3, netfix::legs({1300, 600}, {700, 900}, 2, 0.05)},
                {2, 3, netfix::legs({600, 200}, {700, 900}, 3, 0.05)},
                {0, 2, netfix::legs({0, 0}, {600, 200}, 3, 0.05)},
                {1, 2, netfix::legs({0, 1000}, {600, 200}, 4, 0.05)}};
  net.load();
  trnet::CALAPPR();
  ASSERT_FALSE(trnet::failed());
  for (int i = 2; i < 5; ++i) {
    const auto& nd = net.nodes[size_t(i)];
    EXPECT_EQ(g.pt[net.index(i)].state, trnet::kJunctionDir) << i;
    EXPECT_NEAR(wrap(g.pt[net.index(i)].appr[0] - netfix::dir(nd.at, nd.ref)), 0.0, 1e-12) << i;
  }
}

TEST(Adjust, JunctionsWithoutAGivenPointStopTheRun) {
  Network net;
  net.nodes = {{{0, 0}, {-300, 0}, true},
               {{600, 200}, {900, 100}, false},
               {{2000, 2000}, {2300, 2000}, false},
               {{2500, 2600}, {2800, 2600}, false}};
  // Only the first route touches a given point. J2 and J3 are tied to each other by two routes,
  // but no direction can reach them from outside, so they must stay open.
  net.routes = {{0, 1, netfix::legs({0, 0}, {600, 200}, 3, 0.05)},
                {2, 3, netfix::legs({2000, 2000}, {2500, 2600}, 3, 0.05)},
                {3, 2, netfix::legs({2500, 2600}, {2000, 2000}, 3, 0.05)}};
  net.load();
  open_window();
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  EXPECT_TRUE(trnet::failed());
  EXPECT_EQ(window_text(), utf8(u8"近似方向角が計算できない交点があります。"));
  EXPECT_EQ(g.pt[2].state, trnet::kJunctionDir);  // J1 was derived
  EXPECT_EQ(g.pt[3].state, trnet::kJunctionOpen);
  EXPECT_EQ(g.m0[0], 0.0);  // no component pass ran
}

TEST(Adjust, SingularNormalEquationsStopTheRun) {
  // Routes of next to no weight: the pivots fall below the threshold.
  Network net = four_routes();
  net.load();
  // Changed after loading, because load fills in the routes; the direction weight is the
  // reciprocal of n.
  for (int32_t r = 1; r <= g.R; ++r) g.rt[r].n = 2000000000;  // weights 5e-10
  open_window();
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  EXPECT_TRUE(trnet::failed());
  EXPECT_EQ(window_text(), utf8(u8"正規方程式が解けません。"));
  EXPECT_EQ(g.pt[3].corr[0], 0.0);  // nothing transferred
}

// Exercises the build-up of the normal equations by itself, with three observations that can be
// followed by hand.
TEST(Adjust, RoutesInBothSensesBetweenTwoJunctions) {
  // J2-J1 after J1-J2: the exchange puts the smaller parameter first, so
  // both routes land in element (2,1) below the diagonal.
  const Network net = four_routes();
  net.load();
  Blocks b;
  trnet::SETUPNEQ0(b.rhs.data(), b.mat.data());
  trnet::SETUPNEQ(-1, 1, 0.5, 2.0, 3, 4, b.rhs.data(), b.mat.data());
  trnet::SETUPNEQ(-1, 1, 0.75, 4.0, 4, 3, b.rhs.data(), b.mat.data());
  trnet::SETUPNEQ(-1, 1, 0.25, 8.0, 1, 4, b.rhs.data(), b.mat.data());  // from a given point
  // Points 3 and 4 are parameters 1 and 2. The weights 2 and 4 of the routes between them add 6 to
  // both diagonal elements and -6 to the element between; the route from given point 1 adds its 8
  // to the second diagonal element alone, giving 14.
  EXPECT_DOUBLE_EQ(b.mat[size_t(trnet::packed_at(1, 1))], 6.0);
  EXPECT_DOUBLE_EQ(b.mat[size_t(trnet::packed_at(2, 1))], -6.0);
  EXPECT_DOUBLE_EQ(b.mat[size_t(trnet::packed_at(2, 2))], 14.0);
  // The products of weight and observation are 1, 3 and 2. They count negative at the start of a
  // route and positive at its end, so the third one reaches parameter 2 only.
  EXPECT_DOUBLE_EQ(b.rhs[0], -1.0 + 3.0);
  EXPECT_DOUBLE_EQ(b.rhs[1], 1.0 - 3.0 + 2.0);
  // Two parameters occupy three packed elements, 0 to 2; anything beyond must be untouched.
  for (size_t i = 3; i < b.mat.size(); ++i) ASSERT_EQ(b.mat[i], 0.0) << i;
}

TEST(Adjust, ALoopBackToItsJunctionAddsNothingToTheSolution) {
  // A loop from J1 back to J1 observes nothing about J1: the junctions come
  // out as without it (its weight must not pull them to the approximation).
  Network net = four_routes();
  // The fifth entries belong to the loop added below, whose observations stay undisturbed.
  net.angle_noise = {3, -4, 6, 2, 0};
  net.side_noise = {0.004, -0.006, 0.009, -0.003, 0.0};
  net.load();
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());
  double without[2][3];
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 3; ++k) without[j][k] = adjusted(3 + j, k);

  // The same node at both ends makes the route a loop; its three points lie between leaving J1 and
  // returning to it.
  net.routes.push_back({2, 2, {{1000, 700}, {1100, 900}, {900, 1000}}});
  net.load();
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(wrap(adjusted(3 + j, 0) - without[j][0]), 0.0, 1e-12) << j;
    EXPECT_NEAR(adjusted(3 + j, 1), without[j][1], 1e-9) << j;
    EXPECT_NEAR(adjusted(3 + j, 2), without[j][2], 1e-9) << j;
  }
  // The same rule on a single call: the coefficients -1 and 1 meet on one parameter and cancel, so
  // neither the matrix nor the right-hand side may change.
  Blocks c;
  trnet::SETUPNEQ0(c.rhs.data(), c.mat.data());
  trnet::SETUPNEQ(-1, 1, 0.5, 2.0, 3, 3, c.rhs.data(), c.mat.data());
  EXPECT_EQ(c.mat[0], 0.0);
  EXPECT_EQ(c.rhs[0], 0.0);
}

TEST(Adjust, DirectionResidualsNearHalfTurnAreNormalised) {
  const Network net = four_routes();
  net.load();
  g.pt[3].corr[0] = 0.0;
  g.pt[1].corr[0] = 0.0;
  struct Case {
    double l, v;
  } const cases[] = {{-(kPi - 1e-6), kPi - 1e-6}, {kPi - 1e-6, -(kPi - 1e-6)}, {1e-5, -1e-5}};
  // With both corrections at 0 the residual is -l, taken into the half turn on either side of 0: l
  // = 1e-5 must give -1e-5 and not nearly a full turn. One route of weight 1 and no junction make
  // m0 the absolute residual.
  for (const Case& c : cases) {
    g.R = 1;
    g.K = 0;
    g.rt[1].l[0] = c.l;
    g.rt[1].p[0] = 1.0;
    g.rt[1].start = 1;
    g.rt[1].end = 3;
    trnet::CALMS(0);
    EXPECT_NEAR(g.rt[1].v[0], c.v, 1e-12);
    EXPECT_NEAR(g.m0[0], std::fabs(c.v), 1e-12);
  }
}

TEST(Adjust, SingleRouteClosuresWithoutNormalEquations) {
  // Calculation kind 1: two routes between given points; every residual is
  // minus the route's misclosure and m0 divides by R.
  Network net;
  net.nodes = {{{0, 0}, {-300, 0}, true},
               {{900, 400}, {1200, 300}, true},
               {{100, 1200}, {-200, 1300}, true}};
  net.routes = {{0, 1, netfix::legs({0, 0}, {900, 400}, 4, 0.05)},
                {2, 1, netfix::legs({100, 1200}, {900, 400}, 3, -0.05)}};
  net.angle_noise = {5.0, 0.0};
  net.side_noise = {0.0, 0.01};
  net.load();
  g.calc_kind = trnet::kSingleRoute;
  Blocks b;
  // A marker value that must still be there after the run.
  b.mat[0] = 123.0;  // the matrix is not used
  trnet::single_closures(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());
  for (int k = 0; k < 3; ++k) {
    double sum = 0.0;
    for (int32_t r = 1; r <= 2; ++r) {
      // No junction means no correction that could change a residual, so it equals the misclosure
      // with its sign turned; the divisor 2 below is the number of routes.
      EXPECT_DOUBLE_EQ(g.rt[r].v[k], -g.rt[r].l[k]);
      sum += g.rt[r].p[k] * g.rt[r].v[k] * g.rt[r].v[k];
    }
    EXPECT_NEAR(g.m0[k], std::sqrt(sum / 2), 1e-15);
  }
  EXPECT_EQ(b.mat[0], 123.0);
  // Route 1: 4 legs, 5 angles disturbed alternately by 5": 3 at -5", 2 at
  // +5" -> the direction closes 5" short; no side noise.
  EXPECT_NEAR(g.rt[1].v[0] * survcalc::kRhoSeconds, 5.0, 1e-6);
  // Route 2 has exact angles: its position misclosure is the side noise.
  EXPECT_NEAR(g.rt[2].v[0], 0.0, 1e-12);
  // A lower bound is enough here: how the side disturbance divides between X and Y depends on the
  // directions of the legs.
  EXPECT_GT(std::hypot(g.rt[2].v[1], g.rt[2].v[2]), 0.005);
}

TEST(Adjust, SingleRunWithoutRoutesStopsWithAMessage) {
  Network net;
  net.nodes = {{{0, 0}, {-300, 0}, true}};
  net.load();
  g.calc_kind = trnet::kSingleRoute;
  open_window();
  Blocks b;
  // With R = 0 the function reports the error before the first component, so the standard errors
  // keep the zeros of the fresh state.
  trnet::single_closures(b.rhs.data(), b.mat.data(), netfix::reader);
  EXPECT_TRUE(trnet::failed());
  EXPECT_EQ(window_text(), utf8(u8"路線データの数が足りません｡"));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(g.m0[k], 0.0);
}

TEST(Adjust, ClosedSingleRouteKeepsNoDirectionCorrection) {
  Network net = four_routes();
  net.load();
  g.closed_single = 1;
  // Nonzero starting values, so that the zeros expected below show that CALDXY cleared them.
  g.rt[1].v[0] = 1e-4;
  g.pt[g.rt[1].start].corr[0] = 2e-4;
  double dx = 0;
  trnet::CALDXY(1, netfix::stations()[0].data(), &dx, 1);
  EXPECT_EQ(g.rt[1].v[0], 0.0);
  EXPECT_EQ(g.pt[g.rt[1].start].corr[0], 0.0);
  // The difference in X from A at 0 to J1 at 800; a leftover direction correction would turn the
  // route and shift it.
  EXPECT_NEAR(dx, 800.0, 1e-6);
}

// In these cases the last digit of the row is the class and the tens digit the group. For kind 2
// the length decides the group: 500.0 already belongs to the rows from 11, 499.99 to those from
// 21.
TEST(Adjust, ToleranceRows) {
  struct Case {
    int32_t kind, cls;
    double length;
    int32_t row;
  } const cases[] = {
      {2, 1, 500.0, 11}, {2, 1, 499.99, 21}, {2, 4, 1200.0, 14},
      {1, 3, 800.0, 13}, {3, 2, 600.0, 32},  {4, 5, 100.0, 45},
  };
  for (const Case& c : cases)
    EXPECT_EQ(trnet::tolerance_row(c.kind, c.cls, c.length), c.row) << c.kind << c.cls << c.length;
}

TEST(Adjust, RouteClosuresAndTolerances) {
  trnet::reset_state();
  g.R = 1;
  trnet::NET_ROUTE& rt = g.rt[1];
  // Square numbers make the limits easy to follow: the root of 9 is 3 and the root of 400 is 20.
  rt.n = 9;
  rt.length = 400.0;
  // A negative misclosure, to show that the closure is reported without its sign.
  rt.v[0] = -2.6 / survcalc::kRhoSeconds;
  rt.v[1] = 0.0123;
  rt.v[2] = -0.0161;
  // The direction limit uses the first pair in seconds, the position limit the second pair in
  // millimetres: constant plus factor times the root of n or of the length.
  const int32_t t[10] = {10, 15, 100, 50};
  const trnet::RouteClosure c = trnet::route_closure(1, t, 3);
  EXPECT_EQ(c.dir_closure, 3.0);             // 2.6" rounded
  EXPECT_EQ(c.dir_limit, 55.0);              // 10 + 15 * 3
  EXPECT_DOUBLE_EQ(c.pos_closure, 0.020);    // 0.02026 half up
  EXPECT_DOUBLE_EQ(c.pos_limit, 1.1);        // 0.1 + 0.05 * 20
  // Roots that are not whole show the difference in treatment: closures are rounded, limits are
  // cut off, so a limit never comes out above its formula.
  rt.n = 8;
  rt.length = 399.0;
  const trnet::RouteClosure d = trnet::route_closure(1, t, 2);
  EXPECT_EQ(d.dir_limit, 52.0);              // 10 + 15 * 2.83 truncated
  EXPECT_DOUBLE_EQ(d.pos_closure, 0.02);
  EXPECT_DOUBLE_EQ(d.pos_limit, 1.09);       // 1.0987 truncated
}

TEST(Adjust, RouteAccuracyRecords) {
  const Network net = four_routes();
  net.load();
  // Route 1 has a closing angle (m - n = 2), route 2 not (m - n = 3).
  g.rt[2].n = g.rt[2].m - 3;
  const trnet::RouteClosure c{3.0, 55.0, 0.02, 1.1};
  for (int32_t r : {1, 2}) {
    const trnet::NET_ROUTE& rt = g.rt[r];
    LOS_REC rec{};
    // Filled in beforehand to tell kept fields from written ones: the height values must survive,
    // while the station count must be set to 0.
    rec.height_closure = 0.012;
    rec.height_limit = 0.05;
    rec.stations = 9;
    trnet::fill_accuracy_record(r, 40 + r, 132, 2, c, &rec);
    EXPECT_EQ(rec.route, 40 + r);
    EXPECT_EQ(rec.order, 132);
    EXPECT_EQ(rec.direction_closure, 3.0);
    EXPECT_EQ(rec.position_limit, 1.1);
    EXPECT_EQ(rec.route_length, rt.length);
    EXPECT_EQ(rec.shortest_side, rt.shortest);
    EXPECT_EQ(rec.stations, 0);
    EXPECT_EQ(rec.start_point, g.pt[rt.start].number);
    EXPECT_EQ(rec.arrival_point, g.pt[rt.end].number);
    EXPECT_EQ(rec.height_closure, 0.012);  // kept
    EXPECT_EQ(rec.height_limit, 0.05);
    const int32_t n = rt.n;
    if (r == 1) {
      // Two counts are packed into one number, the second as thousandths. With n = 5 the start
      // field is 5.004 and the arrival field 3.002.
      EXPECT_DOUBLE_EQ(rec.start_direction, n + (n - 1) / 1000.0);
      EXPECT_DOUBLE_EQ(rec.arrival_direction, (n - 2) + 2 / 1000.0);  // the extra count
    } else {
      // Without a closing angle the second count equals n: n = 3 gives 3.003 at the start and 2 at
      // the arrival.
      EXPECT_DOUBLE_EQ(rec.start_direction, n + n / 1000.0);
      EXPECT_DOUBLE_EQ(rec.arrival_direction, n - 1);  // later routes: no extra
    }
  }
}

#ifdef TRNET_HAVE_LAPACK
// Solves the same network a second time from the raw stations with a general solver, so that an
// error in the normal equations cannot hide in the expected values. Six routes for two junctions
// leave four redundant observations in each component.
TEST(Adjust, AgreesWithAnIndependentLeastSquaresSolution) {
  Network net = four_routes();
  net.routes.push_back({0, 3, netfix::legs({0, 0}, {900, 1500}, 7, -0.04)});
  net.routes.push_back({3, 2, netfix::legs({900, 1500}, {800, 600}, 4, 0.03)});  // J2 to J1
  net.angle_noise = {3, -4, 6, 2, -5, 4};
  net.side_noise = {0.004, -0.006, 0.009, -0.003, 0.005, -0.008};
  net.load();
  Blocks b;
  trnet::adjust_components(b.rhs.data(), b.mat.data(), netfix::reader);
  ASSERT_FALSE(trnet::failed());

  const int G = net.given_count(), K = int(net.nodes.size()) - G, R = int(net.routes.size());
  const auto& st = netfix::stations();
  // Given points have no column in the design matrix and yield -1; the junctions count from 0.
  auto param = [&](int node) { return node < G ? -1 : node - G; };
  std::vector<std::vector<double>> A(static_cast<size_t>(R), std::vector<double>(static_cast<size_t>(K), 0.0));
  for (int r = 0; r < R; ++r) {
    const auto& rs = net.routes[size_t(r)];
    // A route observes the value at its end minus the value at its start, hence -1 and 1; a given
    // point contributes nothing.
    if (param(rs.from) >= 0) A[size_t(r)][size_t(param(rs.from))] = -1;
    if (param(rs.to) >= 0) A[size_t(r)][size_t(param(rs.to))] = 1;
  }

  // Direction, about the true directions.
  std::vector<double> theta0(net.nodes.size()), l(static_cast<size_t>(R)), p(static_cast<size_t>(R));
  for (size_t i = 0; i < net.nodes.size(); ++i)
    theta0[i] = netfix::dir(net.nodes[i].at, net.nodes[i].ref);
  for (int r = 0; r < R; ++r) {
    const auto& rs = net.routes[size_t(r)];
    // Observed minus true change of direction. The unknowns are therefore small corrections to the
    // true directions, and wrap keeps a full turn out of the observation.
    l[size_t(r)] = wrap(carried(st[size_t(r)]) - (theta0[size_t(rs.to)] - theta0[size_t(rs.from)]));
    p[size_t(r)] = 1.0 / g.rt[r + 1].n;
  }
  double m0dir = 0;
  const std::vector<double> dtheta = qortest::weighted_lsq(A, l, p, &m0dir);
  std::vector<double> theta = theta0;
  for (int j = 0; j < K; ++j) theta[size_t(G + j)] += dtheta[size_t(j)];
  EXPECT_NEAR(g.m0[0], m0dir, 1e-12);

  // X and Y with the adjusted directions, about zero for the junctions.
  std::vector<double> lx(static_cast<size_t>(R)), ly(static_cast<size_t>(R)), pxy(static_cast<size_t>(R));
  for (int r = 0; r < R; ++r) {
    const auto& rs = net.routes[size_t(r)];
    const auto& st_r = st[size_t(r)];
    // The residual left after the direction solution; divided by n it becomes the correction of
    // each angle, so this step must precede the X and Y equations.
    const double v0 = wrap(theta[size_t(rs.to)] - theta[size_t(rs.from)] - carried(st_r));
    const Pt d = carried_xy(st_r, theta[size_t(rs.from)], v0 / g.rt[r + 1].n);
    // A junction counts as 0 here because the X and Y equations are linear: the solver then
    // returns the full coordinates and not corrections.
    auto known = [&](int node, bool x) {
      return node < G ? (x ? net.nodes[size_t(node)].at.x : net.nodes[size_t(node)].at.y) : 0.0;
    };
    lx[size_t(r)] = d.x - (known(rs.to, true) - known(rs.from, true));
    ly[size_t(r)] = d.y - (known(rs.to, false) - known(rs.from, false));
    double len = 0;
    // The last station carries the closing angle and no side, so it is left out of the length.
    for (size_t i = 3; i + 1 < st_r.size(); ++i) len += st_r[i].dist;
    pxy[size_t(r)] = 1000.0 / len;
  }
  double m0x = 0, m0y = 0;
  const std::vector<double> x = qortest::weighted_lsq(A, lx, pxy, &m0x);
  const std::vector<double> y = qortest::weighted_lsq(A, ly, pxy, &m0y);
  for (int j = 0; j < K; ++j) {
    // Junctions follow the given points in g.pt, which counts from 1: with G = 2, j = 0 is point
    // 3.
    const int32_t pt = g.G + 1 + j;
    SCOPED_TRACE(j);
    EXPECT_NEAR(wrap(adjusted(pt, 0) - theta[size_t(G + j)]), 0.0, 1e-12);
    EXPECT_NEAR(adjusted(pt, 1), x[size_t(j)], 1e-9);
    EXPECT_NEAR(adjusted(pt, 2), y[size_t(j)], 1e-9);
  }
  EXPECT_NEAR(g.m0[1], m0x, 1e-9);
  EXPECT_NEAR(g.m0[2], m0y, 1e-9);
  EXPECT_GT(g.m0[1], 1e-4);  // the disturbances are visible
}
#endif

}  // namespace
