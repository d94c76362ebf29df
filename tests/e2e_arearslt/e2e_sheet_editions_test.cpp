// ARRSDMSH and ARRSLDSH under qorhost: a face without points, the 10 m
// square and the 51-gon picked; one output sheet for each parcel read,
// titled by the edition and the parcel, its value items formatted by the
// conditions (coordinate digits 3), and the sheet numbers in 座面積ST of
// the area table next to the computed areas (python3-dbfread).
#include <map>
#include <sstream>
#include <vector>

#include "area_lists.h"

namespace {

namespace fs = std::filesystem;
using fs::path;

struct Edition {
  const char* program;
  int kind;
  int16_t form;
  const char* form_name;
  const char* title;
  // Condition page 3 (value offset, byte) over the defaults.
  std::vector<std::pair<int, int8_t>> conditions;
  // Display formats of the items (change kind 0) and right-side spaces
  // (kind 7) the layout gives: coordinates 3 digits, lengths 3, tsubo and
  // area 2 (the defaults) and the edition's angle and double-area digits.
  std::vector<std::pair<int, int16_t>> formats;
  std::vector<std::pair<int, int16_t>> spaces;
};

// ARRSDMSH with the default angle digits 4 (the sheet server's angle
// format 4) and double-area digits 2: the spaces of items 20, 21 and 13 are
// 0, so w = max(2, 2, 6) and they get 4, 4 and 0.
const Edition kDm = {"ARRSDMSH", 7, 31 + 4, "06253_02", "倍横面計", {},
                     {{8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 3}, {13, 6}, {16, 4}, {17, 4},
                      {22, 4}, {18, 3}, {23, 3}, {24, 2}, {21, 2}, {15, 2}, {20, 2}, {14, 0}},
                     {{20, 4}, {21, 4}, {13, 0}}};
// ARRSLDSH with angle digits 2 (angle format 6) and double-area digits 3:
// w = max(3, 2, 6), items 20, 21 and 15 get 3, 4 and 0.
const Edition kLd = {"ARRSLDSH", 3, 31 + 5, "06252_02", "経緯面計", {{7, 2}, {23, 3}},
                     {{8, 3}, {9, 3}, {14, 3}, {15, 6}, {16, 6}, {17, 6}, {22, 6}, {18, 3},
                      {23, 3}, {24, 2}, {21, 2}, {20, 3}, {10, 0}, {11, 0}, {12, 0}, {13, 0}},
                     {{20, 3}, {21, 4}, {15, 0}}};

class E2eAreaSheets : public arearslt_e2e::AreaLists {
 protected:
  // The records of the area table by parcel number: 座面積, 座面積ST.
  std::map<std::string, std::pair<double, int32_t>> area_records(std::string* dump_out) {
    const path table = qor::host_path("B:\\DATA\\SHEET").path / u8"面積ＤＢ.DBF";
    std::map<std::string, std::pair<double, int32_t>> out;
    if (!fs::exists(table)) return out;
    const auto dump = qortest::dbf_dump({table}, host.dir() / "dbf.txt");
    if (!dump) return out;
    *dump_out = *dump;
    std::istringstream lines(*dump);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      std::vector<std::string> f;
      std::stringstream ss(line);
      for (std::string v; std::getline(ss, v, '|');) f.push_back(v);
      if (f.size() >= 3) out[f[0]] = {std::atof(f[1].c_str()), std::atoi(f[2].c_str())};
    }
    return out;
  }

  static double gon51_area() {
    const auto pts = arearslt_e2e::polygon(51);
    double s = 0;
    const auto r = [](double v) { return std::round(v * 1000) / 1000; };
    for (size_t i = 0; i < pts.size(); ++i) {
      const auto& a = pts[i];
      const auto& b = pts[(i + 1) % pts.size()];
      s += r(a.x) * r(b.y) - r(b.x) * r(a.y);
    }
    return std::fabs(s) / 2;
  }

  template <typename T>
  static T value(const shtdbmgr::Sheet& s, int item, size_t record) {
    const auto& recs = s.items[size_t(item - 1)].records;
    T v{};
    if (record <= recs.size() && recs[record - 1].status != 0)
      std::memcpy(&v, recs[record - 1].data.data(),
                  std::min(recs[record - 1].data.size(), sizeof v));
    return v;
  }
  static std::string text(const shtdbmgr::Sheet& s, int item, size_t record) {
    const auto& recs = s.items[size_t(item - 1)].records;
    if (record > recs.size() || recs[record - 1].status == 0) return "(none)";
    return std::string(
        qor::pstr_view(reinterpret_cast<const uint8_t*>(recs[record - 1].data.data())));
  }

