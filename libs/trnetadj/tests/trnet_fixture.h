// Traverse networks for the tests of TRNETADJ: true coordinates, routes as
// point lists (start reference, start point, stations, end point, end
// reference), observations derived from the truth (whole seconds, mm, an
// angle disturbed on request), the given points in the entity and figure
// databases and the input sheet of the program, with every server in
// process (the fixture of libs/trvclos/tests).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "qcore/text.h"
#include "qortest/point_table.h"
#include "trnetadj/state.h"
#include "y4conlib/console.h"

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result);

namespace trnettest {

using trnet::DIR_SPEC;
using trnet::NET_ROUTE;
using trvtest::en;
using trvtest::Pt;

struct NetRoute {
  int number = 0;
  std::string name;
  std::vector<int> pts;      // start reference, start, ..., end, end reference
  bool closing = true;       // the rows end with the end reference
  int16_t start_mode = 0;    // 1: the start direction from the coordinates
  int16_t end_mode = 0;
  bool no_end_ref = false;   // item 21 left empty
};

struct NetData : trvtest::NetworkData {
  std::vector<int> given;
  std::vector<NetRoute> nroutes;
  int32_t kind = 2;  // item 40
  uint8_t survey = 1, cls = 2, order = 3;
  double scale = 0.999912;  // item 9, the scale factor of the title block

  // The observation routes of the base fixture from the network routes.
  void observe_all(const std::map<std::pair<int, int>, double>& angle_error = {}) {
    routes.clear();
    for (const NetRoute& r : nroutes) routes.push_back({r.number, r.name, r.pts});
    observe(angle_error);
  }

  void put(shtdbmgr::Sheet& s, int item, int record, const std::string& data) {
    auto& recs = s.items[size_t(item - 1)].records;
    if (recs.size() < size_t(record)) recs.resize(size_t(record));
    recs[size_t(record - 1)].status = 2;
    recs[size_t(record - 1)].data = data;
  }
  static std::string i32(int32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); }
  static std::string i16(int16_t v) { return std::string(reinterpret_cast<char*>(&v), 2); }
  static std::string f64(double v) { return std::string(reinterpret_cast<char*>(&v), 8); }
  std::string enm(int n) {
    const Pt& p = pt(n);
    return pstr_bytes(en(p.number, p.name), 40);
  }

  // Files the given points (with coordinates) and every other point (as an
  // entity without coordinates), and writes the input sheet.
  void file() {
    for (const auto& [n, p] : points)
      entity(p, std::find(given.begin(), given.end(), n) != given.end());
    sheet_only();
  }
  void sheet_only() {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("TRVIN"));
    s.number = kInput;
    put(s, 1, 1, pstr_bytes("網平均", 32));
    put(s, 2, 1, pstr_bytes("（試験）", 32));
    put(s, 5, 1, pstr_bytes("2026/12/17", 16));
    put(s, 9, 1, f64(scale));
    put(s, 40, 1, i32(kind));
    put(s, 41, 1, std::string(1, char(survey)));
    put(s, 42, 1, std::string(1, char(cls)));
    put(s, 43, 1, std::string(1, char(order)));
    for (size_t i = 0; i < given.size(); ++i) put(s, 11, int(i + 1), enm(given[i]));
    int row = 0;
    for (size_t r = 0; r < nroutes.size(); ++r) {
      const NetRoute& def = nroutes[r];
      const int rec = int(r + 1);
      const auto& p = def.pts;
      put(s, 13, rec, pstr_bytes(en(def.number, def.name), 40));
      put(s, 17, rec, enm(p[0]));
      put(s, 15, rec, enm(p[1]));
      put(s, 18, rec, f64(def.start_mode == 1 ? 0.0 : trvtest::dir(pt(p[1]), pt(p[0]))));
      put(s, 25, rec, i16(def.start_mode));
      const int end = p[p.size() - 2], eref = p.back();
      put(s, 19, rec, enm(end));
      if (!def.no_end_ref) put(s, 21, rec, enm(eref));
      put(s, 22, rec, f64(def.end_mode == 1 ? 0.0 : trvtest::dir(pt(end), pt(eref))));
      put(s, 27, rec, i16(def.end_mode));
      const size_t last = def.closing ? p.size() : p.size() - 1;
      for (size_t i = 2; i < last; ++i) put(s, 28, ++row, enm(p[i]));
      put(s, 24, rec, i32(row));
    }
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  // Runs the work procedure with the variant; the result.
  int32_t run_net(int32_t variant) {
    qor::con::clear_log();
    return run(CAL_AP3, variant);
  }

