// Input sheets of the offset-point field book for the end-to-end runs: the
// page-1 conditions, the sheet forms, the points of the drawing, the
// point-attribute table, the head and observation records of "08642_00"
// and the operations that name the sheets.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "fieldbook/offstbk.h"
#include "radial_fixture.h"

namespace offtest {

using radtest::en;

inline constexpr const char* kBookForm = "OFFBOOK";
inline constexpr int16_t kBookFormId = 41;

inline double dms(int d, int m, double s) {
  return (d + m / 60.0 + s / 3600.0) * 3.141592653589793 / 180.0;
}

struct Rec {
  int column;
  int target;
  const char* part;
  double h, v = 0, d1 = 0, d2 = 0, th = 0;
  int kind = 0;
};

struct OffsetData : radtest::RadialData {
  // Page 1: angles to whole seconds half up, zenith angles, distances,
  // heights and elevations to mm half up, the cosine not rounded.
  static void conditions() {
    JKN_PAGE page = jkn_srv::default_page(1);
    const int8_t values[14] = {0, 1, 0, 1, 2, 3, 1, 3, 1, 3, 1, 0, 6, 1};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(1, jkn_srv::current_sub_page(1), page);
  }
  static void forms() {
    shtdbmgr::Form f = shtdbmgr::default_form(offstbk::kInputSheet);
    f.dbs = {{offstbk::kHeadLabel, 214, {}}, {offstbk::kRecordLabel, 84, {}}};
    ASSERT_TRUE(shtdbmgr::put_form(f));
    flsvc::Form book;
    book.app_name = kBookForm;
    book.form_name = "突出し点観測手簿";
    flsvc::put_form(kBookFormId, book);
  }

  static std::string header(int inst, const char* ip, int back, const char* bp,
                            double scale = 0.9999) {
    offstbk::OffsetHeader h{};
    qor::pstr_set(h.instrument, en(inst, ip), 40);
    qor::pstr_set(h.backsight, en(back, bp), 40);
    h.elevation = 100.0;
    h.instrument_height = 1.452;
    h.scale = scale;
    qor::pstr_set(h.conditions, "良好", 10);
    qor::pstr_set(h.instrument_no, "T-2000", 16);
    qor::pstr_set(h.monument_no, "M-1", 16);
    qor::pstr_set(h.observer, "測量太郎", 16);
    const uint8_t date[3] = {26, 4, 1}, start[3] = {9, 5, 0}, end[3] = {99, 99, 99};
    std::memcpy(h.date, date, 3);
    std::memcpy(h.start, start, 3);
    std::memcpy(h.end, end, 3);
    qor::pstr_set(h.weather, "晴", 10);
    h.temperature = 18.5;
    h.pressure = 760;
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
  }
  static std::string record(const Rec& r) {
    offstbk::OffsetRecord o{};
    o.column = uint8_t(r.column);
    qor::pstr_set(o.target, en(r.target, r.part), 40);
    o.horizontal = r.h;
    o.vertical = r.v;
    o.distance1 = r.d1;
    o.distance2 = r.d2;
    o.target_height = r.th;
    o.kind = uint8_t(r.kind);
    return std::string(reinterpret_cast<const char*>(&o), sizeof o);
  }
  static void sheet(int32_t number, std::string head, const std::vector<Rec>& recs) {
    const uint16_t count = uint16_t(recs.size());
    std::memcpy(head.data() + 212, &count, 2);
    std::vector<std::string> rs;
    for (const Rec& r : recs) rs.push_back(record(r));
    radtest::RadialData::store(offstbk::kInputSheet, number, head, rs);
  }
  static int32_t operation(int32_t sheet, int32_t element) {
    std::string rec(42, '\0');
    const int16_t program = offstbk::kProgram;
    std::memcpy(rec.data() + 1, &program, 2);
    std::memcpy(rec.data() + 3, &element, 4);
    std::memcpy(rec.data() + 7, &sheet, 4);
    return oplogsrv::add_record(rec);
  }

  // Sheet 21 at K10 (backsight B11): the backsight and 27 targets in two
  // faces, stored face left first. P21 (kind 0) is sighted 4" off in face
  // left with two distances in each face and a vertical pair 8" apart;
  // P22 (kind 1) has distances in face right only; P23 is a check point
  // (kind 2); the rest (P104 to P127) have no distance. The backsight has
  // a distance.
  static void two_faces(int32_t number = 21) {
    const int targets = 28;
    std::vector<Rec> right, left;
    for (int t = 0; t < targets; ++t) {
      const int n = t == 0 ? 11 : t <= 3 ? 20 + t : 100 + t;
      const char* part = t == 0 ? "B11" : t == 1 ? "P21" : t == 2 ? "P22" : t == 3 ? "C23" : "P";
      Rec r{0, n, part, dms(10 * t, 0, 0), dms(90, 0, 0)};
      Rec l{1, n, part, dms((180 + 10 * t) % 360, 0, t == 1 ? 4 : 0),
            dms(270, 0, t == 1 ? 8 : 0)};
      r.th = 1.5;
      r.kind = t == 0 ? 9 : t == 2 ? 1 : t == 3 ? 2 : 0;
      if (t == 0) r.d1 = 150.0, l.d1 = 150.004;
      if (t == 1) r.d1 = 123.456, r.d2 = 123.459, l.d1 = 123.450, l.d2 = 123.452;
      if (t == 2) r.d1 = 1000.0, r.d2 = 1000.002;
      if (t == 3) r.d1 = 80.0;
      right.push_back(r);
      left.insert(left.begin(), l);
    }
    std::vector<Rec> recs = left;
    recs.insert(recs.end(), right.begin(), right.end());
    sheet(number, header(10, "K10", 11, "B11"), recs);
  }
  // Sheet 22 at K30 (backsight B31), face right only: two targets, one
  // with a distance, scale factor 0.0.
  static void single_face(int32_t number = 22) {
    sheet(number, header(30, "K30", 31, "B31", 0.0),
          {{0, 31, "B31", dms(0, 0, 0), dms(90, 0, 0), 0, 0, 1.5, 9},
           {0, 32, "P32", dms(45, 0, 0), dms(85, 0, 0), 200.0, 0, 1.5, 0},
           {0, 33, "P33", dms(135, 30, 15), dms(95, 0, 0), 0, 0, 1.5, 1}});
  }
};

}  // namespace offtest
