// Input sheets of the angle-observation books for the tests: the page-1
// conditions, the sheet forms, the observation header and records, and
// the operations that name the sheets.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fieldbook/angobs.h"
#include "radial_fixture.h"

namespace angtest {

using radtest::en;

inline constexpr const char* kBookForm = "ANGBOOK";
inline constexpr int16_t kBookFormId = 31;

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

struct AngobsData {
  uint8_t* edb = nullptr;

  // Page 1: angles to whole seconds half up, zenith angles, distances,
  // heights and elevations to mm half up.
  static void conditions(bool zenith = true) {
    JKN_PAGE page = jkn_srv::default_page(1);
    const int8_t values[11] = {0, 1, 0, 1, int8_t(zenith ? 2 : 1), 3, 1, 3, 1, 3, 1};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(1, jkn_srv::current_sub_page(1), page);
  }
  static void forms() {
    for (const char* name : {"06202_IN", "06203_IN"}) {
      shtdbmgr::Form f = shtdbmgr::default_form(name);
      f.dbs = {{angobs::kHeaderLabel, 213, {}}, {angobs::kRecordLabel, 83, {}}};
      ASSERT_TRUE(shtdbmgr::put_form(f));
    }
    flsvc::Form book;
    book.app_name = kBookForm;
    book.form_name = "観測手簿";
    flsvc::put_form(kBookFormId, book);
  }

  static std::string header(int inst, const char* ip, int back, const char* bp,
                            const char* weather = "晴/2", double scale = 0.9999) {
    angobs::ObsHeader h{};
    qor::pstr_set(h.instrument, en(inst, ip), 40);
    qor::pstr_set(h.backsight, en(back, bp), 40);
    h.elevation = 12.345;
    h.instrument_height = 1.4;
    h.scale = scale;
    qor::pstr_set(h.conditions, "晴れ", 10);
    qor::pstr_set(h.instrument_no, "TS-100", 16);
    qor::pstr_set(h.monument_no, "M1", 16);
    qor::pstr_set(h.observer, "山田", 16);
    const uint8_t date[3] = {26, 12, 8}, start[3] = {9, 5, 0}, end[3] = {10, 30, 15};
    std::memcpy(h.date, date, 3);
    std::memcpy(h.start, start, 3);
    std::memcpy(h.end, end, 3);
    qor::pstr_set(h.weather, weather, 10);
    h.temperature = 12.3;
    h.pressure = 760;
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
  }
  static std::string record(const Rec& r) {
    angobs::ObsRecord o{};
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
  static void sheet(const char* form, int32_t number, std::string head,
                    const std::vector<Rec>& recs) {
    const uint16_t count = uint16_t(recs.size());
    std::memcpy(head.data() + 211, &count, 2);
    std::vector<std::string> rs;
    for (const Rec& r : recs) rs.push_back(record(r));
    radtest::RadialData::store(form, number, head, rs);
  }
  static std::string operation_item(int32_t op, int16_t program) {
    return radtest::RadialData::operation_item(op, program);
  }
  static int32_t operation(int32_t sheet, int16_t program) {
    std::string rec(42, '\0');
    std::memcpy(rec.data() + 1, &program, 2);
    std::memcpy(rec.data() + 7, &sheet, 4);
    return oplogsrv::add_record(rec);
  }

  // Sheet 11: two sets at K1 (backsight B2) to T3 and T4, stored with the
  // face-left sightings first, re-observations of T3 in set 1.
  static void two_sets(int32_t number = 11) {
    sheet("06202_IN", number, header(1, "K1", 2, "B2"),
          {{1, 4, "T4", dms(300, 30, 26), dms(267, 50, 6)},
           {1, 3, "T3", dms(225, 0, 12), dms(275, 0, 10)},
           {1, 2, "B2", dms(180, 0, 5), dms(270, 0, 4)},
           {0, 2, "B2", dms(0, 0, 0), dms(90, 0, 0), 150.123, 150.125, 1.5},
           {0, 3, "T3", dms(45, 0, 10), dms(85, 0, 0), 100.000, 100.002, 1.6},
           {0, 4, "T4", dms(120, 30, 20), dms(92, 10, 0), 200.010, 0, 0},
           {0, 3, "T3", dms(45, 0, 14), 0, 0, 0, 0, 2},
           {1, 3, "T3", dms(225, 0, 16), 0, 0, 0, 0, 2},
           {2, 2, "B2", dms(270, 0, 2)},
           {2, 3, "T3", dms(315, 0, 14), 0, 100.001, 100.005},
           {2, 4, "T4", dms(30, 30, 24)},
           {3, 4, "T4", dms(210, 30, 20)},
           {3, 3, "T3", dms(135, 0, 11)},
           {3, 2, "B2", dms(90, 0, 0)}});
  }
  // Sheet 12: three sets at T3 (backsight K1) to T6, two distances a set;
  // the backsight has no distance of its own and takes over that of the
  // reverse record K1 -> T3 when sheet 11 was registered first.
  static void three_sets(int32_t number = 12) {
    sheet("06202_IN", number, header(3, "T3", 1, "K1"),
          {{0, 1, "K1", dms(0, 0, 0)},
           {0, 6, "T6", dms(100, 0, 0), dms(90, 0, 0), 80.000, 80.002, 1.2},
           {1, 6, "T6", dms(280, 0, 4), dms(270, 0, 0)},
           {1, 1, "K1", dms(180, 0, 2)},
           {2, 1, "K1", dms(240, 0, 1)},
           {2, 6, "T6", dms(340, 0, 3), 0, 80.001, 80.003},
           {3, 6, "T6", dms(160, 0, 2)},
           {3, 1, "K1", dms(60, 0, 0)},
           {4, 1, "K1", dms(120, 0, 0)},
           {4, 6, "T6", dms(220, 0, 4), 0, 80.004, 80.002},
           {5, 6, "T6", dms(40, 0, 5)},
           {5, 1, "K1", dms(300, 0, 3)}});
  }
  // Sheet 13: one set of detail observations at K1 (backsight B2), four
  // rows, the distance to D8 in the first field of both faces; a wind
  // force without weather, scale factor 1.
  static void detail(int32_t number = 13) {
    sheet("06203_IN", number, header(1, "K1", 2, "B2", "/3", 1.0),
          {{0, 2, "B2", dms(0, 0, 0)},
           {0, 8, "D8", dms(10, 20, 30), dms(88, 0, 0), 50.000, 0, 1.5},
           {0, 9, "D9", dms(350, 0, 0)},
           {0, 10, "D10", dms(200, 0, 0)},
           {1, 10, "D10", dms(20, 0, 0)},
           {1, 9, "D9", dms(170, 0, 4)},
           {1, 8, "D8", dms(190, 20, 32), dms(272, 0, 6), 50.004},
           {1, 2, "B2", dms(180, 0, 2)}});
  }
  // Sheet 14: two sets whose T22 is named otherwise in column 3 (renamed
  // after the observation): it is found in two further columns only.
  static void renamed_target(int32_t number = 14) {
    sheet("06202_IN", number, header(20, "K20", 21, "B21"),
          {{0, 21, "B21", dms(0, 0, 0)},
           {0, 22, "T22", dms(45, 0, 0)},
           {1, 22, "T22", dms(225, 0, 0)},
           {1, 21, "B21", dms(180, 0, 0)},
           {2, 21, "B21", dms(270, 0, 0)},
           {2, 22, "T22", dms(315, 0, 0)},
           {3, 22, "X22", dms(135, 0, 0)},
           {3, 21, "B21", dms(90, 0, 0)}});
  }
};

}  // namespace angtest