  // The input sheet opened for the reader tests (no run).
  void open_input() {
    int32_t st = -1;
    READ_SHEET(qor::PStr("TRVIN   ").raw(), kInput, &input, &st);
    EXPECT_EQ(st, 0);
    trnet::reset_state();
    std::memcpy(&trnet::g.input, &input, 24);
    trnet::g.calc_kind = kind;
    qor::con::clear_log();
  }

  template <class T>
  T item(int16_t item_no, int16_t row) {
    T v{};
    bool found = false;
    int32_t st = -1;
    GET_SDBM_DATA(&input, item_no, row, &v, int16_t(sizeof v), &found, &st);
    return v;
  }

  // The console call log (the messages shown), UTF-8.
  static std::string shown() {
    std::string all;
    for (const std::string& line : qor::con::call_log()) all += line + "\n";
    return all;
  }
  // Whether a message (a code page 932 literal) was shown.
  static bool shows(const std::string& text) {
    return shown().find(qor::cp932_to_utf8(text)) != std::string::npos;
  }
};

// Two given points A, B with their references, junctions J1 (direction
// point D1) and J2 (D2), four routes: A and B to each junction.
inline void four_route_network(NetData& d) {
  d.add(1, "A", 1000, 1000);
  d.add(2, "RA", 1200, 800);
  d.add(3, "B", 1000, 3000);
  d.add(4, "RB", 1200, 3200);
  d.add(10, "J1", 1600, 1800);
  d.add(11, "D1", 1800, 1900);
  d.add(20, "J2", 400, 2000);
  d.add(21, "D2", 300, 2200);
  d.add(101, "S101", 1250, 1300);
  d.add(102, "S102", 1450, 1550);
  d.add(201, "S201", 1300, 2700);
  d.add(202, "S202", 1500, 2300);
  d.add(301, "S301", 700, 1300);
  d.add(302, "S302", 500, 1650);
  d.add(401, "S401", 800, 2700);
  d.add(402, "S402", 550, 2350);
  d.given = {1, 3, 2, 4};
  d.kind = 2;
  d.nroutes = {{1, "北一号", {2, 1, 101, 102, 10, 11}},
               {2, "東二号", {4, 3, 201, 202, 10, 11}},
               {3, "西三号", {2, 1, 301, 302, 20, 21}},
               {4, "南四号", {4, 3, 401, 402, 20, 21}}};
  d.nroutes[1].start_mode = 1;
}

// One route from A to B between given points (item 40 = 1), an angle
// disturbed by 5 seconds; the points that the four-route network has too
// lie where they lie there.
inline void single_route(NetData& d) {
  d.add(1, "A", 1000, 1000);
  d.add(2, "RA", 1200, 800);
  d.add(3, "B", 1000, 3000);
  d.add(4, "RB", 1200, 3200);
  d.add(5, "S1", 1300, 1300);
  d.add(6, "S2", 1250, 1700);
  d.given = {1, 3};
  d.kind = 1;
  d.nroutes = {{1, "単路線", {2, 1, 5, 6, 3, 4}}};
  d.observe_all({{{0, 2}, 5.0}});
}
// The same points, one route closed on its start point A.
inline void closed_route(NetData& d) {
  single_route(d);
  d.nroutes = {{2, "閉合", {2, 1, 5, 6, 1, 2}}};
  d.observe_all();
}
// The four-route network and J3, reached from J1 only (routes 5 and 6).
inline void junction_behind_junction(NetData& d) {
  four_route_network(d);
  d.add(30, "J3", 2000, 2600);
  d.add(31, "D3", 2200, 2700);
  d.add(501, "S501", 1900, 2100);
  d.add(601, "S601", 1650, 2400);
  d.nroutes.push_back({5, "五号", {11, 10, 501, 30, 31}, true, 1});
  d.nroutes.push_back({6, "六号", {11, 10, 601, 30, 31}, true, 1});
  d.observe_all({{{0, 1}, 2.0}});
}
// The four-route network and two junctions joined only to each other.
inline void isolated_junctions(NetData& d) {
  four_route_network(d);
  d.add(40, "J4", 3000, 3000);
  d.add(41, "D4", 3100, 3000);
  d.add(50, "J5", 3000, 3500);
  d.add(51, "D5", 3100, 3500);
  d.add(701, "S701", 2900, 3200);
  d.add(702, "S702", 3100, 3300);
  d.nroutes.push_back({5, "孤立一", {41, 40, 701, 50, 51}, true, 1});
  d.nroutes.push_back({6, "孤立二", {41, 40, 702, 50, 51}, true, 1});
  d.observe_all();
}

// The test base: the servers in process and a network to file.
class NetTest : public trvtest::Network {
 protected:
  void SetUp() override {
    trvtest::Network::SetUp();
    qortest::make_point_table();
    d.edb = edb;
  }
  NetData d;
};

}  // namespace trnettest
