// A traverse network for the tests of the traverse closure programs: true
// coordinates of the points, the routes as point lists, the observations
// derived from the truth (angles to whole seconds, distances to mm, an
// angle or a distance disturbed on request) in the angle and distance
// tables, the known points in the entity and figure databases, and the
// route input sheet, with every server in process.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/records.h"
#include "jkn_srv/server.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "survcalc/constants.h"
#include "survcalc/route_accuracy.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4wapdll/y4wapdll.h"

namespace trvtest {

namespace fs = std::filesystem;
using qor::PStr;
using survcalc::kPi;

inline std::string en(int n, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}

struct Pt {
  int number;
  std::string name;  // code page 932
  double x, y;
};

struct RouteDef {
  int number;
  std::string name;
  std::vector<int> points;  // backsight, start, stations in order
};

inline double dir(const Pt& a, const Pt& b) {
  double t = std::atan2(b.y - a.y, b.x - a.x);
  return t < 0 ? t + 2 * kPi : t;
}

// Radians to the tables' packed DDD.MMSS, whole seconds.
inline double packed(double rad) {
  long s = std::lround(rad * 648000 / kPi);
  s = ((s % 1296000) + 1296000) % 1296000;
  return double(s / 3600) + double(s / 60 % 60) / 100 + double(s % 60) / 10000;
}

// The network: points, routes, observations, entities and the input sheet.
// The servers it files through are the caller's.
struct NetworkData {
  // Page 5: zone 9, coordinates rounded to mm (switch on), angles to whole
  // seconds, distances to mm, cosines and sines to 6 decimals.
  static void conditions(uint8_t sw = 1) {
    JKN_PAGE page = jkn_srv::default_page(5);
    const int8_t values[19] = {1, 9, int8_t(sw), 3, 1, 0, 1, 4, 1, 2, 3, 1, 3, 1, 3, 1, 1, 6, 1};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(5, jkn_srv::current_sub_page(5), page);
  }

  const Pt& pt(int n) const { return points.at(n); }
  void add(int n, const std::string& name, double x, double y) { points[n] = {n, name, x, y}; }

  // A point entity with its figure and its kind-101 child; `height` is
  // filed with it.
  void entity(const Pt& p, bool known, double height = 0.0) {
    COD_REC c{};
    c.x = known ? p.x : 0;
    c.y = known ? p.y : 0;
    c.height = height;
    int32_t fip = 0, eid = 0, child = 0;
    WT_FDB_PNT(edb, &fip, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, PStr(en(p.number, p.name)).raw(), &eid);
    WT_INF_JDB2(edb, 101, eid, &child, -1);
  }

  // Observations of every route from the truth; `angle_error` adds seconds
  // to the angle at (route index, station index from 0).
  void observe(const std::map<std::pair<int, int>, double>& angle_error = {}) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    for (size_t r = 0; r < routes.size(); ++r) {
      const auto& p = routes[r].points;
      for (size_t i = 1; i + 1 < p.size(); ++i) {
        const Pt &back = pt(p[i - 1]), &at = pt(p[i]), &fore = pt(p[i + 1]);
        double beta = dir(at, fore) - dir(at, back);
        auto e = angle_error.find({int(r), int(i - 1)});
        if (e != angle_error.end()) beta += e->second * kPi / 648000;
        while (beta < 0) beta += 2 * kPi;
        RDB_HORI_PUT(&a, PStr(en(at.number, at.name)).raw(), PStr(en(back.number, back.name)).raw(),
                     PStr(en(fore.number, fore.name)).raw(), packed(beta));
        const double s = std::round(std::hypot(fore.x - at.x, fore.y - at.y) * 1000) / 1000;
        const bool turned = reversed_distances.count({int(r), int(i - 1)}) != 0;
        const Pt &from = turned ? fore : at, &to = turned ? at : fore;
        RDB_KYORI_PUT(&d, PStr(en(from.number, from.name)).raw(),
                      PStr(en(to.number, to.name)).raw(), 0, s, 1.5, 1.5, 0, s, 1.0);
      }
    }
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }

  static std::string pstr_bytes(const std::string& text, size_t capacity) {
    std::string s(1, char(text.size()));
    s += text;
    s.resize(capacity + 1, '\0');
    return s;
  }

