// DISTTOTL run by name under qorhost (tag, selection kind 7, form id) on a
// workspace of two 大字 with their districts, parcels with area records in
// Y4RDBSRV and input sheets "M8662FOM": the output sheet's detail and page
// records against a golden dump, every selected item's list present, the
// totals against exact sums of the fixture's areas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lists_fixture.h"
#include "qortest/golden.h"

namespace liststest {
namespace {

constexpr int16_t kProgram = 8662;
constexpr int16_t kFormId = 61;
constexpr const char* kForm = "08662_00";
constexpr int16_t kPerPage = 4;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string text_at(const std::string& rec, size_t off) {
  const size_t n = uint8_t(rec[off]);
  return qor::cp932_to_utf8(rec.substr(off + 1, n));
}
double real_at(const std::string& rec, size_t off) {
  double v = 0;
  std::memcpy(&v, rec.data() + off, 8);
  return v;
}
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const shtdbmgr::DbState* db(const shtdbmgr::Sheet& s, int16_t label) {
  for (const auto& d : s.dbs)
    if (d.layout.label == label) return &d;
  return nullptr;
}

// The detail records (label 14) a line each, a mark before every page, and
// the page records (label 1).
std::string dump(const shtdbmgr::Sheet& s) {
  std::string out;
  if (const auto* d = db(s, 14)) {
    for (size_t i = 0; i < d->records.size(); ++i) {
      const std::string& r = d->records[i];
      if (i % kPerPage == 0) out += "=== page " + std::to_string(i / kPerPage + 1) + "\n";
      if (r.find_first_not_of('\0') == std::string::npos) {
        out += "(empty)\n";
        continue;
      }
      out += text_at(r, 0) + "|" + text_at(r, 17) + "|" + rtrim(text_at(r, 58)) + "|" +
             text_at(r, 79) + "|" + rtrim(text_at(r, 94)) + "|" + num(real_at(r, 101)) + "|" +
             num(real_at(r, 109)) + "\n";
    }
  }
  if (const auto* d = db(s, 1)) {
    for (size_t q = 0; q < d->records.size(); ++q) {
      const std::string& r = d->records[q];
      out += "page record " + std::to_string(q + 1) + ": " + rtrim(text_at(r, 0)) + "|";
      for (size_t off : {41, 86, 56, 101, 71, 116, 186}) out += text_at(r, off) + ",";
      out += "|" + text_at(r, 131) + "|" + text_at(r, 136) + "|" + text_at(r, 153) + "|" +
             num(real_at(r, 170)) + "|" + num(real_at(r, 178)) + "\n";
    }
  }
  return out;
}

class E2eDisttotl : public ListsSession {
 protected:
  void SetUp() override {
    ListsSession::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shtdbmgr::put_form(shtdbmgr::default_form("M8662FOM")));
    shtdbmgr::Form out = shtdbmgr::default_form(kForm);
    out.per_page.assign(size_t(out.items), shtdbmgr::kDefaultPerPage);
    out.per_page[13] = kPerPage;
    out.dbs = {{1, 201, {}}, {14, 134, {}}};
    ASSERT_TRUE(shtdbmgr::put_form(out));
    flsvc::Form f;
    f.app_name = kForm;
    f.form_name = "地積成果簿";
    flsvc::put_form(kFormId, f);
    with_servers([&] {
      landreg_test::make_tables();
      districts({{12000, "本町"}, {12001, "一丁目"}, {12002, "二丁目"}, {13000, "新田"}});
      categories({{1, "宅地"}, {2, "田"}});
      map_sheets(utf8(u8"1,Ⅰ-1,30,40,500,0,0,1\n2,Ⅰ-2,30,40,500,0,0,1\n"));
      int point = 1;
      auto parcel = [&](int32_t n, const char* land, int32_t district, int32_t category,
                        double total, const std::vector<Piece>& pieces) {
        const double x = n * 10.0;
        file_parcel(en(n, land), {{x, 0}, {x + 5, 0}, {x + 5, 5}, {x, 5}}, point);
        point += 4;
        parcel_info(n, district, category);
        areas(n, total, pieces);
      };
      parcel(101, "1", 12001, 1, 100.5, {{"A", 100.5, 1}});
      parcel(102, "2-1", 12001, 2, 60.125, {{"3", 10.0, 2}, {"1", 20.125, 1}, {"2", 30.0, 2}});
      parcel(103, "10", 12001, 1, 45.0, {{"A", 45.0, 1}});
      parcel(104, "東1", 12001, 1, 12.345, {{"A", 12.345, 2}});
      parcel(105, "2-1", 12001, 1, 99.0, {{"A", 99.0, 1}});  // a repeated land number
      parcel(201, "3", 12002, 1, 0.7, {{"A", 0.7, 1}});
      parcel(202, "5", 12002, 2, 20.0, {{"B", 15.0, 2}, {"A", 5.0, 1}});
      parcel(301, "7", 13000, 1, 33.333, {{"A", 33.333, 1}});
      parcel(401, "9", 0, 1, 1.0, {{"A", 1.0, 1}});  // in no district
    });
  }

