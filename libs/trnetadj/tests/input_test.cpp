// The route and point reader over input sheets in process: station and
// point limits, closing angles, the route checks, the unified directions
// of the junctions.
#include <gtest/gtest.h>

#include "trnetadj/input.h"
#include "trnetadj/serch_al.h"
#include "trnetadj/sheetio.h"
#include "trnet_fixture.h"

namespace {

using namespace trnettest;
using trnet::g;

bool shows(const std::string& text) { return NetData::shows(text); }

// Route r read from the input sheet into the header and the stations.
int32_t read_route(int32_t r, NET_ROUTE* h, trnet::ROUTE_STATION* st) {
  DIR_SPEC spec{};
  int32_t status = -1;
  trnet::GETROOT(h, st, &spec, r, &status);
  return status;
}

// A straight route A -> B of `rows` station rows (the last the end point)
// between two given points with references.
void long_route(NetData& d, int rows) {
  d.add(1, "A", 0, 0);
  d.add(2, "RA", -100, 0);
  d.add(3, "B", 0, 100.0 * rows);
  d.add(4, "RB", 100, 100.0 * rows);
  std::vector<int> pts = {2, 1};
  for (int i = 1; i < rows; ++i) {
    d.add(1000 + i, "P" + std::to_string(i), 0, 100.0 * i);
    pts.push_back(1000 + i);
  }
  pts.push_back(3);
  pts.push_back(4);
  d.given = {1, 3};
  d.nroutes = {{1, "長路線", pts, false}};
  d.kind = 1;
}

TEST_F(NetTest, StationLimitOfARoute) {
  // Start reference, start point, the rows and the end reference: 97 rows
  // come to 100 stations, 98 to 101.
  struct Case {
    int rows;
    bool accepted;
  };
  for (const Case c : {Case{97, true}, Case{98, false}}) {
    SCOPED_TRACE(c.rows);
    d.points.clear();
    long_route(d, c.rows);
    d.file();
    d.open_input();
    NET_ROUTE h{};
    static trnet::Stations st;
    EXPECT_EQ(read_route(1, &h, st), 0);
    EXPECT_EQ(!trnet::failed(), c.accepted);
    EXPECT_EQ(shows("路線名長路線：視準点の数が制限を越えました。"), !c.accepted);
    if (c.accepted) {
      EXPECT_EQ(h.m, 100);
      EXPECT_EQ(h.n, 97);  // no closing angle: m - 3
      EXPECT_EQ(st[99].number, 3);
      EXPECT_EQ(st[100].number, 4);
    }
  }
}

TEST_F(NetTest, ClosingAngleDecidesTheAngleCount) {
  four_route_network(d);
  d.observe_all();
  for (bool closing : {true, false}) {
    SCOPED_TRACE(closing);
    d.nroutes[0].closing = closing;
    d.file();
    d.open_input();
    NET_ROUTE h{};
    static trnet::Stations st;
    trnet::HENSIN_TBL_OPEN();
    const int32_t status = read_route(1, &h, st);
    trnet::HENSIN_TBL_CLOSE();
    ASSERT_EQ(status, 0);
    // Stations: RA, A, S101, S102, J1, D1.
    EXPECT_EQ(h.m, 6);
    EXPECT_EQ(h.n, closing ? 4 : 3);
    EXPECT_EQ(st[5].number, 10);
    EXPECT_EQ(st[6].number, 11);
    EXPECT_EQ(st[6].dist, 0.0);
    if (closing) {
      const double truth = trvtest::dir(d.pt(10), d.pt(11)) - trvtest::dir(d.pt(10), d.pt(102));
      EXPECT_NEAR(trnet::SEIKIKA(st[6].angle), trnet::SEIKIKA(truth), 1e-5);
    } else {
      EXPECT_EQ(st[6].angle, 0.0);
    }
    // Sides to the millimetre, angles to whole seconds.
    EXPECT_NEAR(st[3].dist, std::hypot(250, 300), 0.0005);
    EXPECT_EQ(h.name[0], 6);
  }
}

TEST_F(NetTest, PointAndRouteLimits) {
  struct Case {
    int given;        // given points in item 11
    int routes;       // copies of a route J1 -> J2 (or A -> B)
    const char* message;
  };
  // 99 given points and two junctions make the 101st point; 101 given
  // points overrun the table before any route is read.
  const Case cases[] = {
      {98, 1, nullptr},
      {99, 1, "交点の数が制限を越えました｡"},
      {100, 0, nullptr},
      {101, 0, "与点の数が制限を越えました｡"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    d.points.clear();
    d.given.clear();
    for (int i = 1; i <= c.given; ++i) {
      d.add(i, "G" + std::to_string(i), i, i);
      d.given.push_back(i);
    }
    d.add(500, "J1", 0, 0);
    d.add(501, "J2", 10, 0);
    d.add(502, "RJ", 20, 0);
    d.nroutes.clear();
    for (int r = 0; r < c.routes; ++r) d.nroutes.push_back({r + 1, "R", {502, 500, 501, 502}});
    d.file();
    d.open_input();
    trnet::GETPANL2();
    if (!trnet::failed()) trnet::INPROOT();
    EXPECT_EQ(c.message != nullptr && shows(c.message), c.message != nullptr) << NetData::shown();
    EXPECT_LE(g.G + g.K, trnet::kMaxPoints);
    if (!c.message && c.routes) {
      EXPECT_EQ(g.K, 2);
    }
  }
}

TEST_F(NetTest, MoreThanAHundredRoutesAreRefused) {
  d.add(1, "A", 0, 0);
  d.add(2, "RA", -100, 0);
  d.add(3, "B", 0, 300);
  d.add(4, "RB", 100, 300);
  d.add(5, "S", 10, 150);
  d.given = {1, 3};
  d.nroutes.assign(1, NetRoute{1, "R", {2, 1, 5, 3, 4}});
  d.kind = 1;
  d.observe_all();
  for (int n : {100, 101}) {
    SCOPED_TRACE(n);
    d.nroutes.assign(size_t(n), d.nroutes[0]);
    d.file();
    d.open_input();
    trnet::HENSIN_TBL_OPEN();
    trnet::GETPANL2();
    trnet::INPROOT();
    trnet::HENSIN_TBL_CLOSE();
    EXPECT_EQ(trnet::failed(), n > 100) << NetData::shown();
    EXPECT_EQ(shows("路線の数が制限を越えました｡"), n > 100);
    EXPECT_EQ(g.R, 100);
  }
}

TEST_F(NetTest, RouteAndNetworkChecks) {
  struct Case {
    const char* what;
    int32_t kind;
    void (*change)(NetData&);
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"network", 2, [](NetData&) {}, nullptr},
      {"both ends given", 2,
       [](NetData& n) { n.nroutes.push_back({5, "両端", {2, 1, 301, 3, 4}}); },
       "路線名：両端路線の両端がともに与点です。"},
      {"junction to given", 2,
       [](NetData& n) { n.nroutes.push_back({5, "逆", {11, 10, 102, 1, 2}, true, 1}); },
       "路線名：逆交点から与点への観測です。"},
      {"direction given at a junction", 2,
       [](NetData& n) { n.nroutes.push_back({5, "交交", {11, 10, 301, 20, 21}}); },
       "路線名：交交交点に取付方向角の指定があります。"},
      {"junction in a single route", 1, [](NetData&) {},
       "路線名：北一号観測路線に交点が含まれています。"},
      {"no observations", 2, [](NetData& n) { n.nroutes[0].pts = {2, 1, 901, 10, 11}; },
       "路線名：北一号路線長がゼロです。"},
      {"a third reference at J1", 2,
       [](NetData& n) { n.nroutes.push_back({5, "第五", {2, 1, 101, 10, 102}}); },
       "点番号 10：統一方向がふぞろいです。"},
      {"J2 met once", 2, [](NetData& n) { n.nroutes.pop_back(); },
       "点番号 20：観測の回数が足りません。"},
      {"no route", 2, [](NetData& n) { n.nroutes.clear(); }, "交点の数が０個です｡"},
      {"one route per junction", 2,
       [](NetData& n) { n.nroutes = {n.nroutes[0], n.nroutes[2]}; },
       "路線データの数が足りません｡"},
      {"no given point", 2, [](NetData& n) { n.given.clear(); }, "与点デ－タの数が０個です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.points.clear();
    four_route_network(d);
    d.add(901, "欠測", 5000, 5000);
    d.kind = c.kind;
    d.observe_all();  // the changed routes may lack observations
    c.change(d);
    d.file();
    d.open_input();
    trnet::HENSIN_TBL_OPEN();
    trnet::SET_MARM();
    trnet::GETPANL2();
    if (!trnet::failed()) trnet::INPROOT();
    if (!trnet::failed() && c.kind == 2) trnet::CHKALLR();
    trnet::HENSIN_TBL_CLOSE();
    EXPECT_EQ(trnet::failed(), c.message != nullptr) << NetData::shown();
    if (c.message) {
      EXPECT_TRUE(shows(c.message)) << NetData::shown();
    }
  }
}

TEST_F(NetTest, ReaderFillsThePointAndRouteTables) {
  four_route_network(d);
  d.observe_all();
  d.file();
  d.open_input();
  trnet::HENSIN_TBL_OPEN();
  trnet::SET_MARM();
  trnet::GETPANL2();
  trnet::INPROOT();
  trnet::HENSIN_TBL_CLOSE();
  ASSERT_FALSE(trnet::failed()) << NetData::shown();
  EXPECT_EQ(g.G, 4);
  EXPECT_EQ(g.K, 2);
  EXPECT_EQ(g.R, 4);
  EXPECT_EQ(g.pt[5].number, 10);
  EXPECT_EQ(g.pt[5].state, trnet::kJunctionOpen);
  EXPECT_EQ(g.pt[6].number, 20);
  EXPECT_EQ(g.pt[1].appr[trnet::kX], 1000.0);
  // A's direction is that of its reference, from the sheet or the
  // coordinates (route 2 starts with mode 1 at B).
  EXPECT_NEAR(g.pt[1].appr[trnet::kDir], trvtest::dir(d.pt(1), d.pt(2)), 5e-6);
  EXPECT_NEAR(g.pt[2].appr[trnet::kDir], trvtest::dir(d.pt(3), d.pt(4)), 5e-6);
  const NET_ROUTE& r1 = g.rt[1];
  EXPECT_EQ(r1.start, 1);
  EXPECT_EQ(r1.end, 5);
  EXPECT_EQ(r1.m, 6);
  EXPECT_EQ(r1.n, 4);
  EXPECT_EQ(r1.a, -1.0);
  EXPECT_EQ(r1.b, 1.0);
  const double s = std::hypot(250, 300) + std::hypot(200, 250) + std::hypot(150, 250);
  EXPECT_NEAR(r1.length, s, 0.002);
  EXPECT_NEAR(r1.shortest, std::hypot(150, 250), 0.0005);
  // The carried direction change: the end reference's direction seen from
  // the start reference's.
  const double change = trvtest::dir(d.pt(10), d.pt(11)) - trvtest::dir(d.pt(1), d.pt(2));
  EXPECT_NEAR(trnet::SEIKIKA2(trnet::SEIKIKA(r1.dirchange - change)), 0.0, 1e-5);
}

}  // namespace
