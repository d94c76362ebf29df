// Traverse routes for the tests of the traverse programs: points in the
// entity and figure databases, observations in the field-book tables, the
// input sheet "08833_IN" of a route, the output forms, the stake-kind and
// point-attribute tables and the route-accuracy record, with the servers
// of the process (or of a host's session) registered by the caller.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radial_fixture.h"
#include "survcalc/kuisrv.h"
#include "survcalc/route_accuracy.h"
#include "travcalc/travcalc.h"
#include "y4rdbhea/y4rdbhea.h"

namespace travtest {

using radtest::en;
namespace fs = std::filesystem;
using qor::PStr;
namespace H = travcalc::head;
namespace R = travcalc::row;

inline constexpr const char* kSheetForm = "TRVTSK";     // TRAVTSK2's stake result table
inline constexpr const char* kBookForm = "TRVBOOK";     // TRAVBOOK, normal layout
inline constexpr const char* kA4Form = "Z08833A4";      // TRAVBOOK, A4 layout
inline constexpr int16_t kSheetFormId = 31, kBookFormId = 32, kA4FormId = 33;

// One station row of a route: station, forward point and the third point
// (0 for none). Row 1 runs from the start's orientation point to the start
// point; row r from the station before to the station of the row, whose
// coordinates the row holds; the last row from the end point to its
// orientation point.
struct RowDef {
  int station = 0, forward = 0, third = 0;
};

// The helpers over a base that files points and observations
// (radtest::RadialData or a fixture derived from it).
template <class Base>
struct TraverseData : Base {
  using D = radtest::RadialData;

  // Page 2: coordinates rounded (flag 1) to `coord_digits`, angles to
  // `angle_digits` (0 whole seconds, -60 whole minutes), elevation angles,
  // distances to mm, sines and cosines to 6 decimals, closure by distance
  // (`distribution` 1) or per line.
  static void conditions(int8_t angle_digits = 0, int8_t distribution = 1) {
    JKN_PAGE page = jkn_srv::default_page(2);
    int8_t values[29] = {1, 3, 1, angle_digits, 1, 0, 0, 0, 3, 1, 0, 0, 0, 0, 1,
                         6, 1, 0, 0, 0, 0,            0, 0, 0, 0, 0, 0, 0, distribution};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(2, jkn_srv::current_sub_page(2), page);
  }

  // The forms: the input sheet, TRAVTSK2's table with `per_page` rows of
  // item 13 a page, TRAVBOOK's lists.
  static void forms(int16_t per_page = 10) {
    auto form = [](const char* name, std::vector<shtdbmgr::DbLayout> dbs, int16_t rows13) {
      shtdbmgr::Form f = shtdbmgr::default_form(name);
      f.dbs = std::move(dbs);
      if (rows13 >= 0) f.per_page[12] = rows13;
      ASSERT_TRUE(shtdbmgr::put_form(f));
    };
    form(travcalc::kInputSheet, {{1, 534, {}}, {29, 282, {}}}, -1);
    form(kSheetForm, {{1, 104, {}}, {13, 94, {}}}, per_page);
    form(kBookForm, {}, -1);
    form(kA4Form, {}, -1);
    const std::pair<int16_t, std::pair<const char*, const char*>> fl[] = {
        {kSheetFormId, {kSheetForm, "多角成果表"}},
        {kBookFormId, {kBookForm, "多角測量座標成果簿"}},
        {kA4FormId, {kA4Form, "多角測量座標成果簿Ａ４"}}};
    for (const auto& [id, names] : fl) {
      flsvc::Form f;
      f.app_name = names.first;
      f.form_name = names.second;
      flsvc::put_form(id, f);
    }
  }

  // The header of a route: route, start and end points with their
  // orientation points, directions (packed) and direction modes.
  static std::string head(int route, int start, int start_ori, int end, int end_ori,
                          double start_dir = 0, double end_dir = 0, uint8_t mode = 1) {
    std::string h(534, '\0');
    D::put_name(h, H::kRouteName, en(route, "R" + std::to_string(route)));
    D::put_name(h, H::kStartName, en(start));
    D::put_name(h, H::kStartOriName, en(start_ori));
    D::put_name(h, H::kEndName, en(end));
    D::put_name(h, H::kEndOriName, en(end_ori));
    D::put_real(h, H::kStartDir, start_dir);
    D::put_real(h, H::kEndDir, end_dir);
    h[size_t(H::kByte21)] = 2;
    h[size_t(H::kByte26)] = 3;
    h[size_t(H::kByte27)] = 4;
    h[size_t(H::kStartMode)] = char(mode);
    h[size_t(H::kEndMode)] = char(mode);
    return h;
  }
  static std::vector<std::string> rows(const std::vector<RowDef>& defs) {
    std::vector<std::string> out;
    for (const RowDef& d : defs) {
      std::string r(282, '\0');
      if (d.station) D::put_name(r, R::kStationName, en(d.station));
      if (d.forward) D::put_name(r, R::kForwardName, en(d.forward));
      if (d.third) D::put_name(r, R::kThirdName, en(d.third));
      out.push_back(r);
    }
    return out;
  }
  static void store_route(int32_t number, const std::string& h, const std::vector<std::string>& rs) {
    D::store(travcalc::kInputSheet, number, h, rs);
  }

