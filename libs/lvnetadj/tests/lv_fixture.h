// Levelling networks for the tests of LVNETADJ: points with true heights
// (some of them entities with coordinates), routes as point lists, and the
// legs filed as forward and reverse records of the distance table, with
// every server in process (the network fixture of libs/trvclos/tests).
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lvnetadj/lvnetadj.h"
#include "trnet_fixture.h"
#include "qcore/text.h"
#include "trnetadj/serch_al.h"
#include "y4appkit/console.h"
#include "y4conlib/console.h"

namespace lvtest {

using qor::PStr;
using trvtest::en;

struct LvPoint {
  std::string name;
  double height = 0;   // true height
  bool entity = false; // filed as a point entity (known points always)
  double x = 0, y = 0;
};

// One leg as filed: forward from `from` (instrument) to `to`, and, unless
// fore_only, the reverse. Flat legs (angle 0) carry their height difference
// in instrument minus target height.
struct LegObs {
  int from, to;
  double dist;          // horizontal distance (m)
  double angle_sec;     // forward vertical angle, whole seconds
  double inst, target;  // forward instrument and target heights
  bool reverse = true;
  bool forward = true;
};

struct LvRoute {
  int number;
  std::string name;
  std::vector<int> pts;  // start, listed points, end
};

struct LvData : trnettest::NetData {
  std::map<int, LvPoint> lp;
  std::vector<int> known;
  std::vector<LvRoute> lroutes;
  std::vector<LegObs> legs;
  uint8_t accuracy_flag = 0;
  double scale = 1.0;

  void point(int n, const std::string& name, double h, bool entity = false, double x = 0,
             double y = 0) {
    lp[n] = {name, h, entity, x, y};
  }
  bool is_entity(int n) const {
    return lp.at(n).entity || std::find(known.begin(), known.end(), n) != known.end();
  }
  std::string enm_text(int n) const { return en(n, lp.at(n).name); }
  std::string enm(int n) const { return pstr_bytes(enm_text(n), 40); }

  // A reciprocal leg from the true heights: the vertical angle whose
  // tangent carries the height difference, to whole seconds; the reverse
  // with the opposite angle. `error` adds metres to the observed difference.
  // Between two entities the distance is that of their coordinates.
  void leg(int a, int b, double dist, double error = 0.0) {
    const LvPoint &pa = lp.at(a), &pb = lp.at(b);
    if (is_entity(a) && is_entity(b)) dist = std::hypot(pb.x - pa.x, pb.y - pa.y);
    const double dh = lp.at(b).height - lp.at(a).height + error;
    const double sec = std::round(std::atan(dh / dist) * 648000.0 / trvtest::kPi);
    legs.push_back({a, b, dist, sec, 1.5, 1.5});
  }
  // A flat leg: height difference dh as instrument minus target height.
  void flat(int a, int b, double dist, double dh) {
    legs.push_back({a, b, dist, 0.0, 1.5 + dh / 2, 1.5 - dh / 2});
  }

  static double packed_sec(double sec) {
    const double s = std::fabs(sec);
    const long whole = std::lround(s);
    const double p = double(whole / 3600) + double(whole / 60 % 60) / 100 + double(whole % 60) / 10000;
    return sec < 0 ? -p : p;
  }

  // The table holds zenith angles (vertical-angle form 2 of the test
  // conditions).
  void file_legs() {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    for (const LegObs& l : legs) {
      const double rad = l.angle_sec * trvtest::kPi / 648000.0;
      const double slope = l.dist / std::cos(rad);
      if (l.forward)
        RDB_KYORI_PUT(&d, PStr(enm_text(l.from)).raw(), PStr(enm_text(l.to)).raw(),
                      packed_sec(324000.0 - l.angle_sec), slope, l.inst, l.target, 0, l.dist, 1.0);
      if (l.reverse)
        RDB_KYORI_PUT(&d, PStr(enm_text(l.to)).raw(), PStr(enm_text(l.from)).raw(),
                      packed_sec(324000.0 + l.angle_sec), slope, l.target, l.inst, 0, l.dist, 1.0);
    }
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }

  void file_points() {
    for (const auto& [n, p] : lp) {
      const bool is_known = std::find(known.begin(), known.end(), n) != known.end();
      if (!p.entity && !is_known) continue;
      COD_REC c{};
      c.x = p.x;
      c.y = p.y;
      c.height = is_known ? p.height : 0.0;
      int32_t fip = 0, eid = 0, child = 0;
      WT_FDB_PNT(edb, &fip, &c);
      PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, PStr(enm_text(n)).raw(), &eid);
      WT_INF_JDB2(edb, 101, eid, &child, -1);
    }
  }

