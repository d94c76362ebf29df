// LAREAACC run by name under qorhost on a workspace of two 大字 with their
// districts, parcels with area records in Y4RDBSRV, a district boundary
// drawn as one closed face and another as two open pieces: the list of
// the output sheet against a golden file, the unit-district areas against
// shoelace sums, the sub-total against exact decimal sums.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/records.h"
#include "lists_fixture.h"
#include "qortest/golden.h"

namespace liststest {
namespace {

constexpr int16_t kProgram = 8664;
constexpr int16_t kFormId = 62;
constexpr const char* kForm = "08664_LS";

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

double shoelace(const std::vector<Pt>& p) {
  long double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Pt& a = p[i];
    const Pt& b = p[(i + 1) % p.size()];
    s += (long double)a.x * b.y - (long double)b.x * a.y;
  }
  return double(std::fabs(s) / 2);
}

// The list (item 2) as UTF-8 lines without trailing blanks; the rule
// character shown as "=", the unit sign as "㎡", the title escapes as <ESC>.
std::string list_text(const shtdbmgr::Sheet& s) {
  std::string out;
  if (s.items.size() < 2) return out;
  for (const auto& rec : s.items[1].records) {
    const std::string& d = rec.data;
    const std::string line = d.empty() ? "" : d.substr(1, uint8_t(d[0]));
    std::string shown, plain;
    auto flush = [&] {
      shown += qor::cp932_to_utf8(plain);
      plain.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
      const uint8_t c = uint8_t(line[i]);
      const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
      if (c == 0xF0 && i + 1 < line.size() && (uint8_t(line[i + 1]) == 0xD7 || uint8_t(line[i + 1]) == 0xD6)) {
        flush();
        shown += uint8_t(line[i + 1]) == 0xD7 ? "=" : utf8(u8"㎡");
        ++i;
      } else if (c == 0x1b) {
        flush();
        shown += "<ESC>";
      } else if (lead && i + 1 < line.size()) {
        plain += line.substr(i, 2);
        ++i;
      } else {
        plain += char(c);
      }
    }
    flush();
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    out += shown + "\n";
  }
  return out;
}

class E2eLareaacc : public ListsSession {
 protected:
  void SetUp() override {
    ListsSession::SetUp();
    if (HasFatalFailure()) return;
    shtdbmgr::Form in = shtdbmgr::default_form("08664_00");
    in.dbs = {{1, 46, {}}, {7, 5, {}}};
    ASSERT_TRUE(shtdbmgr::put_form(in));
    shtdbmgr::Form out = shtdbmgr::default_form(kForm);
    out.per_page.assign(size_t(out.items), shtdbmgr::kDefaultPerPage);
    out.per_page[1] = 40;
    ASSERT_TRUE(shtdbmgr::put_form(out));
    flsvc::Form f;
    f.app_name = kForm;
    f.form_name = "地積測定精度管理表";
    flsvc::put_form(kFormId, f);
    decimals(2);
    with_servers([&] {
      landreg_test::make_tables();
      districts({{12000, "本町"}, {12001, "一丁目"}, {12002, "二丁目"}, {13000, "新田"},
                 {13001, "上"}, {14000, "外町"}, {14001, "外一"}});
      int next = 1;
      auto parcel = [&](int32_t n, int32_t district, int32_t category, double area) {
        file_parcel(en(n, "P" + std::to_string(n)), {{n * 10.0, 0}, {n * 10.0 + 1, 0}, {n * 10.0, 1}},
                    1000 + next);
        next += 3;
        parcel_info(n, district, category);
        areas(n, area, {{"A", area, 1}});
      };
      parcel(101, 12001, 1, 12.345);
      parcel(102, 12001, 81, 0.7);
      parcel(103, 12001, 91, 5.5);
      parcel(104, 12001, 80, 1.25);
      parcel(201, 12002, 1, 100.0);
      parcel(301, 12003, 1, 3.0);  // a district missing from the code table
      parcel(401, 13001, 1, 7.0);
      parcel(501, 14001, 1, 9.0);  // 大字 14 is not selected
      // 12001: one closed face; faces of land kinds 10 and 23 are never
      // boundaries.
      file_parcel(en(601, "B1"), kClosed, 1);
      parcel_info(601, 12001, 0, 11);
      file_parcel(en(604, "B4"), {{0, 0}, {500, 0}, {0, 500}}, 5);
      parcel_info(604, 12001, 0, 10);
      file_parcel(en(605, "B5"), {{0, 0}, {700, 0}, {0, 700}}, 8);
      parcel_info(605, 12002, 0, 23);
      // 12002: piece A 21 -> 22 -> 23 -> 24 and piece B stored 21 -> 26 ->
      // 25 -> 24 (taken reversed).
      std::vector<int32_t> f;
      for (int i = 0; i < 6; ++i) f.push_back(file_point(en(21 + i, "R" + std::to_string(21 + i)), kRing[size_t(i)]));
      file_open_piece(en(602, "BA"), {f[0], f[1], f[2], f[3]});
      parcel_info(602, 12002, 0, 12);
      file_open_piece(en(603, "BB"), {f[0], f[5], f[4], f[3]});
      parcel_info(603, 12002, 0, 12);
      // The boundary of 大字 12 itself (LNDRDJS2's 小計 line).
      file_parcel(en(606, "B6"), kAza, 11);
      parcel_info(606, 12000, 0, 11);
    });
  }

