// TRVCLOS2 in process: networks of three and five routes with their
// computation lists, points, surface heights and route accuracy records;
// symmetric routes checked against a traverse computed here; the refused
// route counts and class; the calculation work unavailable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "network_fixture.h"
#include "qortest/golden.h"
#include "y4conlib/console.h"

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result);
extern "C" void PGM_END();

namespace {

using qor::PStr;
using trvtest::Pt;
constexpr double kSec = survcalc::kPi / 648000;
const std::string kGolden = TRVCLOS2_GOLDEN;

std::string u8(const char* cp932) { return qor::cp932_to_utf8(cp932); }

bool logged(const std::string& utf8) {
  for (const std::string& l : qor::con::call_log())
    if (l.find(utf8) != std::string::npos) return true;
  return false;
}

class Trvclos2 : public trvtest::Network {
 protected:
  int32_t calc(int32_t variant = 0) {
    const int32_t r = run(CAL_AP3, variant);
    PGM_END();
    return r;
  }
  // Five routes of five angles each around J.
  void five_routes() {
    add(900, "J", 1000, 1000);
    add(901, "D", 1120, 1090);
    const double th[5] = {0.64, 2.2, 3.1, 4.0, 5.3};
    for (int r = 0; r < 5; ++r) {
      const int base = 100 * (r + 1);
      const double c = std::cos(th[r]), s = std::sin(th[r]);
      const Pt& from = r == 0 ? pt(901) : pt(900);
      const double k = 700;
      add(base + 2, "K" + std::to_string(r + 1), from.x + k * c, from.y + k * s);
      add(base + 1, "B" + std::to_string(r + 1), from.x + (k + 200) * std::cos(th[r] + 0.3),
          from.y + (k + 200) * std::sin(th[r] + 0.3));
      std::vector<int> p = {base + 1, base + 2};
      const int stations = r == 0 ? 3 : 3;
      for (int i = 1; i <= stations; ++i) {
        const double f = 1 - double(i) / (stations + 1), side = i % 2 == 0 ? 25 : -25;
        add(base + 10 + i, "S" + std::to_string(r + 1) + std::to_string(i),
            from.x + f * k * c - side * s, from.y + f * k * s + side * c);
        p.push_back(base + 10 + i);
      }
      if (r == 0) {
        p.push_back(901);
        p.push_back(900);
      } else {
        p.push_back(900);
        p.push_back(901);
      }
      routes.push_back({r + 1, "R" + std::to_string(r + 1), p});
      junction_of[r] = 900;
    }
  }
  void heights(const std::string& text) {
    std::ofstream(qor::Workspace::settings_dir() / y4wapdll::kSettings) << text;
  }
};

TEST_F(Trvclos2, ThreeRoutesListPointsHeightsAndRecords) {
  three_route_network();
  observe({{{1, 0}, 6.0}});  // route 2 turns 6" too far at its start
  sheet(41, 1, 1, 2);
  heights("[model]\nkind=plane\nh0=10\ngx=0.001\ngy=0.002\n");
  ASSERT_EQ(calc(), 0);
  const std::string text = list_text();
  qortest::expect_golden_file(kGolden + "/three_routes.txt", text);
  // The route name cut at 16 bytes before the double-byte character that
  // would not fit whole.
  EXPECT_NE(text.find(u8("路線名    A北部幹線路線第    出発点")), std::string::npos);

  double x = 0, y = 0;
  for (int n : {900, 901, 111, 211, 311}) {
    ASSERT_TRUE(coordinates(n, &x, &y)) << n;
    EXPECT_NEAR(x, pt(n).x, 0.01) << n;
    EXPECT_NEAR(y, pt(n).y, 0.01) << n;
  }
  // Route accuracy: route 1 ends at the junction (3 angles).
  struct Want {
    int route;
    double start, arrival;
  } wants[] = {{1, 3.003, 2.001}, {2, 3.002, 1.0}, {3, 3.002, 1.0}};
  for (const Want& w : wants) {
    int32_t st = -1;
    const LOS_REC r = accuracy(w.route, &st);
    ASSERT_EQ(st, 0) << w.route;
    EXPECT_DOUBLE_EQ(r.start_direction, w.start) << w.route;
    EXPECT_DOUBLE_EQ(r.arrival_direction, w.arrival) << w.route;
    EXPECT_EQ(r.arrival_point, 900);
    EXPECT_EQ(r.order, 121);
    EXPECT_EQ(r.direction_limit, 10 + std::trunc(15 * std::sqrt(3.0)));
  }
  const std::string log = wapdll_log();
  EXPECT_NE(log.find("WGEO_DEF 900#J 13.0000"), std::string::npos) << log;  // 10 + 1 + 2
  EXPECT_NE(log.find("WGEO_DEF 211#S21"), std::string::npos);
  EXPECT_EQ(log.find("WERR_MSG"), std::string::npos);
}

// A distance stored only from the far end, and a starting direction taken
// from the coordinates of the start and backsight points: the same list.
TEST_F(Trvclos2, ReversedDistanceAndDirectionFromCoordinatesGiveTheSameList) {
  three_route_network();
  reversed_distances = {{0, 1}, {2, 0}};
  direction_mode = {1};
  observe({{{1, 0}, 6.0}});
  sheet(41, 1, 1, 2);
  heights("[model]\nkind=plane\nh0=10\ngx=0.001\ngy=0.002\n");
  ASSERT_EQ(calc(), 0);
  EXPECT_EQ(list_text(), qortest::read_file(kGolden + "/three_routes.txt"));
}

TEST_F(Trvclos2, FiveRoutesUnderVariantTwoCountOneMoreAngleOnRouteOne) {
  five_routes();
  observe({{{0, 2}, 4.0}, {{3, 1}, -3.0}});
  sheet(41, 2, 3, 1);
  ASSERT_EQ(calc(2), 0);
  qortest::expect_golden_file(kGolden + "/five_routes.txt", list_text());
  for (int route = 1; route <= 5; ++route) {
    int32_t st = -1;
    const LOS_REC r = accuracy(route, &st);
    ASSERT_EQ(st, 0);
    EXPECT_DOUBLE_EQ(r.start_direction, route == 1 ? 6.005 : 5.004) << route;
    EXPECT_DOUBLE_EQ(r.arrival_direction, route == 1 ? 4.001 : 3.0) << route;
  }
  double x = 0, y = 0;
  ASSERT_TRUE(coordinates(900, &x, &y));
  EXPECT_NEAR(x, 1000, 0.01);
  EXPECT_NEAR(y, 1000, 0.01);
}

TEST_F(Trvclos2, RerunReplacesTheRecordsAndKeepsTheHeightFields) {
  three_route_network();
  observe();
  sheet(41, 1, 1, 2);
  ASSERT_EQ(calc(), 0);
  LOS_STT();
  LOS_REC r{};
  int32_t st = -1;
  LOS_GET(2, &r, &st);
  r.height_closure = 0.012;
  r.height_limit = 0.05;
  r.direction_closure = 99;
  LOS_PUT(2, &r, &st);
  LOS_END();
  ASSERT_EQ(calc(), 0);
  LOS_STT();
  int32_t count = 0;
  LOS_MAX(&count);
  LOS_END();
  EXPECT_EQ(count, 3);
  const LOS_REC again = accuracy(2, &st);
  EXPECT_DOUBLE_EQ(again.height_closure, 0.012);
  EXPECT_DOUBLE_EQ(again.height_limit, 0.05);
  EXPECT_EQ(again.direction_closure, 0.0) << "a closing network";
  // The junction and the stations are changed in place, not filed again.
  for (int n : {900, 211}) {
    int32_t fip = 0, oprc = 0, jk = 0, rc = 0, count = 0;
    GET_INF_NMFK(edb, PStr(trvtest::en(n, pt(n).name)).raw(), 1, &fip, &oprc, &jk, &rc);
    while (rc == 0) {
      ++count;
      NXT_INF_NMFK(edb, &fip, &oprc, &jk, &rc);
    }
    EXPECT_EQ(count, 1) << n;
  }
}

// Two routes of three angles and 700 m each, a 10" error on route 1: the
// junction direction is the mean, d1 = -d2 = 5", and the junction is the
// midpoint of the two positions carried with the corrected angles
// (computed here). Every leg runs along an axis, so the stored angles are
// exact.
TEST_F(Trvclos2, EqualRoutesMeetAtTheMidpoint) {
  add(900, "J", 1000, 1000);
  add(901, "D", 1200, 1000);
  add(101, "B1", 1200, 1700);
  add(102, "K1", 1200, 1500);
  add(111, "S11", 1200, 1250);
  add(201, "B2", 1000, 100);
  add(202, "K2", 1000, 300);
  add(211, "S21", 1000, 650);
  routes = {{1, "R1", {101, 102, 111, 901, 900}}, {2, "R2", {201, 202, 211, 900, 901}}};
  junction_of = {{0, 900}, {1, 900}};
  observe({{{0, 1}, 10.0}});
  sheet(41, 1, 1, 2);
  ASSERT_EQ(calc(), 0);
  int32_t st = -1;
  const LOS_REC r1 = accuracy(1, &st), r2 = accuracy(2, &st);
  EXPECT_EQ(r1.direction_closure, 5.0);
  EXPECT_EQ(r2.direction_closure, -5.0);
  EXPECT_DOUBLE_EQ(r1.route_length, 700.0);
  EXPECT_DOUBLE_EQ(r2.route_length, 700.0);

  // Each route carried from its start with the closure spread in whole
  // seconds over its three angles.
  auto carry = [&](const std::vector<int>& p, int last, double d_seconds, double error) {
    double phi = trvtest::dir(pt(p[1]), pt(p[0])) + survcalc::kPi, x = pt(p[1]).x,
           y = pt(p[1]).y, done = 0;
    for (int i = 1; i <= last; ++i) {
      const Pt &b = pt(p[size_t(i - 1)]), &a = pt(p[size_t(i)]), &f = pt(p[size_t(i + 1)]);
      double beta = std::round((trvtest::dir(a, f) - trvtest::dir(a, b)) / kSec) * kSec;
      if (i == 2) beta += error * kSec;
      const double ck = std::round(i * d_seconds / 3);
      phi += beta - survcalc::kPi - (ck - done) * kSec;
      done = ck;
      const double s = std::hypot(f.x - a.x, f.y - a.y);
      x += s * std::cos(phi);
      y += s * std::sin(phi);
    }
    return std::make_pair(x, y);
  };
  const auto c1 = carry(routes[0].points, 3, r1.direction_closure, 10.0);
  const auto c2 = carry(routes[1].points, 2, r2.direction_closure, 0.0);
  double x = 0, y = 0;
  ASSERT_TRUE(coordinates(900, &x, &y));
  EXPECT_NEAR(x, (c1.first + c2.first) / 2, 0.002);
  EXPECT_NEAR(y, (c1.second + c2.second) / 2, 0.002);
  EXPECT_GT(std::hypot(c1.first - c2.first, c1.second - c2.second), 0.01) << "a real closure";
}

// A route of 30 stations runs over a page: the page starts with the route
// heading and the column headings again.
TEST_F(Trvclos2, PageBreakInsideARouteRepeatsItsHeading) {
  add(900, "J", 1000, 1000);
  add(901, "D", 1000, 1100);
  add(101, "B1", 1400, 1200);
  add(102, "K1", 1300, 1100);
  add(111, "S11", 1150, 1100);
  routes.push_back({1, "R1", {101, 102, 111, 901, 900}});
  std::vector<int> p = {201, 202};
  add(201, "B2", -2200, 900);
  add(202, "K2", -2000, 1000);
  for (int i = 1; i <= 29; ++i) {
    add(210 + i, "S" + std::to_string(i), -2000 + 100 * i, 1000 + (i % 2 == 0 ? 20 : -20));
    p.push_back(210 + i);
  }
  p.push_back(900);
  p.push_back(901);
  routes.push_back({2, "LONG", p});
  junction_of = {{0, 900}, {1, 900}};
  observe();
  sheet(41, 1, 1, 2);
  ASSERT_EQ(calc(), 0);
  const std::string text = list_text();
  size_t headings = 0, columns = 0;
  for (size_t at = 0; (at = text.find(u8("路線名    LONG"), at)) != std::string::npos; ++at) ++headings;
  for (size_t at = 0; (at = text.find(u8("観 測 角"), at)) != std::string::npos; ++at) ++columns;
  EXPECT_EQ(headings, 2u);
  EXPECT_EQ(columns, 3u);  // route 1 once, the long route twice
  // The second page of the long route starts with its heading (page 4,
  // 53 lines a page).
  std::vector<std::string> lines;
  for (size_t a = 0, b; (b = text.find('\n', a)) != std::string::npos; a = b + 1)
    lines.push_back(text.substr(a, b - a));
  ASSERT_GT(lines.size(), 3u * 53 + 3);
  EXPECT_NE(lines[3 * 53].find(u8("多角測量座標計算簿")), std::string::npos) << lines[3 * 53];
  EXPECT_NE(lines[3 * 53 + 2].find(u8("路線名    LONG")), std::string::npos);
}

TEST_F(Trvclos2, RouteCountsOutsideTwoToFiveAreRefused) {
  for (int count : {1, 6}) {
    points.clear();
    routes.clear();
    junction_of.clear();
    five_routes();
    if (count == 1) {
      routes.resize(1);
    } else {
      routes.push_back(routes[1]);
      routes.back().number = 6;
      junction_of[5] = 900;
    }
    observe();
    sheet(41, 1, 1, 2);
    qor::con::clear_log();
    EXPECT_EQ(calc(), 1) << count;
    EXPECT_TRUE(logged(u8("路線数が足りません"))) << count;
    EXPECT_EQ(list_text().find(u8("多角測量座標計算簿")), std::string::npos);
    int32_t st = 0;
    accuracy(1, &st);
    EXPECT_NE(st, 0) << "no record written";
  }
}

TEST_F(Trvclos2, ClassWithoutToleranceRowStopsTheRun) {
  three_route_network();
  observe();
  sheet(41, 1, 7, 2);  // 甲一 .. 乙三 are 1 to 6
  qor::con::clear_log();
  EXPECT_EQ(calc(), 1);
  EXPECT_TRUE(logged(u8("精度区分が許容範囲表にありません。")));
  double x = 0, y = 0;
  ASSERT_TRUE(coordinates(900, &x, &y));
  EXPECT_EQ(x, 0.0) << "the junction is not written";
}

TEST_F(Trvclos2, UnavailableCalculationWorkStillComputesAndReportsOnce) {
  three_route_network();
  observe();
  sheet(41, 1, 1, 2);
  heights("[calc]\navailable=0\n");
  ASSERT_EQ(calc(), 0);
  EXPECT_NE(list_text().find(u8("多角測量座標計算簿")), std::string::npos);
  double x = 0, y = 0;
  ASSERT_TRUE(coordinates(211, &x, &y));
  EXPECT_NEAR(x, 800, 0.01);
  const std::string log = wapdll_log();
  EXPECT_EQ(log.find("WGEO_DEF"), std::string::npos);
  EXPECT_EQ(log.find("WCAL_HIGGEO_XY"), std::string::npos);
  const size_t first = log.find("WERR_MSG 101 " + u8("多角点成果簿"));
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("WERR_MSG", first + 1), std::string::npos) << "reported once";
}

TEST_F(Trvclos2, RefusedPointsAreReportedOnceWithCode103) {
  three_route_network();
  observe();
  sheet(41, 1, 1, 2);
  heights("[refuse]\npoints=800,820;1200,850\n");
  ASSERT_EQ(calc(), 0);
  const std::string log = wapdll_log();
  EXPECT_NE(log.find("WGEO_DEL 211#S21 1"), std::string::npos) << log;
  const size_t first = log.find("WERR_MSG 103");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("WERR_MSG", first + 1), std::string::npos);
}

}  // namespace