  void check(const Edition& e) {
    // The face without points first: its sheet is kept unfinished, and
    // the run's result is that of the last parcel.
    if (!e.conditions.empty()) conditions(e.conditions);
    auto r = run(e.program, e.kind, e.form, {4, 2, 3});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;

    std::string dump;
    const auto areas = area_records(&dump);
    if (dump.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
    // Only the two computed parcels have records: the square and the 51-gon.
    ASSERT_EQ(areas.size(), 2u) << dump;
    ASSERT_TRUE(areas.count("13") && areas.count("15")) << dump;
    EXPECT_NEAR(areas.at("13").first, 100.0, 1e-9) << dump;
    EXPECT_NEAR(areas.at("15").first, gon51_area(), 0.006) << dump;
    const int32_t sq = areas.at("13").second, gon = areas.at("15").second;
    EXPECT_GT(sq, 0) << dump;
    EXPECT_GT(gon, 0) << dump;
    EXPECT_NE(sq, gon) << dump;

    // Each sheet output under the edition's title and the parcel's name.
    EXPECT_EQ(flsvc::get_sheet(sq).user_name, std::string(e.title) + "13   :S1    ");
    EXPECT_EQ(flsvc::get_sheet(gon).user_name, std::string(e.title) + "15   :P1    ");

    for (int32_t number : {sq, gon}) {
      SCOPED_TRACE(number);
      const auto s = shtdbmgr::load_sheet(number);
      ASSERT_TRUE(s);
      EXPECT_EQ(qor::upper_sjis(s->form), e.form_name);
      for (const auto& [item, format] : e.formats)
        EXPECT_EQ(s->items[size_t(item - 1)].format, format) << "item " << item;
      for (const auto& [item, space] : e.spaces)
        EXPECT_EQ(s->items[size_t(item - 1)].kind7, space) << "item " << item;
    }

    // The square: one page, its angle sum of 360° stored packed as 360.0,
    // the angles at its points as 90.0.
    const auto square_sheet = shtdbmgr::load_sheet(sq);
    ASSERT_TRUE(square_sheet);
    EXPECT_EQ(value<int16_t>(*square_sheet, 25, 1), 1);
    EXPECT_EQ(value<double>(*square_sheet, 22, 1), 360.0);
    EXPECT_NEAR(value<double>(*square_sheet, 21, 1), 100.0, 1e-9);
    for (const auto& db : square_sheet->dbs)
      if (db.layout.label == 7) {
        ASSERT_GE(db.records.size(), 5u);
        arearslt::ROW_REC row{};
        std::memcpy(&row, db.records[2].data(), sizeof row);
        EXPECT_NEAR(row.v[6], 90.0, 1e-8);
      }

    // The 51-gon: three pages, the attributes on pages 2 and 3 as on page
    // 1, the totals on page 3 only.
    const auto gon_sheet = shtdbmgr::load_sheet(gon);
    ASSERT_TRUE(gon_sheet);
    const shtdbmgr::Sheet& g = *gon_sheet;
    EXPECT_EQ(value<int16_t>(g, 25, 1), 3);
    EXPECT_EQ(text(g, 2, 1), "    15#P1");
    EXPECT_EQ(value<int32_t>(g, 4, 1), 12003);
    EXPECT_EQ(qor::trim_right(text(g, 28, 1)), "山田太郎");
    for (size_t page : {2u, 3u}) {
      SCOPED_TRACE(page);
      for (int item : {1, 2, 5, 27, 28, 31, 32, 41})
        EXPECT_EQ(text(g, item, page), text(g, item, 1)) << "item " << item;
      for (int item : {3, 4, 33}) EXPECT_EQ(value<int32_t>(g, item, page), value<int32_t>(g, item, 1));
    }
    EXPECT_EQ(text(g, 21, 1), "(none)");
    EXPECT_EQ(text(g, 21, 2), "(none)");
    EXPECT_NEAR(value<double>(g, 21, 3), areas.at("15").first, 1e-9);
  }
};

TEST_F(E2eAreaSheets, ArrsdmshTwoParcelsTwoSheets) { check(kDm); }
TEST_F(E2eAreaSheets, ArrsldshTwoParcelsTwoSheets) { check(kLd); }

}  // namespace
