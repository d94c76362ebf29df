// The small survey of the embedded default workspace: a traverse network of
// four routes between the given points A and B (with their reference
// points) and two junctions, and a levelling network of five routes from
// the bench marks on A and B to the same junctions, as the field crew
// would have filed it: the points, the angle and distance books, the
// point-attribute table and the two programs' input sheets (traverse
// network number 5, levelling network number 6). The observations come
// from the true positions and heights below, with a few seconds and
// millimetres of error, so the adjusted figures can be checked by hand.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lv_fixture.h"
#include "flsvc/flsvc.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "xstasks/xstasks.h"
#include "qortest/area_forms.h"
#include "qortest/point_table.h"
#include "site_sheets.h"

namespace demosurvey {

inline constexpr int32_t kTraverseInput = 5, kLevellingInput = 6;

struct Truth {
  double x, y, h;
};

// True coordinates of the junctions and true heights of every levelled
// point.
inline const std::map<int, Truth>& truth() {
  static const std::map<int, Truth> t = {
      {1, {1000, 1000, 12.500}},   // A
      {3, {1000, 3000, 18.250}},   // B
      {10, {1600, 1800, 15.120}},  // J1
      {20, {400, 2000, 14.430}},   // J2
  };
  return t;
}

// The coordinate-list table types of the area tables (entries of kind 13
// of the list file "KYS1LIST.HMN"): list number, name and the six sizes in
// hundredths of a millimetre (width, title row, header, detail line, two
// that the tables carry unused).
inline void area_table_types() {
  struct Type {
    int32_t list_no;
    const char* name;
    int16_t sizes[6];
  };
  const Type types[] = {{1, "標準座標表", {6000, 800, 1000, 500, 0, 0}},
                        {2, "大型座標表", {8000, 1000, 1200, 600, 0, 0}}};
  ASSERT_EQ(STT_QSEK(), 0);
  for (const Type& t : types) {
    QSEK_ENTRY e{};
    qor::pstr_set(e.qsek_name, t.name, 16);
    e.qsek_kind = 13;
    for (int i = 0; i < 6; ++i) qor::st_i16(e.carried + 2 * i, t.sizes[i]);
    int32_t st = 1;
    PUT_QSEK_1DATA(t.list_no, &e, &st);
    EXPECT_EQ(st, 0) << t.name;
  }
  EXPECT_EQ(END_QSEK(), 0);
}

// The forms of the area results tables: the input sheets of the free
// prints, "06253_00" (double meridian distance) and "06252_00" (latitudes
// and departures), and the forms of the sheet editions, "06253_02" and
// "06252_02", all with the same items (header items one record a page,
// the boundary items 6 to 19 25 rows a page, the boundary rows of 180
// bytes in sheet database 7); the list forms "06253_01" and "06252_01"
// the free prints print into, and the sheet editions' forms, as sheet
// forms 31, 33, 34 and 35 of the file service.
inline constexpr int16_t kAreaResultsForm = 31, kLatDepForm = 33, kAreaSheetForm = 34,
                         kLatDepSheetForm = 35;
inline void area_results_forms() {
  for (const char* name : {"06253_00", "06252_00", "06253_02", "06252_02"}) qortest::put_area_results_form(name);
  const std::pair<int16_t, const char*> lists[] = {{kAreaResultsForm, "06253_01"},
                                                   {kLatDepForm, "06252_01"},
                                                   {kAreaSheetForm, "06253_02"},
                                                   {kLatDepSheetForm, "06252_02"}};
  for (const auto& [number, name] : lists) {
    flsvc::Form list;
    list.app_name = name;
    list.form_name = name;
    flsvc::put_form(number, list);
  }
}

// The route sheets a person files for the radial traverse ("08646_00",
// header label 1 and rows label 26) and the traverse books ("08833_IN",
// labels 1 and 29), and the forms of their output: RADTRAV2's calculation
// sheet (41, "08646_01"), RADTRAVS's in the input layout (42,
// "08646_02"), RADTRAVF's list (43, "08646_03") and TRAVBOOK's books (44
// "08833_01", 45 the A4 layout "08833_A4"); the input sheet of the
// accuracy-control lists ("08664_00": its head, label 1, and the selected
// districts, label 7) and their lists (46 LAREAACC "08664_01", 47
// LNDRDJS1 "08664_02"), DISTTOTL's list (48 "08662_01", page records
// label 1, details label 14); the field books' input sheets ("06202_IN",
// "06203_IN": head label 1, sightings label 30; "08642_00": labels 1 and
// 31) and books (49 ANGOBSB1 and ANGOBSB3 "06202_01", 50 ANGOBSB2
// "06203_01", 51 OFFSTBK1 "08642_01", 52 PCLOBSB1 and PCLOBSB2
// "08651_01"); TRAVTSK2's stake result table (53 "08833_02": header
// label 1, rows label 13).
inline void route_sheet_forms() {
  const std::pair<const char*, std::vector<shtdbmgr::DbLayout>> sheets[] = {
      {"08646_00", {{1, 531, {}}, {26, 289, {}}}}, {"08646_01", {{1, 551, {}}, {26, 301, {}}}},
      {"08646_02", {{1, 531, {}}, {26, 289, {}}}}, {"08833_IN", {{1, 534, {}}, {29, 282, {}}}},
      {"08664_00", {{1, 46, {}}, {7, 5, {}}}},     {"08662_01", {{1, 201, {}}, {14, 134, {}}}},
      {"06202_IN", {{1, 213, {}}, {30, 83, {}}}},  {"06203_IN", {{1, 213, {}}, {30, 83, {}}}},
      {"08642_00", {{1, 214, {}}, {31, 84, {}}}},  {"08833_02", {{1, 104, {}}, {13, 94, {}}}}};
  for (const auto& [name, dbs] : sheets) {
    shtdbmgr::Form f = shtdbmgr::default_form(name);
    f.dbs = dbs;
    ASSERT_TRUE(shtdbmgr::put_form(f)) << name;
  }
  const std::tuple<int16_t, const char*, const char*> lists[] = {
      {41, "08646_01", "放射計算書"},       {42, "08646_02", "放射計算書（入力形式）"},
      {43, "08646_03", "放射トラバース計算書"}, {44, "08833_01", "多角測量座標成果簿"},
      {45, "08833_A4", "多角測量座標成果簿Ａ４"}, {46, "08664_01", "地積測定精度管理表"},
      {47, "08664_02", "地積測定精度管理表"}, {48, "08662_01", "地積成果簿"},
      {49, "06202_01", "観測手簿"},           {50, "06203_01", "細部観測手簿"},
      {51, "08642_01", "突出し点観測手簿"},   {52, "08651_01", "一筆地測量観測手簿"},
      {53, "08833_02", "多角成果表"}};
  for (const auto& [number, app, name] : lists) {
    flsvc::Form list;
    list.app_name = app;
    list.form_name = name;
    flsvc::put_form(number, list);
  }
}

// The survey, filed through the caller's servers.
inline void file(lvtest::LvData& d) {
  lvtest::LvData::conditions();
  qortest::make_point_table();

  // The traverse network: the four routes of A and B to J1 and J2, two
  // angles observed a few seconds off.
  trnettest::four_route_network(d);
  d.observe_all({{{0, 1}, 4.0}, {{3, 2}, -3.0}});

  // The levelling network over the same A, B, J1 and J2, with one bench
  // mark (9xx) on each route; the observed differences a few mm off.
  for (int n : {1, 3, 10, 20}) {
    const trvtest::Pt& p = d.pt(n);
    d.point(n, p.name, truth().at(n).h, true, p.x, p.y);
  }
  d.point(901, "BM1", 13.800);
  d.point(902, "BM2", 16.900);
  d.point(903, "BM3", 14.700);
  d.point(904, "BM4", 13.250);
  d.point(905, "BM5", 16.010);
  d.known = {1, 3};
  d.lroutes = {{1, "一号路線", {1, 901, 10}},
               {2, "二号路線", {3, 902, 10}},
               {3, "三号路線", {10, 903, 20}},
               {4, "四号路線", {1, 904, 20}},
               {5, "五号路線", {3, 905, 20}}};
  d.leg(1, 901, 420.0, 0.004);
  d.leg(901, 10, 380.0);
  d.leg(3, 902, 610.0, -0.003);
  d.leg(902, 10, 290.0);
  d.leg(10, 903, 350.0, 0.002);
  d.leg(903, 20, 450.0);
  d.leg(1, 904, 500.0, -0.005);
  d.leg(904, 20, 560.0);
  d.leg(3, 905, 700.0, 0.006);
  d.leg(905, 20, 650.0);
  d.file_legs();

  // Every point of the traverse once, as an entity: A, B and their
  // reference points with coordinates, A and B with their heights.
  for (const auto& [n, p] : d.points) {
    const bool given = std::find(d.given.begin(), d.given.end(), n) != d.given.end();
    d.entity(p, given, (n == 1 || n == 3) ? truth().at(n).h : 0.0);
  }

  // The levelling network's input sheet under its own number, then the
  // traverse network's; both titled as the job's.
  d.file_sheet();
  auto lv = shtdbmgr::load_sheet(trvtest::NetworkData::kInput);
  ASSERT_TRUE(lv.has_value());
  lv->number = kLevellingInput;
  d.put(*lv, 2, 1, d.pstr_bytes("（作業例）", 32));
  ASSERT_TRUE(shtdbmgr::store_sheet(*lv));
  d.sheet_only();
  auto trv = shtdbmgr::load_sheet(kTraverseInput);
  ASSERT_TRUE(trv.has_value());
  d.put(*trv, 2, 1, d.pstr_bytes("（作業例）", 32));
  ASSERT_TRUE(shtdbmgr::store_sheet(*trv));
  area_table_types();
  area_results_forms();
  route_sheet_forms();
  site_computation_sheets();
  // The recomputation question of the levelling field-book input answered
  // yes, so that the field book is converted when the input ends.
  EXPECT_TRUE(xstasks::set("XSCALC01", "answer", "1"));
}

}  // namespace demosurvey
