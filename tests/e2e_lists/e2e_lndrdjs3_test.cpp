// LNDRDJS3 run by name under qorhost: map sheets of 11 and exactly 10
// parcel pieces with 10 rows a page; the page and row items of the output
// sheet against a golden dump, the page sums and totals against exact sums.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lists_fixture.h"
#include "qortest/golden.h"

namespace liststest {
namespace {

constexpr int16_t kProgram = 8668;
constexpr int16_t kFormId = 63;
constexpr const char* kForm = "08668_LS";

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::string text_of(const shtdbmgr::Sheet& s, int item, size_t record) {
  const auto& recs = s.items[size_t(item - 1)].records;
  if (record >= recs.size() || recs[record].data.empty()) return "";
  const std::string& d = recs[record].data;
  return qor::cp932_to_utf8(d.substr(1, uint8_t(d[0])));
}
template <typename T>
T value_of(const shtdbmgr::Sheet& s, int item, size_t record) {
  T v{};
  const auto& recs = s.items[size_t(item - 1)].records;
  if (record < recs.size() && recs[record].data.size() >= sizeof v)
    std::memcpy(&v, recs[record].data.data(), sizeof v);
  return v;
}
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

std::string dump(const shtdbmgr::Sheet& s) {
  std::string out;
  const size_t pages = s.items[0].records.size();
  for (size_t p = 0; p < pages; ++p) {
    out += "page " + std::to_string(p + 1) + ": " + std::to_string(value_of<int32_t>(s, 1, p)) +
           "|" + text_of(s, 2, p) + "|" + text_of(s, 3, p) + "|" + text_of(s, 4, p) + "|" +
           text_of(s, 5, p) + "|" + text_of(s, 6, p) + "|" + text_of(s, 7, p) + "|" +
           num(value_of<double>(s, 8, p)) + "|" + num(value_of<double>(s, 9, p)) + "\n";
  }
  const size_t rows = s.items[10].records.size();
  for (size_t r = 0; r < rows; ++r) {
    out += "row " + std::to_string(r + 1) + ": " + std::to_string(value_of<int32_t>(s, 10, r)) +
           "|" + text_of(s, 11, r) + "|" + text_of(s, 12, r) + "|" + text_of(s, 13, r) + "|" +
           text_of(s, 14, r) + "|" + std::to_string(value_of<int32_t>(s, 15, r)) + "|" +
           text_of(s, 16, r) + "|" + num(value_of<double>(s, 17, r)) + "\n";
  }
  return out;
}

class E2eLndrdjs3 : public ListsSession {
 protected:
  void SetUp() override {
    ListsSession::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shtdbmgr::put_form(shtdbmgr::default_form("08668_00")));
    shtdbmgr::Form out = shtdbmgr::default_form(kForm);
    out.per_page.assign(size_t(out.items), shtdbmgr::kDefaultPerPage);
    out.per_page[9] = 10;
    ASSERT_TRUE(shtdbmgr::put_form(out));
    flsvc::Form f;
    f.app_name = kForm;
    f.form_name = "図郭一覧";
    flsvc::put_form(kFormId, f);
    with_servers([&] {
      landreg_test::make_tables();
      districts({{12000, "本町"}, {12001, "一丁目"}});
      categories({{1, "宅地"}});
      map_sheets(utf8(u8"1,Ⅰ-1,30,40,500,-1234.5678,5678.25,1\n"
                      u8"2,Ⅰ-2,30,40,1000,100,200,1\n3,Ⅰ-3,30,40,500,0,0,1\n"));
      int next = 1;
      for (int32_t n = 1; n <= 21; ++n) {
        file_parcel(en(n, std::to_string(n) + "-1"), {{n * 10.0, 0}, {n * 10.0 + 1, 0}, {n * 10.0, 1}},
                    1000 + next);
        next += 3;
        parcel_info(n, 12001, n == 5 ? 9 : 1);  // category 9 is not in the table
        areas(n, n + 0.125, {{"A", n + 0.125, n <= 11 ? 1 : 2}});
      }
    });
  }
  static void input_sheet(int32_t number, uint8_t mode, const std::vector<int32_t>& sheets) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("08668_00"));
    s.number = number;
    s.items[0].records = {{2, ptext("見出しA", 16)}};
    s.items[1].records = {{2, ptext("見出しB", 16)}};
    s.items[2].records = {{2, std::string(1, char(mode))}};
    for (int32_t n : sheets) s.items[3].records.push_back({2, bytes<int32_t>(n)});
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
};

