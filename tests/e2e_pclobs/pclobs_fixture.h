// Parcel work sheets "08651_00" of the parcel survey observation books for
// the end-to-end runs: the page-1 conditions, the output form, the points
// of the drawing, the head and row items of each parcel's sheet, and the
// operations that name the sheets.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fieldbook/pclobs.h"
#include "radial_fixture.h"

namespace pcltest {

using radtest::en;

inline constexpr const char* kBookForm = "PCLBOOK";
inline constexpr int16_t kBookFormId = 51;
inline constexpr double kPi = 3.141592653589793;

inline double dms(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kPi / 180.0; }

struct Sight {
  std::string name;  // entity name
  double h, v, s;
  int kind;
};

struct HeadDef {
  std::string instrument, backsight;
  double elevation = 0, instrument_height = 1.45, scale = 0;
};

struct ParcelData : radtest::RadialData {
  // Page 1: angles to whole seconds, distances and elevations to mm.
  static void conditions() {
    JKN_PAGE page = jkn_srv::default_page(1);
    const int8_t values[11] = {0, 1, 0, 1, 2, 3, 1, 3, 1, 3, 1};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(1, jkn_srv::current_sub_page(1), page);
  }
  static void forms() {
    flsvc::Form book;
    book.app_name = kBookForm;
    book.form_name = "一筆地測量観測手簿";
    flsvc::put_form(kBookFormId, book);
  }

  static std::string bytes(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
  }
  static std::string name41(const std::string& n) {
    uint8_t b[41] = {};
    qor::pstr_set(b, n, 40);
    return bytes(b, 41);
  }
  static void put_item(shtdbmgr::Sheet& s, int item, int record, const std::string& data) {
    auto& recs = s.items[size_t(item - 1)].records;
    if (recs.size() < size_t(record)) recs.resize(size_t(record));
    recs[size_t(record - 1)].status = 2;
    recs[size_t(record - 1)].data = data;
  }
  // Files the work sheet of a parcel: the head items and the rows.
  static void sheet(int32_t number, const HeadDef& h, const std::vector<Sight>& rows) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of(pclobs::kInputSheet));
    s.number = number;
    auto real = [](double v) { return bytes(&v, 8); };
    auto byte = [](int v) { return std::string(1, char(v)); };
    auto text = [](const std::string& t, size_t cap) {
      std::string b(1, char(t.size()));
      b += t;
      b.resize(cap + 1, '\0');
      return b;
    };
    put_item(s, 2, 1, name41(h.instrument));
    put_item(s, 3, 1, name41(h.backsight));
    put_item(s, 5, 1, byte(2));
    put_item(s, 6, 1, real(h.elevation));
    put_item(s, 7, 1, real(h.instrument_height));
    put_item(s, 8, 1, real(h.scale));
    put_item(s, 10, 1, text("TS-1", 16));
    put_item(s, 12, 1, text("測量花子", 16));
    const int values[9] = {26, 4, 1, 9, 5, 0, 99, 0, 0};
    for (int i = 0; i < 9; ++i) put_item(s, 13 + i, 1, byte(values[i]));
    put_item(s, 22, 1, text("晴", 10));
    put_item(s, 23, 1, real(18.5));
    const int16_t pressure = 1013;
    put_item(s, 24, 1, bytes(&pressure, 2));
    for (size_t r = 0; r < rows.size(); ++r) {
      const int rec = int(r + 1);
      put_item(s, 33, rec, name41(rows[r].name));
      put_item(s, 34, rec, real(rows[r].h));
      put_item(s, 35, rec, real(rows[r].v));
      put_item(s, 36, rec, real(rows[r].s));
      put_item(s, 37, rec, real(0));
      put_item(s, 39, rec, byte(0));
      put_item(s, 40, rec, byte(rows[r].kind));
    }
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
  // The parcel entity and its operation naming the work sheet.
  int32_t parcel(int n, int32_t sheet) {
    int32_t eid = 0;
    PUT_EDB_INFORMATION(edb, 1, 3, 0, -1, 0, qor::PStr(en(n, "筆" + std::to_string(n))).raw(),
                        &eid);
    std::string rec(42, '\0');
    const int16_t program = pclobs::kProgram;
    std::memcpy(rec.data() + 1, &program, 2);
    std::memcpy(rec.data() + 3, &eid, 4);
    std::memcpy(rec.data() + 7, &sheet, 4);
    return oplogsrv::add_record(rec);
  }