  // The route input sheet: the routes, the class bytes from `class_item`,
  // title and date. Every point is an entity (the known ones with their
  // coordinates).
  void sheet(int16_t class_item, int8_t kind, int8_t accuracy, int8_t order) {
    std::map<int, bool> known;
    for (const auto& r : routes)
      for (int i : {0, 1})
        if (computed.count(r.points[size_t(i)]) == 0) known[r.points[size_t(i)]] = true;
    for (const auto& [n, p] : points) entity(p, known.count(n) != 0);
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("TRVIN"));
    s.number = kInput;
    auto put = [&](int item, int record, const std::string& data) {
      auto& recs = s.items[size_t(item - 1)].records;
      if (recs.size() < size_t(record)) recs.resize(size_t(record));
      recs[size_t(record - 1)].status = 2;
      recs[size_t(record - 1)].data = data;
    };
    auto i32 = [](int32_t v) { return std::string(reinterpret_cast<char*>(&v), 4); };
    int station = 0;
    for (size_t r = 0; r < routes.size(); ++r) {
      const auto& def = routes[r];
      const int rec = int(r + 1);
      put(13, rec, pstr_bytes(en(def.number, def.name), 40));
      const Pt &b = pt(def.points[0]), &k = pt(def.points[1]);
      put(15, rec, pstr_bytes(en(k.number, k.name), 40));
      put(17, rec, pstr_bytes(en(b.number, b.name), 40));
      double t = direction_mode.count(int(r)) != 0 ? 0.0 : dir(k, b);
      put(18, rec, std::string(reinterpret_cast<char*>(&t), 8));
      if (direction_mode.count(int(r)) != 0) put(25, rec, std::string("\x01\x00", 2));
      const Pt& end = pt(junction_of.at(int(r)));
      put(19, rec, pstr_bytes(en(end.number, end.name), 40));
      for (size_t i = 2; i < def.points.size(); ++i) {
        const Pt& p = pt(def.points[i]);
        put(28, ++station, pstr_bytes(en(p.number, p.name), 40));
      }
      put(24, rec, i32(station));
    }
    put(1, 1, pstr_bytes("多角網", 32));
    put(2, 1, pstr_bytes("（試験）", 32));
    put(5, 1, pstr_bytes("2026/12/17", 16));
    put(class_item, 1, std::string(1, char(kind)));
    put(class_item + 1, 1, std::string(1, char(accuracy)));
    put(class_item + 2, 1, std::string(1, char(order)));
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  // Opens the input sheet and a new list sheet and runs the program's work
  // procedure; the list as UTF-8 lines (trailing blanks removed).
  template <class Work>
  int32_t run(Work work, int32_t variant = 0) {
    int32_t st = -1;
    READ_SHEET(PStr("TRVIN   ").raw(), kInput, &input, &st);
    EXPECT_EQ(st, 0);
    READ_SHEET(PStr("TRVLIST ").raw(), -1, &list, &st);
    EXPECT_EQ(st, 0);
    uint8_t first[28] = {}, second[28] = {};
    std::memcpy(first, &input, 24);
    std::memcpy(second, &list, 24);
    std::memcpy(second + 24, &variant, 4);
    int32_t result = -1;
    work(first, second, &result);
    return result;
  }

  std::string list_text() {
    std::string text;
    const int16_t n = GET_SDBM_MAXRNO(&list, 2);
    for (int16_t r = 1; r <= n; ++r) {
      uint8_t buf[181] = {};
      bool found = false;
      int32_t st = 0;
      GET_SDBM_DATA(&list, 2, r, buf, 181, &found, &st);
      std::string line(reinterpret_cast<const char*>(buf + 1), buf[0]);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += qor::cp932_to_utf8(line) + "\n";
    }
    return text;
  }

  // The coordinates of a point entity in the figure database.
  bool coordinates(int n, double* x, double* y) {
    const Pt& p = pt(n);
    int32_t jid = 0, fk = 0, fip = 0;
    RD_INF_FM_ENM(edb, 101, PStr(en(p.number, p.name)).raw(), &jid, &fk, &fip);
    if (jid == 0 || fip == 0) return false;
    COD_REC c{};
    RD_FDB_PNT(edb, &fip, &c);
    *x = c.x;
    *y = c.y;
    return true;
  }

