// The workspace of the area-results programs under qorhost: parcels of 3,
// 24 and 25 vertices (face word 0, as the entity builder files them), a
// 10 m square and a parcel of 51 vertices (three sheet pages), a figure of
// kind 38 under the triangle's name, an id whose face cannot be read, a
// face without points, the code tables, the input forms "06253_00" and
// "06252_00" and the output forms of the sheet editions.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "arearslt/records.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "landreg/landreg.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/area_forms.h"
#include "qortest/cadastral.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "tables_fixture.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4nubexd/nubex.h"

namespace arearslt_e2e {

namespace fs = std::filesystem;

struct Pt {
  double x, y;
};

inline std::vector<Pt> polygon(int n) {
  std::vector<Pt> p;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n;
    p.push_back({1000 + 50 * std::cos(a), 2000 + 50 * std::sin(a)});
  }
  return p;
}

// The 28-byte record of the first sheet the host opens in a run: slot and
// serial 1, the name, the number; the sheet number at offset 24.
inline std::string sheet_message(const char* name, int32_t number) {
  uint8_t rec[28] = {};
  qor::st_i16(rec, 1);
  qor::st_u16(rec + 2, 1);
  qor::put_fixed(reinterpret_cast<char*>(rec + 4), 8, name);
  qor::st_i32(rec + 12, number);
  qor::st_i32(rec + 24, number);
  std::string s = "hex";
  char h[8];
  for (uint8_t c : rec) {
    std::snprintf(h, sizeof h, " %02X", c);
    s += h;
  }
  return s + "\n";
}