  // The drawing: instrument K1 at (1000, 1000), back-sight B2 due north at
  // (1100, 1000); C12 and C14 known points near the sightings of the first
  // parcel, C13 a known point for a direction-only sighting.
  void drawing() {
    point(1, "K1", 1000, 1000);
    point(2, "B2", 1100, 1000);
    point(12, "C12", 1000 + 70.0 * std::cos(dms(300, 0, 0)) + 0.003,
          1000 + 70.0 * std::sin(dms(300, 0, 0)));
    point(13, "C13", 1000 + 400.0 * std::cos(dms(200, 0, 5)),
          1000 + 400.0 * std::sin(dms(200, 0, 5)));
    point(14, "C14", 1000 + 90.0 * std::cos(dms(250, 0, 0)) + 1.0,
          1000 + 90.0 * std::sin(dms(250, 0, 0)));
  }
  // Parcel 1 (sheet 71) at K1, back-sight B2 read at 10°00'00": the
  // back-sight 100.002 m (2 mm over the known 100 m), new points of kinds
  // 0 and 1 at zenith 90°, altitude 0 and a depression of -0.1 rad, the
  // check point C12 3 mm off, the direction-only sighting of C13 5" off,
  // C14 1 m off (999) and a check point N15 not in the drawing. H = 0,
  // m = 0.
  static std::vector<Sight> parcel1_rows() {
    const double z90 = kPi / 2;
    return {{en(2, "B2"), dms(10, 0, 0), z90, 100.002, 0},
            {en(101, "N101"), dms(40, 0, 0), z90, 50.0, 0},
            {en(102, "N102"), dms(130, 15, 30), 0.0, 80.0, 1},
            {en(103, "N103"), dms(190, 0, 0), -0.1, 60.0, 0},
            {en(12, "C12"), dms(310, 0, 0), z90, 70.0, 2},
            {en(13, "C13"), dms(210, 0, 0), z90, 0.0, 3},
            {en(14, "C14"), dms(260, 0, 0), z90, 90.0, 3},
            {en(15, "N15"), dms(100, 0, 0), z90, 30.0, 2}};
  }
  // Parcel 2 at B2 (back-sight K1 read at 100°00'00"), H = 50 m and
  // m = 0.9999; its new point N201 comes before the back-sight row (sheet
  // 72) or after it (sheet 73).
  static std::vector<Sight> parcel2_rows(bool backsight_first) {
    const Sight back{en(1, "K1"), dms(100, 0, 0), kPi / 2, 100.0, 0};
    const Sight n201{en(201, "N201"), dms(190, 0, 0), dms(88, 0, 0), 120.0, 0};
    if (backsight_first) return {back, n201};
    return {n201, back};
  }
  void parcels() {
    sheet(71, {en(1, "K1"), en(2, "B2")}, parcel1_rows());
    sheet(72, {en(2, "B2"), en(1, "K1"), 50.0, 1.5, 0.9999}, parcel2_rows(false));
    sheet(73, {en(2, "B2"), en(1, "K1"), 50.0, 1.5, 0.9999}, parcel2_rows(true));
    // Parcel 4 (sheet 75) at K1: the back-sight B2 sighted without
    // distance (kind 3: its check 0 mm printed), then C13 by direction only.
    sheet(75, {en(1, "K1"), en(2, "B2")},
          {{en(2, "B2"), dms(0, 0, 0), kPi / 2, 0.0, 3},
           {en(13, "C13"), dms(200, 0, 0), kPi / 2, 0.0, 3}});
    // Parcel 5 (sheet 76) at K1: 60 direction-only sightings of points not
    // in the drawing (kind 3), longer than a page.
    std::vector<Sight> long_rows{{en(2, "B2"), 0.0, kPi / 2, 0.0, 0}};
    for (int i = 1; i <= 60; ++i)
      long_rows.push_back({en(400 + i, "L" + std::to_string(400 + i)), dms(6 * i, 0, 0), kPi / 2, 0.0, 3});
    sheet(76, {en(1, "K1"), en(2, "B2")}, long_rows);
    // Sheet 77: a parcel without rows; sheet 78: C12 sighted under the name
    // it had before it was renamed.
    sheet(77, {en(1, "K1"), en(2, "B2")}, {});
    sheet(78, {en(1, "K1"), en(2, "B2")},
          {{en(2, "B2"), 0.0, kPi / 2, 0.0, 0}, {en(12, "OLD12"), dms(300, 0, 0), kPi / 2, 70.0, 3}});
    // Sheet 79: 501 rows, more than the row buffer holds.
    std::vector<Sight> many(501, Sight{en(101, "N101"), 0.0, kPi / 2, 0.0, 3});
    sheet(79, {en(1, "K1"), en(2, "B2")}, many);
    // Parcel 3 (sheet 74): the instrument point K9 is not in the drawing.
    sheet(74, {en(9, "K9"), en(2, "B2")},
          {{en(2, "B2"), 0.0, kPi / 2, 100.0, 0}, {en(901, "N901"), dms(45, 0, 0), kPi / 2, 20.0, 0}});
  }
};

}  // namespace pcltest