  static void decimals(int8_t d) {
    JKN_PAGE page = jkn_srv::default_page(3);
    page.value[20] = d;
    jkn_srv::put_page(3, jkn_srv::current_sub_page(3), page);
  }

  static void input_sheet(int32_t number, int16_t year, uint8_t month, uint8_t day,
                          const std::vector<std::pair<uint8_t, int32_t>>& selection) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("08664_00"));
    s.number = number;
    std::string head(46, '\0');
    std::memcpy(head.data() + 8, &year, 2);
    head[10] = char(month);
    head[11] = char(day);
    const std::string w = ptext("山田", 16), c = ptext("佐藤", 16);
    std::memcpy(head.data() + 12, w.data(), 17);
    std::memcpy(head.data() + 29, c.data(), 17);
    s.dbs[0].records = {head};
    for (auto [kind, code] : selection) {
      std::string e(5, '\0');
      e[0] = char(kind);
      std::memcpy(e.data() + 1, &code, 4);
      s.dbs[1].records.push_back(e);
      s.items[6].records.push_back({2, e});
    }
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  qortest::Run run(int kind = 7, const char* program = "LAREAACC") {
    return run_tagged(program, program, kind, kFormId);
  }
  // The list of the one output sheet of a run of `program`.
  std::string list_of(const char* program) {
    const qortest::Run r = run(7, program);
    EXPECT_EQ(r.code, 0) << r.out;
    const auto sheets = sheets_of(kForm);
    EXPECT_EQ(sheets.size(), 1u) << console();
    return sheets.empty() ? std::string() : list_text(sheets[0]);
  }

  static inline const std::vector<Pt> kClosed = {{1000.125, 2000.5}, {1030.5, 2000.5},
                                                 {1030.5, 2040.25}, {1000.125, 2040.25}};
  static inline const std::vector<Pt> kAza = {{-100, -100}, {300, -100}, {-100, 200.5}};
  static inline const std::vector<Pt> kRing = {{0, 0},   {50.5, 0},   {60.25, 20.125},
                                               {50, 40}, {10.5, 40.75}, {-5.25, 20}};
};

TEST_F(E2eLareaacc, ListOfTwoAza) {
  input_sheet(71, 2026, 12, 18, {{0, 12}, {3, 0}, {0, 13}});
  std::vector<std::string> items{selected(71, kProgram), selected(72, 8662)};
  oplogsrv::set_selection(7, items);
  const qortest::Run r = run();
  ASSERT_EQ(r.code, 0) << r.out;
  const auto sheets = sheets_of(kForm);
  ASSERT_EQ(sheets.size(), 1u) << console();
  const std::string t = list_text(sheets[0]);
  qortest::expect_golden_file(std::string(E2E_LISTS_GOLDEN) + "/lareaacc.txt", t);

  // Unit-district areas against shoelace sums at 2 decimals.
  char closed[32], ring[32];
  std::snprintf(closed, sizeof closed, "%.2f", shoelace(kClosed));
  std::snprintf(ring, sizeof ring, "%.2f", shoelace(kRing));
  EXPECT_NE(t.find(closed), std::string::npos) << closed << "\n" << t;
  EXPECT_NE(t.find(ring), std::string::npos) << ring << "\n" << t;
  // The sub-total of 大字 12: 12.35 + 0.70 + 5.50 + 1.25 + 100.00 + 3.00.
  EXPECT_NE(t.find("122.80"), std::string::npos) << t;
  EXPECT_EQ(t.find(utf8(u8"外一")), std::string::npos);
}