class AreaResults : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
    // The sheet data folder of the survey tables (面積ＤＢ).
    flsvc::set_folder(10, "B:\\DATA\\SHEET");
    fs::create_directories(qor::host_path("B:\\DATA\\SHEET").path);
    // The area-results input forms: header items 1 to 5 and 20 to 45 one
    // record a page, the boundary items 25 rows a page in database 7.
    for (const char* input : {"06253_00", "06252_00", "06253_02", "06252_02"}) qortest::put_area_results_form(input);
    with_servers([&] {
      triangle = file_parcel("    10#7-1", {{0, 0}, {0, 12}, {9, 12}}, 21);
      v24 = file_parcel("    11#8", polygon(24), 100);
      v25 = file_parcel("    12#9", polygon(25), 200);
      square = file_parcel("    13#S1", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 300);
      gon51 = file_parcel("    15#P1", polygon(51), 400);
      // An entity id that names no entity: its face cannot be read.
      unusable = 987654;
      int32_t child = 0;
      PUT_EDB_INFORMATION(edb, 4, 37, 9999, -1, 0, qor::PStr("    14#11").raw(), &pointless);
      WT_INF_JDB2(edb, 204, pointless, &child, -1);
      PUT_FACE_INF(edb, pointless, 0);
      // A figure of kind 38 under the triangle's name.
      PUT_EDB_INFORMATION(edb, 4, 38, 77, -1, 0, qor::PStr("    10#7-1").raw(), &tin);
      PUT_FACE_INF(edb, tin, 0);
      tables();
    });
    // The list forms and the operation records of the two parcels picked.
    auto form = [](int16_t number, const char* app) {
      flsvc::Form f;
      f.app_name = app;
      f.form_name = app;
      flsvc::put_form(number, f);
    };
    form(kFormFull, "06253_01");
    form(kFormA4, "06253_GI");
    form(kFormLdFull, "06252_01");
    form(kFormLdA4, "06252_GI");
    form(kFormDmSheet, "06253_02");
    form(kFormLdSheet, "06252_02");
    // Operation records: ops[0] the triangle, [1] the 24-gon, [2] the
    // square, [3] the 51-gon, [4] the face without points.
    for (int32_t id : {triangle, v24, square, gon51, pointless}) {
      std::string rec(42, '\0');
      std::memcpy(rec.data() + 3, &id, 4);
      ops.push_back(oplogsrv::add_record(rec));
    }
  }
 public:
  static constexpr int16_t kFormFull = 31, kFormA4 = 32, kFormLdFull = 33, kFormLdA4 = 34,
                           kFormDmSheet = 35, kFormLdSheet = 36;

 protected:
  std::vector<int32_t> ops;

  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(edb, work);
  }

  int32_t file_point(const std::string& name, const Pt& p) {
    return qortest::cadastral::file_point(edb, name, p.x, p.y);
  }

  int32_t file_parcel(const std::string& name, const std::vector<Pt>& pts, int first) {
    const int32_t eid = qortest::cadastral::file_parcel(edb, name, pts, first);
    PUT_FACE_INF(edb, eid, 0);
    return eid;
  }

  // Parcels 10 and 15 in district 12003 under 12000, owned by OWNER00001.
  void tables() {
    landreg_test::make_tables();
    int32_t st = 0;
    CKU_STT();
    for (auto [code, text] :
         std::vector<std::pair<int32_t, const char*>>{{12000, "本町"}, {12003, "三丁目"}}) {
      const CKU_REC r = landreg_test::cku(code, text);
      CKU_PUT(code, &r, &st);
    }
    CKU_END();
    MAN_STT();
    MAN_REC m{};
    qor::pstr_set(m.code, "OWNER00001", 80);
    qor::pstr_set(m.name, "山田太郎", 80);
    MAN_PUT(m.code, &m, &st);
    MAN_END();
    FUD_STT();
    FUD_REC f{};
    f.number = 10;
    f.district = 12003;
    qor::pstr_set(f.owner, "OWNER00001", 80);
    qor::pstr_set(f.taxpayer, "OWNER00001", 80);
    f.area = 54.25;
    FUD_PUT(10, &f, &st);
    f.number = 15;
    FUD_PUT(15, &f, &st);
    FUD_END();
  }

  struct Read {
    int answer = -1;
    std::vector<arearslt::ROW_REC> rows;
    shtdbmgr::Sheet sheet;
    std::string out;
  };

  Read read(int32_t entity, int32_t number) {
    const auto msgs = host.write("send" + std::to_string(number) + ".msg",
                                 "text8 PCLRDR\ni32 " + std::to_string(entity) + "\n" +
                                     sheet_message("06253_00", number));
    auto r = host.host({"run", "PCLRDR2", "--send", msgs.string(), "--recv", "1", "--sheet",
                        "06253_00:" + std::to_string(number), "--timeout", "60000"},
                       {}, 120000);
    Read out;
    out.out = r.out;
    const std::string key = "recv 1: 1 byte: ";
    const size_t at = r.out.find(key);
    if (at != std::string::npos) out.answer = std::stoi(r.out.substr(at + key.size(), 2), nullptr, 16);
    auto s = shtdbmgr::load_sheet(number);
    if (!s) return out;
    out.sheet = *s;
    for (const auto& db : s->dbs)
      if (db.layout.label == 7)
        for (const auto& rec : db.records) {
          arearslt::ROW_REC row{};
          std::memcpy(&row, rec.data(), std::min(rec.size(), sizeof row));
          out.rows.push_back(row);
        }
    return out;
  }

  static std::string item_text(const shtdbmgr::Sheet& s, int item) {
    const auto& recs = s.items[size_t(item - 1)].records;
    if (recs.empty()) return "(none)";
    return std::string(qor::pstr_view(reinterpret_cast<const uint8_t*>(recs[0].data.data())));
  }
  template <typename T>
  static T item_value(const shtdbmgr::Sheet& s, int item) {
    const auto& recs = s.items[size_t(item - 1)].records;
    T v{};
    if (!recs.empty()) std::memcpy(&v, recs[0].data.data(), std::min(recs[0].data.size(), sizeof v));
    return v;
  }

  qortest::HostWorkspace host;
  uint8_t* edb = nullptr;
  int32_t triangle = 0, v24 = 0, v25 = 0, square = 0, gon51 = 0, unusable = 0, pointless = 0,
          tin = 0;
};

}  // namespace arearslt_e2e
