// TRVCLOS1 in process: the condition adjustment in closed form and on a
// closing network, a five-route network with its computation list, points,
// records and the mean square errors written back, route counts other
// than five refused.
#include <gtest/gtest.h>

#include <cmath>

#include "hosei.h"
#include "network_fixture.h"
#include "qortest/golden.h"
#include "y4conlib/console.h"

// Checks the adjustment first on bare arrays and then through CAL_AP3 on a filed five-route
// network. The fixture supplies points, routes, observations and the input sheet, and they are set
// up in that order before each run. Afterwards the tests read the list, the coordinates, the
// accuracy records and the sheet items back, and for refused runs they look for the message in the
// console log and for missing results.
extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result);
extern "C" void PGM_END();

namespace {

const std::string kGolden = TRVCLOS1_GOLDEN;

TEST(ConditionAdjustment, EqualCofactorsAndOneClosure) {
  const double q[5] = {4, 4, 4, 4, 4}, w = 0.0008;
  // Routes 1 and 2 agree, as do 3 and 4; only route 5 misses route 3, by w.
  const double b[5] = {1.0, 1.0, 2.0, 2.0, 2.0 + w};
  double v[5] = {};
  trvclos1::P73EP04(1, q, b, v);
  const double want[5] = {w / 4, w / 4, -w / 4, -w / 4, w / 2};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(v[k], want[k], 1e-15) << k;
  // The third condition itself: the corrections of routes 1 and 5 less that of route 3 take up the
  // whole closure.
  EXPECT_NEAR(v[0] - v[2] + v[4], w, 1e-15);
  // Mode 2 takes the cofactors in thousandths: the same corrections.
  const double s[5] = {4000, 4000, 4000, 4000, 4000};
  trvclos1::P73EP04(2, s, b, v);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(v[k], want[k], 1e-15) << k;
}

TEST(ConditionAdjustment, ClosingNetworkNeedsNoCorrections) {
  const double q[5] = {3, 5, 4, 6, 2}, b[5] = {0.7, 0.7, 1.9, 1.9, 1.9};
  // Starts from nines so that a correction left unwritten would show.
  double v[5] = {9, 9, 9, 9, 9};
  trvclos1::P73EP04(1, q, b, v);
  // Exact zero is expected, since each closure is the difference of two equal numbers.
  for (double c : v) EXPECT_EQ(c, 0.0);
  const double zero[5] = {}, s[5] = {500, 600, 700, 800, 900};
  double m[6] = {1, 1, 1, 1, 1, 1};
  trvclos1::HENSA_CAL(zero, zero, zero, s, &m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
  for (double e : m) EXPECT_EQ(e, 0.0);
}

TEST(ConditionAdjustment, MeanSquareErrorsWeighByLength) {
  const double d[5] = {1e-5, -2e-5, 0, 0, 3e-5}, dx[5] = {0.01, 0, 0, -0.02, 0},
               dy[5] = {0, 0, 0.004, 0, 0}, s[5] = {400, 500, 600, 700, 800};
  double ma = 0, mb = 0, xa = 0, xb = 0, ya = 0, yb = 0;
  trvclos1::HENSA_CAL(d, dx, dy, s, &ma, &mb, &xa, &xb, &ya, &yb);
  const double w = 1e-10 / 400 + 4e-10 / 500 + 9e-10 / 800;
  // The last two terms are routes 3 and 4 lengthened by route 5: 600 + 800 and 700 + 800.
  const double qa = 1.0 / 400 + 1.0 / 500 + 1.0 / 1400 + 1.0 / 1500;
  const double qb = 1.0 / 600 + 1.0 / 700 + 1.0 / 1200 + 1.0 / 1300;
  EXPECT_DOUBLE_EQ(ma, std::sqrt(w / (3 * qa)));
  EXPECT_DOUBLE_EQ(mb, std::sqrt(w / (3 * qb)));
  EXPECT_DOUBLE_EQ(xa, std::sqrt((1e-4 / 400 + 4e-4 / 700) / (3 * qa)));
  EXPECT_DOUBLE_EQ(yb, std::sqrt(1.6e-5 / 600 / (3 * qb)));
}

class Trvclos1 : public trvtest::Network {
 protected:
  int32_t calc(int32_t variant = 0) {
    const int32_t r = run(CAL_AP3, variant);
    // The end procedure follows each run, so the results are read only after it; the code is saved
    // beforehand.
    PGM_END();
    return r;
  }
  template <class T>
  T item(int16_t n) {
    // T must have the size of the stored item, as its size is passed as the byte count.
    T v{};
    bool found = false;
    int32_t st = -1;
    GET_SDBM_DATA(&input, n, 1, &v, sizeof v, &found, &st);
    EXPECT_TRUE(found) << n;
    return v;
  }
};

TEST_F(Trvclos1, FiveRoutesTwoJunctions) {
  two_junction_network();
  // Two observations are disturbed, so that the adjustment has closures to distribute.
  observe({{{1, 1}, 5.0}, {{4, 2}, -4.0}});
  sheet(44, 2, 1, 1);
  ASSERT_EQ(calc(2), 0);
  qortest::expect_golden_file(kGolden + "/two_junctions.txt", list_text());
  double x = 0, y = 0;
  for (int n : {900, 910, 111, 212, 312, 411, 511, 512}) {
    ASSERT_TRUE(coordinates(n, &x, &y)) << n;
    EXPECT_NEAR(x, pt(n).x, 0.01) << n;
    EXPECT_NEAR(y, pt(n).y, 0.01) << n;
  }
  for (int route = 1; route <= 5; ++route) {
    int32_t st = -1;
    const LOS_REC r = accuracy(route, &st);
    ASSERT_EQ(st, 0) << route;
    // Routes 1 and 3 are the ones that define a junction, and their start and arrival directions
    // are expected to differ from those of the other three.
    const bool ends = route == 1 || route == 3;
    EXPECT_DOUBLE_EQ(r.start_direction, ends ? 5.004 : 4.003) << route;
    EXPECT_DOUBLE_EQ(r.arrival_direction, ends ? 3.001 : 2.0) << route;
    // Routes 1 and 2 arrive at junction A, point 900; routes 3, 4 and 5 at junction B, point 910.
    EXPECT_EQ(r.arrival_point, route <= 2 ? 900 : 910);
  }
  // The mean square errors written back to record 1.
  EXPECT_GE(item<int32_t>(35), 0);
  EXPECT_LT(item<int32_t>(35), 10);
  EXPECT_LT(item<double>(36), 0.01);
  // Item 42 is written as zero together with the errors of A.
  EXPECT_EQ(item<double>(42), 0.0);
  EXPECT_LT(item<double>(40), 0.01);
}

// Observations from the truth, rounded to whole seconds and millimetres:
// the closures stay within that rounding.
TEST_F(Trvclos1, ObservationsOfTheTruthCloseWithinRounding) {
  two_junction_network();
  observe();
  sheet(44, 1, 1, 1);
  ASSERT_EQ(calc(), 0);
  // Items 35 and 38 are the direction errors of A and B in whole seconds.
  EXPECT_LE(std::abs(item<int32_t>(35)), 1);
  EXPECT_LE(std::abs(item<int32_t>(38)), 1);
  EXPECT_LT(item<double>(36), 0.002);
  for (int route = 1; route <= 5; ++route) {
    int32_t st = -1;
    const LOS_REC r = accuracy(route, &st);
    EXPECT_LE(std::fabs(r.direction_closure), 2.0) << route;
    EXPECT_LT(r.position_closure, 0.003) << route;
  }
}

// The route-accuracy table's folder is named but missing: the message,
// result 1, and nothing stored (no point, no item, no list).
TEST_F(Trvclos1, AWorkFolderThatIsMissingStopsTheRun) {
  two_junction_network();
  observe();
  sheet(44, 1, 1, 1);
  auto filed = [&] {
    std::vector<std::pair<double, double>> xy;
    for (int n : {900, 910, 111, 512}) {
      double x = 0, y = 0;
      // A point that is not on file is recorded with x = -1, so a point newly stored by the run
      // would change the comparison.
      xy.emplace_back(coordinates(n, &x, &y) ? x : -1, y);
    }
    return xy;
  };
  const auto before = filed();
  flsvc::set_folder(16, "B:\\MISSING");
  qor::con::clear_log();
  EXPECT_EQ(calc(), 1);
  // Put back before the checks, so that they and the later tests work with the usual folder.
  flsvc::set_folder(16, "B:\\WORK");
  bool shown = false;
  for (const std::string& l : qor::con::call_log())
    shown = shown || l.find(qor::cp932_to_utf8(kAccuracyNotWritten)) != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_EQ(filed(), before);
  bool found = false;
  int32_t st = -1, seconds = 0;
  GET_SDBM_DATA(&input, 35, 1, &seconds, 4, &found, &st);
  // Item 35 is the first one write_back stores; its absence shows the run stopped earlier.
  EXPECT_FALSE(found);
  EXPECT_EQ(list_text(), "");
}

TEST_F(Trvclos1, FourOrSixRoutesAreRefused) {
  for (int count : {4, 6}) {
    // The second turn would otherwise add its network to the routes of the first.
    points.clear();
    routes.clear();
    two_junction_network();
    if (count == 4) {
      routes.resize(4);
    } else {
      // The sixth route is a copy of route 2 under its own number, also ending at junction A; only
      // the count is meant to be refused.
      routes.push_back(routes[1]);
      routes.back().number = 6;
      junction_of[5] = 900;
    }
    observe();
    sheet(44, 1, 1, 1);
    // Emptied on each turn, so the message of the first count cannot satisfy the check for the
    // second.
    qor::con::clear_log();
    EXPECT_EQ(calc(), 1) << count;
    bool shown = false;
    for (const std::string& l : qor::con::call_log())
      shown = shown || l.find(qor::cp932_to_utf8("路線数が足りません")) != std::string::npos;
    EXPECT_TRUE(shown) << count;
    int32_t st = 0;
    accuracy(1, &st);
    // The status starts at 0, so the lookup itself must report that route 1 has no accuracy
    // record.
    EXPECT_NE(st, 0);
  }
}

}  // namespace