// The tolerance line of 37 parcels at d = 2: 0.01 x 1/2 x 37 = 0.185,
// half up 0.19; at d = 0 the areas have no decimals; a date not given
// prints blanks.
TEST_F(E2eLareaacc, ToleranceAndDecimals) {
  with_servers([&] {
    int next = 1;
    for (int32_t n = 700; n < 736; ++n) {
      file_parcel(en(n, "Q" + std::to_string(n)), {{0, n * 1.0}, {1, n * 1.0}, {0, n + 1.0}},
                  3000 + next);
      next += 3;
      parcel_info(n, 13001, 1, 11);
      areas(n, 1.5, {{"A", 1.5, 1}});
    }
  });
  input_sheet(71, 9999, 99, 99, {{0, 13}});
  oplogsrv::set_selection(7, {selected(71, kProgram)});
  const std::string two = list_of("LAREAACC");
  EXPECT_NE(two.find(utf8(u8"  0.01      Ｘ  1/2  Ｘ      37  ＝  0.19 ㎡")), std::string::npos)
      << two;
  EXPECT_NE(two.find(utf8(u8"       年    月    日      記入者    山田")), std::string::npos) << two;
  EXPECT_NE(two.find(utf8(u8"各筆の面積合計          37       61.00")), std::string::npos) << two;

  for (const auto& s : sheets_of(kForm)) fs::remove(shtdbmgr::sheet_file(s.number));
  decimals(0);
  const std::string zero = list_of("LAREAACC");
  EXPECT_NE(zero.find(utf8(u8"  1         Ｘ  1/2  Ｘ      37  ＝ 19  ㎡")), std::string::npos)
      << zero;
  EXPECT_NE(zero.find(utf8(u8"各筆の面積合計          37       79\n")), std::string::npos) << zero;
}

// LNDRDJS1 and LNDRDJS2 on the same workspace.
TEST_F(E2eLareaacc, ShortAndComparisonLists) {
  input_sheet(71, 2026, 12, 18, {{0, 12}, {3, 0}, {0, 13}});
  oplogsrv::set_selection(7, {selected(71, kProgram)});
  const std::string one = list_of("LNDRDJS1");
  qortest::expect_golden_file(std::string(E2E_LISTS_GOLDEN) + "/lndrdjs1.txt", one);
  for (const auto& s : sheets_of(kForm)) fs::remove(shtdbmgr::sheet_file(s.number));
  const std::string two = list_of("LNDRDJS2");
  qortest::expect_golden_file(std::string(E2E_LISTS_GOLDEN) + "/lndrdjs2.txt", two);
  // The 小計 of 大字 12 against its own boundary (shoelace sum at 2
  // decimals); 大字 13 has none and its line ends after the parcel sum.
  char aza[32];
  std::snprintf(aza, sizeof aza, "%.2f", shoelace(kAza));
  EXPECT_NE(two.find(aza), std::string::npos) << aza << "\n" << two;
}

// A boundary face of district 13001 with a vertex whose coordinates
// cannot be found (its name leads to a point entity without a figure
// point): reported, and no area is counted for the face (the earlier
// program counted the vertex as (0, 0)).
TEST_F(E2eLareaacc, VertexWithoutCoordinatesIsReported) {
  with_servers([&] {
    // The name is found first as a point entity that owns no figure point.
    int32_t eid = 0, unplaced = 0, child = 0;
    PUT_EDB_INFORMATION(edb, 1, 1, 0, -1, 0, qor::PStr(en(90, "NOXY")).raw(), &unplaced);
    WT_INF_JDB2(edb, 101, unplaced, &child, -1);
    COD_REC c{};
    c.x = 500;
    c.y = 500;
    int32_t bare = 0;
    WT_FDB_PNT(edb, &bare, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, bare, -1, 0, qor::PStr(en(90, "NOXY")).raw(), &eid);
    file_face(en(607, "B7"), {file_point(en(91, "K91"), {0, 0}), file_point(en(92, "K92"), {0, 100}),
                              bare});
    parcel_info(607, 13001, 0, 11);
  });
  input_sheet(71, 2026, 12, 18, {{0, 13}});
  oplogsrv::set_selection(7, {selected(71, kProgram)});
  const std::string t = list_of("LAREAACC");
  EXPECT_NE(console().find(utf8(u8"地区(13001) 座標のない外周点があります")), std::string::npos)
      << console();
  EXPECT_NE(t.find(utf8(u8"単位区域の面積合計                0.00")), std::string::npos) << t;
}

TEST_F(E2eLareaacc, OtherSelectionKindMakesNoSheet) {
  input_sheet(71, 2026, 12, 18, {{0, 12}});
  oplogsrv::set_selection(7, {selected(71, kProgram)});
  const qortest::Run r = run(2);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(sheets_of(kForm).empty());
}

}  // namespace
}  // namespace liststest