  // The hand-checked route 7: start 1 (1000, 1000) oriented on 2 due north,
  // station 3, end 4 (1000, 1200) oriented on 5 due south. The angle at the
  // start is 7" too large; the sides are 100.020 and 99.990. `h`: another
  // header in place of the route's own.
  void hand_route(int32_t sheet = 7, double start_angle = 90.0007, std::string h = {}) {
    this->point(1, "S1", 1000, 1000);
    this->point(2, "B2", 1100, 1000);
    this->point(3, "T3", 1000, 1100);
    this->point(4, "E4", 1000, 1200);
    this->point(5, "", 900, 1200);
    this->observe(1, 2, 3, start_angle, 0, 100.020);
    this->observe(3, 1, 4, 180.0, 0, 99.990);
    angle_only(4, 3, 5, 270.0);
    store_route(sheet, h.empty() ? head(7, 1, 2, 4, 5) : h,
                rows({{2, 1, 1}, {1, 3, 3}, {3, 4, 4}, {4, 5, 0}}));
  }

  static void angle_only(int inst, int back, int target, double angle) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    RDB_HORI_PUT(&a, PStr(en(inst)).raw(), PStr(en(back)).raw(), PStr(en(target)).raw(), angle);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }

  // A straight route due east from point 1001 with `n` station rows (the
  // start row and the end row included), 10 m a side, oriented north at the
  // start and south at the end; its points are named L0, L1, ...
  void long_route(int32_t sheet, int n) {
    const int first = 1001, north = 999, south = 998, sides = n - 2, end = first + sides;
    this->point(north, "N", 1100, 1000);
    std::vector<RowDef> defs{{north, first, first}};
    for (int j = 0; j <= sides; ++j)
      this->point(first + j, "L" + std::to_string(j), 1000, 1000 + 10.0 * j);
    for (int j = 0; j < sides; ++j) {
      const int p = first + j;
      this->observe(p, j == 0 ? north : p - 1, p + 1, j == 0 ? 90.0 : 180.0, 0, 10.0);
      defs.push_back({p, p + 1, p + 1});
    }
    this->point(south, "S", 900, 1000 + 10.0 * sides);
    angle_only(end, end - 1, south, 270.0);
    defs.push_back({end, south, 0});
    store_route(sheet, head(sheet, first, north, end, south), rows(defs));
  }

  // Stake kinds, point attributes and the route's accuracy record.
  static void tables(int route) {
    RDB_FIELD_DEF k[2]{};
    qor::pstr_set(k[0].name, "杭種CD", 10);
    k[0].type = 'N';
    k[0].width = 2;
    qor::pstr_set(k[1].name, "杭種名", 10);
    k[1].type = 'C';
    k[1].width = 40;
    int32_t st = -1;
    RDB_GEN(2, k, PStr("杭種別.DBC").raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_FIELD_DEF t[4]{};
    const char* names[4] = {"点番号", "現場属性", "杭種別CD", "点精度CD"};
    for (int i = 0; i < 4; ++i) {
      qor::pstr_set(t[i].name, names[i], 10);
      t[i].type = 'N';
      t[i].width = 5;
    }
    RDB_GEN(4, t, PStr("点属性.DBZ").raw(), &st);
    ASSERT_EQ(st, 0);
    KUI_STT();
    KUI_REC kr{};
    kr.code = 2;
    qor::pstr_set(kr.name, "金属標", 80);
    KUI_PUT(2, &kr, &st);
    EXPECT_EQ(st, 0);
    KUI_END();
    TEN_STT();
    for (int p : {3, 4}) {
      TEN_REC r{p, 0, 2, 0};
      TEN_PUT(p, &r, &st);
      EXPECT_EQ(st, 0);
    }
    TEN_END();
    LOS_REC los{};
    los.route = route;
    los.direction_closure = 7.0;
    los.direction_limit = 25.4;
    los.position_closure = 0.0104;
    los.position_limit = 0.1239;
    los.route_length = 200.0104;
    LOS_STT();
    LOS_PUT(route, &los, &st);
    EXPECT_EQ(st, 0);
    LOS_END();
  }

  static int8_t byte(const std::string& rec, int off) { return int8_t(rec[size_t(off)]); }
  static int16_t i16(const std::string& rec, int off) {
    int16_t v = 0;
    std::memcpy(&v, rec.data() + off, 2);
    return v;
  }
  static int32_t i32(const std::string& rec, int off) {
    int32_t v = 0;
    std::memcpy(&v, rec.data() + off, 4);
    return v;
  }
};

}  // namespace travtest