  LOS_REC accuracy(int route, int32_t* status) {
    LOS_REC r{};
    LOS_STT();
    LOS_GET(route, &r, status);
    LOS_END();
    return r;
  }

  std::string wapdll_log() { return qortest::read_file(qor::run_log_path(y4wapdll::kLogName)); }

  // Junction J (900) and its direction point D (901), three routes.
  void three_route_network() {
    add(900, "J", 1000, 1000);
    add(901, "D", 1150, 1080);
    add(101, "B1", 600, 1500);
    add(102, "K1", 700, 1300);
    add(111, "S11", 900, 1250);
    add(201, "B2", 500, 500);
    add(202, "K2", 600, 700);
    add(211, "S21", 800, 820);
    add(301, "B3", 1600, 500);
    add(302, "K3", 1400, 650);
    add(311, "S31", 1200, 850);
    routes = {{1, "A北部幹線路線第一号", {101, 102, 111, 901, 900}},  // 19 bytes
              {2, "西路線", {201, 202, 211, 900, 901}},
              {3, "南路線", {301, 302, 311, 900, 901}}};
    junction_of = {{0, 900}, {1, 900}, {2, 900}};
  }
  // Junctions A (900) and B (910) with their direction points 901, 911.
  void two_junction_network() {
    add(900, "A", 1000, 1000);
    add(901, "DA", 1100, 900);
    add(910, "B", 1000, 1800);
    add(911, "DB", 1100, 1900);
    add(101, "B1", 300, 700);
    add(102, "K1", 400, 800);
    add(111, "S11", 600, 850);
    add(112, "S12", 850, 880);
    add(201, "B2", 1700, 600);
    add(202, "K2", 1600, 700);
    add(211, "S21", 1400, 850);
    add(212, "S22", 1200, 950);
    add(301, "B3", 300, 2200);
    add(302, "K3", 400, 2100);
    add(311, "S31", 600, 2000);
    add(312, "S32", 850, 1950);
    add(401, "B4", 1700, 2300);
    add(402, "K4", 1600, 2200);
    add(411, "S41", 1400, 2000);
    add(412, "S42", 1200, 1850);
    add(511, "M1", 1050, 1250);
    add(512, "M2", 950, 1550);
    routes = {{1, "R1", {101, 102, 111, 112, 901, 900}},
              {2, "R2", {201, 202, 211, 212, 900, 901}},
              {3, "R3", {301, 302, 311, 312, 911, 910}},
              {4, "R4", {401, 402, 411, 412, 910, 911}},
              {5, "R5", {901, 900, 511, 512, 910, 911}}};
    junction_of = {{0, 900}, {1, 900}, {2, 910}, {3, 910}, {4, 910}};
    computed = {900, 901, 910, 911};
  }
  static constexpr int32_t kInput = 5;
  uint8_t* edb = nullptr;  // the entity block the points are filed through
  SHEET_REC input{}, list{};
  std::map<int, Pt> points;
  std::vector<RouteDef> routes;
  std::map<int, int> junction_of;  // route index -> the junction point (item 19)
  std::set<int> computed;          // start or backsight points without coordinates
  // Distances stored from the sighted point back (route index, set-up
  // index); routes whose starting direction comes from the coordinates
  // (direction mode 1, item 18 left 0).
  std::set<std::pair<int, int>> reversed_distances;
  std::set<int> direction_mode;
};

class Network : public ::testing::Test, public NetworkData {
 protected:
  void SetUp() override {
    edb = block;
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    EFADB_LNK(edb);
    SET_EDB(edb);
    SDBM_LNK(&sdbm);
    SET_SDBM(&sdbm);
    conditions();
  }
  void TearDown() override {
    SDBM_UNLNK(&sdbm);
    EFADB_UNLNK(edb);
    for (const char* s : {"ELMSRV", flsvc::kServerName, shtdbmgr::kServerName, jkn::kServerName})
      nubex::unregister_server(s);
    nubex::reset_process_state();
  }

  qortest::TempWorkspace ws;
  alignas(8) uint8_t block[1536] = {};
  TCB sdbm{};
};

}  // namespace trvtest