  void file_sheet() {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("TRVIN"));
    s.number = kInput;
    put(s, 1, 1, pstr_bytes("高低網", 32));
    put(s, 2, 1, pstr_bytes("（試験）", 32));
    put(s, 5, 1, pstr_bytes("2026/12/17", 16));
    put(s, 6, 1, std::string(1, char(accuracy_flag)));
    put(s, 9, 1, f64(scale));
    put(s, 40, 1, i32(kind));
    put(s, 42, 1, std::string(1, char(cls)));
    put(s, 43, 1, std::string(1, char(order)));
    for (size_t i = 0; i < known.size(); ++i) put(s, 11, int(i + 1), enm(known[i]));
    int row = 0;
    for (size_t r = 0; r < lroutes.size(); ++r) {
      const LvRoute& def = lroutes[r];
      const int rec = int(r + 1);
      put(s, 13, rec, pstr_bytes(en(def.number, def.name), 40));
      put(s, 15, rec, enm(def.pts.front()));
      put(s, 19, rec, enm(def.pts.back()));
      for (size_t i = 1; i < def.pts.size(); ++i) put(s, 28, ++row, enm(def.pts[i]));
      put(s, 24, rec, i32(row));
    }
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  void file() {
    file_points();
    file_legs();
    file_sheet();
  }

  // Heights from flat legs along a route: every listed point gets the
  // chained height.
  void flat_route(const LvRoute& r, double dist, double dh_per_leg) {
    lroutes.push_back(r);
    for (size_t i = 1; i < r.pts.size(); ++i) flat(r.pts[i - 1], r.pts[i], dist, dh_per_leg);
  }

  // The input sheet opened as the run's sheet, without a run, and the
  // progress window.
  void open_run() {
    open_input();
    qor::con::reset();
    OPN_WND(&trnet::g.wnd, 1, 30, 4);
  }

  int32_t run_lv(int32_t print_mode) {
    qor::con::clear_log();
    return run(lvnet::run, print_mode);
  }

  // Height of a point entity (false without one).
  bool entity_height(int n, double* h, int16_t* flag = nullptr) {
    int32_t jid = 0, fk = 0, fip = 0;
    RD_INF_FM_ENM(edb, 101, PStr(enm_text(n)).raw(), &jid, &fk, &fip);
    if (jid == 0 || fip == 0) return false;
    COD_REC c{};
    RD_FDB_PNT(edb, &fip, &c);
    *h = c.height;
    if (flag) *flag = c.flag;
    return true;
  }
  // The five-route network registered: the junctions and the listed entity
  // B1 near their true heights, flagged; A1 has no entity and stays
  // without one.
  void expect_five_route_heights() {
    for (int n : {10, 20, 201}) {
      double h = 0;
      int16_t flag = 0;
      ASSERT_TRUE(entity_height(n, &h, &flag)) << n;
      EXPECT_NEAR(h, lp.at(n).height, 0.01) << n;
      EXPECT_EQ(flag, 1) << n;
    }
    double h = 0;
    EXPECT_FALSE(entity_height(101, &h));
  }
};

class LvTest : public trvtest::Network {
 protected:
  void SetUp() override {
    trvtest::Network::SetUp();
    d.edb = edb;
  }
  LvData d;
};

// Three known points K1..K3, junctions J1 (10) and J2 (20), five routes
// with one listed point each; observed differences disturbed by a few mm.
inline void five_route_network(LvData& d) {
  d.point(1, "K1", 100.000, true, 1000, 1000);
  d.point(2, "K2", 105.000, true, 1000, 3000);
  d.point(3, "K3", 98.000, true, 3000, 2000);
  d.point(10, "J1", 103.217, true, 1500, 2000);
  d.point(20, "J2", 101.404, true, 2500, 2000);
  d.point(101, "A1", 101.5);
  d.point(201, "B1", 104.2, true, 1300, 2600);
  d.point(301, "C1", 102.3);
  d.point(401, "D1", 99.7);
  d.point(501, "E1", 103.1);
  d.known = {1, 2, 3};
  d.lroutes = {{1, "第一路線", {1, 101, 10}},
               {2, "第二路線", {2, 201, 10}},
               {3, "第三路線", {10, 301, 20}},
               {4, "第四路線", {3, 401, 20}},
               {5, "第五路線", {2, 501, 20}}};
  d.leg(1, 101, 420.0, 0.004);
  d.leg(101, 10, 380.0);
  d.leg(2, 201, 610.0, -0.003);
  d.leg(201, 10, 290.0);
  d.leg(10, 301, 350.0, 0.002);
  d.leg(301, 20, 450.0);
  d.leg(3, 401, 300.0, -0.005);
  d.leg(401, 20, 500.0);
  d.leg(2, 501, 700.0, 0.006);
  d.leg(501, 20, 650.0);
}

}  // namespace lvtest