TEST_F(E2eLndrdjs3, ElevenAndTenRowsOnPagesOfTen) {
  input_sheet(81, 1, {});
  oplogsrv::set_selection(7, {selected(81, kProgram)});
  const qortest::Run r = run_tagged("LNDRDJS3", "LNDRDJS3", 7, kFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto sheets = sheets_of(kForm);
  ASSERT_EQ(sheets.size(), 1u) << console();
  const shtdbmgr::Sheet& s = sheets[0];
  qortest::expect_golden_file(std::string(E2E_LISTS_GOLDEN) + "/lndrdjs3.txt", dump(s));
  // Sheet 1: 11 parcels, page 1 rows 1 to 10 with the sum of 1.125 ..
  // 10.125, page 2 parcel 11, 9 filler rows and the total; sheet 2:
  // exactly 10 parcels on page 3 from row 21; sheet 3 has none.
  ASSERT_EQ(s.items[0].records.size(), 3u);
  EXPECT_EQ(num(value_of<double>(s, 8, 0)), "56.250");
  EXPECT_EQ(num(value_of<double>(s, 8, 1)), "11.125");
  EXPECT_EQ(num(value_of<double>(s, 9, 1)), "67.375");
  EXPECT_EQ(num(value_of<double>(s, 9, 0)), "0.000");
  EXPECT_EQ(num(value_of<double>(s, 9, 2)), "166.250");  // 12.125 .. 21.125
  EXPECT_EQ(text_of(s, 11, 11), " ");                   // a filler row
  EXPECT_EQ(text_of(s, 12, 20), en(12, "12-1"));
  EXPECT_EQ(text_of(s, 5, 0), utf8(u8" １／  500"));
  EXPECT_EQ(text_of(s, 16, 4), "");  // category 9 is not in the table
  // The area fields in the distance form 7 (LAYOUT_CHG).
  for (int item : {17, 8, 9}) EXPECT_EQ(s.items[size_t(item - 1)].format, 7) << item;
}

// Exactly 500 pieces on a map sheet are listed; with 501 the message is
// shown and that map sheet is left out. Map sheets chosen by number
// (mode 0), a number without a map sheet passed over.
TEST_F(E2eLndrdjs3, FiveHundredPiecesAndOneMore) {
  with_servers([&] {
    map_sheets("4,X4,30,40,500,0,0,1\n5,X5,30,40,500,0,0,1\n");
    for (int32_t n : {31, 32}) {
      file_parcel(en(n, std::to_string(n)), {{0, n * 1.0}, {1, n * 1.0}, {0, n + 1.0}}, 2000 + n * 3);
      parcel_info(n, 12001, 1);
      std::vector<Piece> pieces(n == 31 ? 500 : 501, Piece{"P", 0.5, n == 31 ? 4 : 5});
      areas(n, 250, pieces);
    }
  });
  input_sheet(81, 0, {5, 99, 4});
  oplogsrv::set_selection(7, {selected(81, kProgram)});
  const qortest::Run r = run_tagged("LNDRDJS3", "LNDRDJS3", 7, kFormId);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(console().find(utf8(u8"１ず郭内の画地数　５００個オ－バ－")), std::string::npos);
  const auto sheets = sheets_of(kForm);
  ASSERT_EQ(sheets.size(), 1u) << console();
  const shtdbmgr::Sheet& s = sheets[0];
  ASSERT_EQ(s.items[0].records.size(), 50u);
  EXPECT_EQ(value_of<int32_t>(s, 1, 0), 4);
  EXPECT_EQ(value_of<int32_t>(s, 1, 49), 4);
  EXPECT_EQ(num(value_of<double>(s, 9, 49)), "250.000");
  EXPECT_EQ(s.items[10].records.size(), 500u);
}

}  // namespace
}  // namespace liststest