  // Input sheet `number`: the mode, the class, the head texts prefixed by
  // `head`, the district list.
  static void input_sheet(int32_t number, uint8_t mode, uint8_t cls, const std::string& head,
                          const std::vector<std::pair<int32_t, const char*>>& list) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("M8662FOM"));
    s.number = number;
    s.items[0].records = {{2, std::string(1, char(mode))}};
    s.items[1].records = {{2, std::string(1, char(cls))}};
    for (int item = 3; item <= 9; ++item)
      s.items[size_t(item - 1)].records = {{2, ptext(head + std::to_string(item), 14)}};
    for (auto [code, name] : list) {
      s.items[9].records.push_back({2, bytes<int32_t>(code)});
      s.items[10].records.push_back({2, ptext(name, 20)});
    }
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  void select(const std::vector<std::pair<int32_t, int16_t>>& sheets) {
    std::vector<std::string> items;
    for (auto [sheet, program] : sheets) items.push_back(selected(sheet, program));
    oplogsrv::set_selection(7, items);
  }

  qortest::Run run(int kind = 7) { return run_tagged("DISTTOTL", "DISTTOTL", kind, kFormId); }
};

TEST_F(E2eDisttotl, SeveralItemsListedOneAfterAnother) {
  input_sheet(51, 0, 1, "H", {{12001, "一丁目"}, {12002, "二丁目"}});
  input_sheet(52, 1, 0, "J", {});
  select({{51, kProgram}, {53, 8663}, {52, kProgram}});
  const qortest::Run r = run();
  ASSERT_EQ(r.code, 0) << r.out;
  const auto sheets = sheets_of(kForm);
  ASSERT_EQ(sheets.size(), 1u) << console();
  const std::string d = dump(sheets[0]);
  qortest::expect_golden_file(std::string(E2E_LISTS_GOLDEN) + "/disttotl.txt", d);

  const auto* pages = db(sheets[0], 1);
  const auto* details = db(sheets[0], 14);
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(details, nullptr);
  // Item 1: three pages (一丁目 on two, 二丁目 on one), 11 lines; item 2
  // starts on page 4 with every district: four more pages.
  ASSERT_EQ(pages->records.size(), 7u) << d;
  EXPECT_EQ(details->records.size(), 25u) << d;
  // District totals against exact sums of the areas (half up at 3 decimals):
  // 100.5 + 60.125 + 45 + 12.345 and 0.7 + 20; parcel 105 repeats the land
  // number of parcel 102 and is not counted.
  EXPECT_EQ(num(real_at(pages->records[1], 178)), "217.970");
  EXPECT_EQ(num(real_at(pages->records[2], 178)), "20.700");
  EXPECT_EQ(num(real_at(pages->records[0], 178)), "0.000");  // not the district's last page
  EXPECT_EQ(num(real_at(pages->records[6], 178)), "33.333");
  EXPECT_EQ(rtrim(text_at(pages->records[6], 0)), utf8(u8"新田"));
  EXPECT_EQ(rtrim(text_at(pages->records[0], 0)), utf8(u8"本町一丁目"));
  // The accuracy class: 甲一 for item 1, four blanks for class 0.
  EXPECT_EQ(text_at(pages->records[0], 131), utf8(u8"甲一"));
  EXPECT_EQ(text_at(pages->records[3], 131), "    ");
  // Parcel 102's pieces in the order of their texts 1, 2, 3.
  EXPECT_EQ(rtrim(text_at(details->records[1], 94)), "1");
  EXPECT_EQ(rtrim(text_at(details->records[3], 94)), "3");
  EXPECT_EQ(d.find("|9|"), std::string::npos);  // parcel 401 is in no district
  // The coordinate fields of the sheet in format 3 (LAY_OUT_CHANGE).
  for (int item : {11, 12, 19, 20}) EXPECT_EQ(sheets[0].items[size_t(item - 1)].format, 3) << item;
  EXPECT_EQ(sheets[0].items[12].format, 0);
}

TEST_F(E2eDisttotl, NothingToListIsReported) {
  input_sheet(51, 0, 1, "H", {{55555, "無し"}});
  select({{51, kProgram}});
  const qortest::Run r = run();
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(console().find(utf8(u8"対象データなし")), std::string::npos) << console();
  for (const auto& s : sheets_of(kForm)) {
    const auto* d = db(s, 14);
    EXPECT_TRUE(d == nullptr || d->records.empty());
  }
}

// A form that gives no lines per page: refused with a message, nothing
// written (the earlier program divided by it).
TEST_F(E2eDisttotl, PageSizeOfZeroIsRefused) {
  const std::string ini = qortest::read_file(shtdbmgr::forms_file());
  qortest::write_file(shtdbmgr::forms_file(), ini + "\n[test]\nzerorows=" + kForm + "\n");
  input_sheet(51, 0, 1, "H", {{12001, "一丁目"}});
  select({{51, kProgram}});
  const qortest::Run r = run();
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(console().find(utf8(u8"１頁の行数が定義されていません")), std::string::npos) << console();
  for (const auto& s : sheets_of(kForm)) {
    const auto* d = db(s, 14);
    EXPECT_TRUE(d == nullptr || d->records.empty());
  }
}

// Only selection kind 7 makes a sheet.
TEST_F(E2eDisttotl, OtherSelectionKindMakesNoSheet) {
  input_sheet(51, 0, 1, "H", {{12001, "一丁目"}});
  select({{51, kProgram}});
  const qortest::Run r = run(2);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(sheets_of(kForm).empty());
}

}  // namespace
}  // namespace liststest
