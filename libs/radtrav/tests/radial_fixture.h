// Radial traverses for the tests of the radial programs: points in the
// entity and figure databases, observations in the field-book tables,
// check points, the forms and the input or calculation sheets of a route,
// with the servers of the process (or, for the end-to-end runs, those of a
// host's session) registered by the caller.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/records.h"
#include "jkn_srv/server.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "radtrav/radtrav.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "survcalc/tisten.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "y4rdbhea/y4rdbhea.h"

namespace radtest {

namespace fs = std::filesystem;
using qor::PStr;
using radtrav::Layout;

inline std::string en(int n, const std::string& part = "") {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}

inline constexpr const char* kCalcForm = "RADCALC";
inline constexpr const char* kBookForm = "RADBOOK";
inline constexpr const char* kInputCalcForm = "RADCALCS";  // RADTRAVS's sheet: the input layout
inline constexpr int16_t kCalcFormId = 21, kBookFormId = 22, kInputCalcFormId = 23;

// One row of a sheet: the sighted point and the survey point (numbers,
// 0 for none); row 1 also names the instrument point.
struct RowDef {
  int sighted = 0;
  int survey = 0;
};

struct RadialData {
  uint8_t* edb = nullptr;  // the entity block the points are filed through

  // Page 2: coordinates rounded (flag 1) to `coord_digits`, angles to
  // whole seconds, elevation angles, distances to mm, cosines and sines
  // to 6 decimals.
  static void conditions(int8_t coord_digits = 3, int8_t angle_digits = 0) {
    JKN_PAGE page = jkn_srv::default_page(2);
    const int8_t values[29] = {1, coord_digits, 1, angle_digits, 1, 0, 0, 1, 3, 1, 3, 1, 3, 1,
                               1, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(2, jkn_srv::current_sub_page(2), page);
  }

  // The sheet forms of the sheet server and the form server.
  static void forms() {
    auto form = [](const char* name, int16_t head, int16_t row) {
      shtdbmgr::Form f = shtdbmgr::default_form(name);
      f.dbs = {{radtrav::kHeadLabel, head, {}}, {radtrav::kRowLabel, row, {}}};
      ASSERT_TRUE(shtdbmgr::put_form(f));
    };
    form(radtrav::kInputSheet, 531, 289);
    form(kCalcForm, 551, 301);
    form(kInputCalcForm, 531, 289);
    flsvc::Form calc, book, input_calc;
    calc.app_name = kCalcForm;
    calc.form_name = "放射計算書";
    book.app_name = kBookForm;
    book.form_name = "放射トラバース計算書";
    flsvc::put_form(kCalcFormId, calc);
    flsvc::put_form(kBookFormId, book);
    input_calc.app_name = kInputCalcForm;
    input_calc.form_name = "放射計算書（入力形式）";
    flsvc::put_form(kInputCalcFormId, input_calc);
  }

  // A point entity with its figure; its entity id.
  int32_t point(int n, const std::string& part, double x, double y) {
    COD_REC c{};
    c.x = x;
    c.y = y;
    int32_t fip = 0, eid = 0, child = 0;
    WT_FDB_PNT(edb, &fip, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, PStr(en(n, part)).raw(), &eid);
    WT_INF_JDB2(edb, 101, eid, &child, -1);
    return eid;
  }

  // The point-attribute table as the suite's table maintenance makes it.
  static void point_attributes() {
    RDB_FIELD_DEF t[4]{};
    const char* names[4] = {"点番号", "現場属性", "杭種別CD", "点精度CD"};
    for (int i = 0; i < 4; ++i) {
      qor::pstr_set(t[i].name, names[i], 10);
      t[i].type = 'N';
      t[i].width = 5;
    }
    int32_t st = -1;
    RDB_GEN(4, t, qor::PStr("点属性.DBZ").raw(), &st);
    ASSERT_EQ(st, 0);
  }

  // One observation: horizontal angle (D.MMSS) at `inst` from `back` to
  // `target`, and the distance record inst -> target.
  static void observe(int inst, int back, int target, double angle, double vertical,
                      double slope, double spherical = 0, double scale = 1.0) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    RDB_HORI_PUT(&a, PStr(en(inst)).raw(), PStr(en(back)).raw(), PStr(en(target)).raw(), angle);
    RDB_KYORI_PUT(&d, PStr(en(inst)).raw(), PStr(en(target)).raw(), vertical, slope, 1.5, 1.5, 0,
                  spherical, scale);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }

  static void put_name(std::string& rec, int off, const std::string& name) {
    rec[size_t(off)] = char(name.size());
    std::memcpy(rec.data() + off + 1, name.data(), name.size());
  }
  static void put_real(std::string& rec, int off, double v) {
    std::memcpy(rec.data() + off, &v, 8);
  }
  static double real(const std::string& rec, int off) {
    double v = 0;
    std::memcpy(&v, rec.data() + off, 8);
    return v;
  }
  static std::string text(const std::string& rec, int off) {
    return rec.substr(size_t(off) + 1, uint8_t(rec[size_t(off)]));
  }

  // The header and rows of a route's sheet in a layout.
  static std::string head(const Layout& L, int route, int inst, int back, double direction,
                          uint8_t mode) {
    std::string h(size_t(L.head_size), '\0');
    put_name(h, L.h_route_name, en(route, "R" + std::to_string(route)));
    put_name(h, L.h_inst_name, en(inst));
    if (back != 0) put_name(h, L.h_back_name, en(back));
    put_real(h, L.h_direction, direction);
    h[size_t(L.h_mode)] = char(mode);
    return h;
  }
  static std::vector<std::string> rows(const Layout& L, int inst, const std::vector<RowDef>& defs) {
    std::vector<std::string> out;
    for (size_t i = 0; i < defs.size(); ++i) {
      std::string r(size_t(L.row_size), '\0');
      if (i == 0) put_name(r, L.r_inst_name, en(inst));
      if (defs[i].sighted) put_name(r, L.r_sight_name, en(defs[i].sighted));
      if (defs[i].survey) put_name(r, L.r_surv_name, en(defs[i].survey));
      out.push_back(r);
    }
    return out;
  }

  // Stores a sheet of the form under its number.
  static void store(const char* form, int32_t number, const std::string& h,
                    const std::vector<std::string>& rs) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of(form));
    s.number = number;
    s.dbs[0].records = {h};
    s.dbs[1].records = rs;
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
  static shtdbmgr::Sheet stored(int32_t number) {
    auto s = shtdbmgr::load_sheet(number);
    EXPECT_TRUE(s.has_value());
    return s.value_or(shtdbmgr::Sheet{});
  }

  // A route element (kind 105) whose operation record belongs to the
  // radial traverse and names the input sheet; returns the element id and
  // sets the operation id.
  int32_t route(int n, int32_t sheet, int32_t* operation, int16_t program = radtrav::kProgram,
                int32_t jk = 105) {
    int32_t eid = 0;
    const PStr name(en(n, "R" + std::to_string(n)));
    PUT_EDB_INFORMATION(edb, jk, jk == 105 ? 41 : 1, 0, -1, 0, name.raw(), &eid);
    std::string rec(42, '\0');
    std::memcpy(rec.data() + 1, &program, 2);
    std::memcpy(rec.data() + 3, &eid, 4);
    std::memcpy(rec.data() + 7, &sheet, 4);
    *operation = oplogsrv::add_record(rec);
    CHG_EDB_INFORMATION(edb, eid, jk, jk == 105 ? 41 : 1, 0, *operation, 0, name.raw());
    return eid;
  }
  // Selection items: kind 2 names element ids at offset 1, kind 7 the
  // program number at 1 and the operation id at 3.
  static std::string element_item(int32_t eid) {
    std::string item(32, '\0');
    std::memcpy(item.data() + 1, &eid, 4);
    return item;
  }
  static std::string operation_item(int32_t op, int16_t program = radtrav::kProgram) {
    std::string item(32, '\0');
    std::memcpy(item.data() + 1, &program, 2);
    std::memcpy(item.data() + 3, &op, 4);
    return item;
  }

  // The routes of the book: route 61 from station 1 (backsight 2) with the
  // backsight row and 39 radiated points 101 to 139, point 101 a check
  // point 3 mm from its computed place; route 62 from station 2 (backsight
  // 1) to points 11 and 12. Input sheets 61 and 62.
  void book_routes() {
    station_and_points();
    const Layout& L = radtrav::kInputLayout;
    std::vector<RowDef> defs{{2, 1}};
    for (int i = 1; i <= 39; ++i) {
      const int n = 100 + i;
      point(n, i == 1 ? "C101" : "T" + std::to_string(n), i == 1 ? 1000.003 : 0, i == 1 ? 1050 : 0);
      const double angle = i == 1 ? 90.0 : (i * 9 % 360) + (i % 60) / 100.0 + (i * 7 % 60) / 10000.0;
      observe(1, 2, n, angle, i % 3 == 0 ? 1.3020 : 0, i == 1 ? 50.0 : 20 + i * 3.137);
      defs.push_back({n, n});
    }
    TS_TEN_STT();
    TS_TEN_PUT(101, 1, 2, 1, 0, 0);
    TS_TEN_END();
    store(radtrav::kInputSheet, 61, head(L, 61, 1, 2, 0, 1), rows(L, 1, defs));
    observe(2, 1, 11, 270.3040, 0, 111.803);
    observe(2, 1, 12, 0.0, 0, 100.0);
    store(radtrav::kInputSheet, 62, head(L, 62, 2, 1, 0, 1),
          rows(L, 2, {{1, 2}, {11, 11}, {12, 12}}));
  }

  // Route 63 (input sheet 63, after station_and_points): station 2 with
  // backsight 1 and the direction entered as -30°00'00" in mode 2 (base
  // 210°); point 15 at 150° and 50 m, a check point 0.4 mm from its computed
  // place (1150, 1000); point 16 at 60° and 100 m, one 1.25 m from (1100, 900).
  void route63() {
    point(15, "C15", 1150.0004, 1000);
    point(16, "C16", 1101.25, 900);
    observe(2, 1, 15, 150.0, 0, 50.0);
    observe(2, 1, 16, 60.0, 0, 100.0);
    TS_TEN_STT();
    TS_TEN_PUT(15, 2, 1, 1, 0, 0);
    TS_TEN_PUT(16, 2, 1, 1, 0, 0);
    TS_TEN_END();
    const Layout& L = radtrav::kInputLayout;
    store(radtrav::kInputSheet, 63, head(L, 63, 2, 1, -30.0, 2),
          rows(L, 2, {{1, 2}, {15, 15}, {16, 16}}));
  }

  // The list of a stored sheet (item 2) as UTF-8 lines without trailing
  // blanks, the title escapes shown as <ESC>, a mark before every page of
  // `per_page` lines.
  static std::string book_text(const shtdbmgr::Sheet& s, int per_page = 35) {
    std::string out;
    if (s.items.size() < 2) return out;
    const auto& recs = s.items[1].records;
    const size_t page = size_t(per_page);
    for (size_t i = 0; i < recs.size(); ++i) {
      if (i % page == 0) out += "=== page " + std::to_string(i / page + 1) + "\n";
      const std::string& d = recs[i].data;
      std::string line = d.empty() ? "" : d.substr(1, uint8_t(d[0]));
      while (!line.empty() && line.back() == ' ') line.pop_back();
      std::string shown;
      for (char c : line) shown += c == '\x1b' ? std::string("<ESC>") : std::string(1, c);
      out += qor::cp932_to_utf8(shown) + "\n";
    }
    return out;
  }

  // Station 1 at (1000, 1000), backsight 2 due north at (1100, 1000);
  // point 11 at 90°, 50.000 m level; point 12 at 45° with a spherical
  // distance of 141.421 (slope and vertical angle not used); point 13 at
  // 180°, 200.000 m with scale factor 0.9999.
  void station_and_points() {
    point(1, "K", 1000, 1000);
    point(2, "B", 1100, 1000);
    point(11, "P11", 1000, 1050);
    point(12, "", 1100, 1100);
    point(13, "P13", 800.02, 1000);
    observe(1, 2, 11, 90.0, 0, 50.0);
    observe(1, 2, 12, 45.0, 10.0, 999.0, 141.421, 1.0);
    observe(1, 2, 13, 180.0, 0, 200.0, 0, 0.9999);
  }
};

// The servers in process on a temporary workspace.
class Radial : public ::testing::Test, public RadialData {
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
    nubex::register_server(oplogsrv::kServerName, oplogsrv::make_server());
    EFADB_LNK(edb);
    SET_EDB(edb);
    SDBM_LNK(&sdbm);
    SET_SDBM(&sdbm);
    conditions();
    forms();
  }
  void TearDown() override {
    SDBM_UNLNK(&sdbm);
    EFADB_UNLNK(edb);
    for (const char* s : {"ELMSRV", flsvc::kServerName, shtdbmgr::kServerName, jkn::kServerName,
                          oplogsrv::kServerName})
      nubex::unregister_server(s);
    nubex::reset_process_state();
  }

  // Opens a stored sheet, runs the calculation on it and writes it back.
  int32_t calculate(radtrav::Build build, const char* form, int32_t number) {
    SHEET_REC s{};
    int32_t st = -1;
    READ_SHEET(PStr(form).raw(), number, &s, &st);
    EXPECT_EQ(st, 0);
    int32_t result = -1;
    radtrav::CAL_AP(build, &s, &result);
    WRITE_SHEET(&s, &st);
    EXPECT_EQ(st, 0);
    return result;
  }

  qortest::TempWorkspace ws;
  alignas(8) uint8_t block[1536] = {};
  TCB sdbm{};
};

}  // namespace radtest
