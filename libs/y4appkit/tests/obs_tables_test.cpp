// The observation tables of the sheet data folder: the angle finds with
// their fall-backs, distances and horizontal distances, the accuracy,
// addition and area tables, the traverse observation layer; every table
// read back by the distribution's dBASE reader; damaged tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "flsvc/flsvc.h"
#include "tables/obs_internal.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/tempdir.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using qor::PStr;

constexpr double kHalfPi = 1.5707963267948966;

// The entity name of point n: a blank, then the number in five places.
PStr pt(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d", n);
  return PStr(b);
}
const PStr kNone;

class ObsTables : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\DATA\\SHEET");
    fs::create_directories(sheet());
  }
  void TearDown() override {
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  fs::path sheet() const { return qor::host_path("B:\\DATA\\SHEET").path; }
  fs::path file(const char8_t* name) const { return sheet() / name; }

  double get(int i, int b, int s, int32_t* nf) {
    double a = -1;
    RDB_HORI_GET(&angle, i ? pt(i).raw() : kNone.raw(), b ? pt(b).raw() : kNone.raw(),
                 pt(s).raw(), &a, nf);
    return a;
  }
  void put(int i, int b, int s, double a) {
    RDB_HORI_PUT(&angle, i ? pt(i).raw() : kNone.raw(), b ? pt(b).raw() : kNone.raw(),
                 pt(s).raw(), a);
  }

  // The table as the dBASE reader gives it.
  std::optional<std::string> dbf(const char8_t* name) {
    return qortest::dbf_dump({file(name)}, ws.root() / "dbf.txt");
  }

  qortest::TempWorkspace ws;
  RDB_TABLE_BLOCK dist{}, angle{};
};

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST_F(ObsTables, AngleFindsFallBackInTheirOrder) {
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  struct Case {
    std::vector<std::array<double, 4>> stored;  // instrument, back-sight, sighted, angle
    std::array<int, 3> find;
    double want;  // -1: not found
  } cases[] = {
      {{{1, 3, 2, 90.0}}, {1, 2, 3}, 270.0},                          // reversed key
      {{{2, 3, 2, 0.0}}, {2, 2, 3}, 0.0},                             // 2 pi is 0
      {{{3, 7, 5, 120.0}, {3, 8, 4, 30.0}}, {3, 4, 5}, 90.0},         // derived
      {{{4, 7, 5, 30.0}, {4, 8, 4, 120.0}}, {4, 4, 5}, 270.0},        // derived, swapped
      {{{5, 7, 5, 12.3456}}, {5, 4, 5}, -1},                          // half a derivation
      {{{6, 4, 5, 45.3015}, {6, 5, 4, 10.0}}, {6, 4, 5}, 45.3015},    // exact first
      {{{0, 0, 9, 33.0}}, {7, 4, 9}, 33.0},                           // sighted-only
      {{{8, 0, 11, 90.0}}, {8, 0, 11}, -1},                           // incomplete: sighted-only alone
  };
  for (const Case& c : cases) {
    for (auto& r : c.stored) put(int(r[0]), int(r[1]), int(r[2]), r[3]);
    int32_t nf = -1;
    double a = get(c.find[0], c.find[1], c.find[2], &nf);
    SCOPED_TRACE(c.find[0]);
    if (c.want < 0) {
      EXPECT_EQ(nf, 1);
      EXPECT_EQ(a, -1);  // left as it was
    } else {
      EXPECT_EQ(nf, 0);
      EXPECT_NEAR(a, c.want, 1e-9);
    }
  }
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
}

TEST_F(ObsTables, ACompleteAngleReplacesTheSightedOnlyRecord) {
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  put(0, 0, 5, 11.0);
  int32_t nf = -1;
  EXPECT_DOUBLE_EQ(get(0, 0, 5, &nf), 11.0);
  EXPECT_EQ(nf, 0);
  put(1, 2, 5, 22.0);
  put(1, 2, 5, 23.0);  // a change of the same record
  get(0, 0, 5, &nf);
  EXPECT_EQ(nf, 1);
  EXPECT_DOUBLE_EQ(get(1, 2, 5, &nf), 23.0);
  int32_t count = -1, st = -1;
  RDB_KEY_COUNT(&angle, &count, &st);
  EXPECT_EQ(count, 1);
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
}

TEST_F(ObsTables, DistancesAndHorizontalDistances) {
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  RDB_KYORI_PUT(&dist, pt(1).raw(), pt(2).raw(), 30.0, 100.0, 1.5, 1.6, 12.0, 0.0, 1.0);
  RDB_KYORI_PUT(&dist, pt(3).raw(), pt(4).raw(), 10.0, 50.0, 0, 0, 0, 200.0, 0.9999);
  HK_NAMES n{};
  auto names = [&](int i, int b, int s) {
    std::memcpy(n.instrument, pt(i).raw(), 41);
    std::memcpy(n.backsight, pt(b).raw(), 41);
    std::memcpy(n.sighted, pt(s).raw(), 41);
  };
  double a = -1, h = -1;
  int32_t result = -1;
  names(1, 9, 2);
  RDB_HORI_KYORI_GET(n, &dist, &angle, &a, &h, &result);
  EXPECT_EQ(result, 2);
  EXPECT_DOUBLE_EQ(h, 86.603);
  // From the other end, and with an angle: both found.
  put(2, 9, 1, 45.0);
  names(2, 9, 1);
  h = -1;
  RDB_HORI_KYORI_GET(n, &dist, &angle, &a, &h, &result);
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(h, 86.603);
  EXPECT_DOUBLE_EQ(a, 45.0);
  // A reduced distance is taken over the slope.
  names(3, 9, 4);
  RDB_HORI_KYORI_GET(n, &dist, &angle, &a, &h, &result);
  EXPECT_DOUBLE_EQ(h, 199.98);
  names(5, 9, 6);
  RDB_HORI_KYORI_GET(n, &dist, &angle, &a, &h, &result);
  EXPECT_EQ(result, 9);
  // The reversed key gives the stored vertical angle, sign and all.
  double v, s, r, ih, th, pe, sp, pl, sc;
  int32_t nf = -1;
  RDB_KYORI_GET(&dist, pt(2).raw(), pt(1).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
  EXPECT_EQ(nf, 0);
  EXPECT_EQ(v, 30.0);
  EXPECT_EQ(s, 100.0);
  EXPECT_EQ(ih, 1.5);
  RDB_KYORI_GET_2P(&dist, pt(2).raw(), pt(1).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
  EXPECT_EQ(nf, 1);
  RDB_KYORI_GET(&dist, pt(7).raw(), pt(4).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
  EXPECT_EQ(nf, 1);
  // The record without instrument.
  RDB_KYORI_PUT(&dist, kNone.raw(), pt(8).raw(), 1.0, 2.0, 0, 0, 0, 10.0, 2.0);
  RDB_KYORI_GET(&dist, pt(7).raw(), pt(8).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
  EXPECT_EQ(nf, 0);
  EXPECT_EQ(pl, 20.0);
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
}

TEST_F(ObsTables, DigitsOfATextAndNamesInTheSheetFolder) {
  double v = -1;
  RDB_SETREAL(PStr(" 1-2.3").raw(), 1, 6, &v);
  EXPECT_EQ(v, 123);
  RDB_SETREAL(PStr(" 1-2.3").raw(), 4, 3, &v);
  EXPECT_EQ(v, 0);
  for (const char* in : {"A:角度ＤＢ.IDX", "角度ＤＢ.IDX", "\\角度ＤＢ.IDX"}) {
    uint8_t full[81] = {};
    GET_FULLNAME(PStr(in).raw(), full);
    EXPECT_EQ(qor::pstr_view(full), std::string("B:\\DATA\\SHEET\\") + "角度ＤＢ.IDX") << in;
  }
  // A 0x5C that ends a character is no folder mark.
  uint8_t full[81] = {};
  GET_FULLNAME(PStr("表.DBF").raw(), full);
  EXPECT_EQ(qor::pstr_view(full), std::string("B:\\DATA\\SHEET\\") + "表.DBF");
}

TEST_F(ObsTables, TraverseObservationsInRadians) {
  STT_TRV_DATA(&dist, &angle);
  int32_t result = -1;
  // 30 degrees of elevation, a slope distance of 100.
  const double v30 = kHalfPi / 3;
  ADD_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), kHalfPi, v30, 100.0, 1,
               &result);
  EXPECT_EQ(result, 0);
  RKYORI_PUT(&dist, pt(3).raw(), pt(1).raw(), 0.0, 1.25, 0, 0, 0, 0);  // other end
  double h = -1, v = -1, s = -1, hd = -1;
  REP_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), &h, &v, &s, &hd, 1, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NEAR(h, kHalfPi, 1e-12);
  EXPECT_NEAR(v, v30, 1e-12);
  EXPECT_EQ(hd, 86.603);
  // Only the other end has a record: the vertical angle as stored, the
  // same horizontal distance.
  RDB_KYORI_PUT(&dist, pt(5).raw(), pt(4).raw(), 30.0, 100.0, 0, 0, 0, 0, 0);
  h = -7;
  REP_TRV_DATA(&dist, &angle, pt(4).raw(), pt(2).raw(), pt(5).raw(), &h, &v, &s, &hd, 1, &result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(h, -7);  // not found: the caller's value
  EXPECT_NEAR(v, v30, 1e-12);
  EXPECT_EQ(hd, 86.603);
  // A zenith angle of 90 degrees is level.
  RDB_KYORI_PUT(&dist, pt(6).raw(), pt(7).raw(), 90.0, 55.5, 0, 0, 0, 0, 0);
  REP_TRV_DATA(&dist, &angle, pt(6).raw(), pt(2).raw(), pt(7).raw(), &h, &v, &s, &hd, 2, &result);
  EXPECT_EQ(hd, 55.5);
  // A second store changes only the angles and the slope distance.
  ADD_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), kHalfPi / 2, 0.0, 12.5, 1,
               &result);
  RKYORI_PUT(&dist, pt(1).raw(), pt(3).raw(), 0.0, 1.5, 0, 0, 0, 0);
  ADD_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), kHalfPi / 2, 0.0, 12.5, 1,
               &result);
  DEL_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw());
  REP_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), &h, &v, &s, &hd, 1, &result);
  EXPECT_EQ(result, 2);  // the distance record stays
  END_TRV_DATA(&dist, &angle);
  auto d = dbf(u8"距離ＤＢ.DBF");
  if (!d) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*d, u8s(u8"cp932\n器械点名:N:5:0;視準点名:N:5:0;高低角:F:9:4;斜距離:F:8:3;器械高:F:8:3;目標高:F:8:3;仮標高:F:8:3;"
                    u8"球面距離:F:8:3;縮尺係数:F:8:6;補正後距離:F:8:3\n"
                    u8"1|3|0.0|12.5|1.5|0.0|0.0|0.0|0.0|None\n"
                    u8"3|1|0.0|0.0|1.25|0.0|0.0|0.0|0.0|0.0\n"
                    u8"5|4|30.0|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n"
                    u8"6|7|90.0|55.5|0.0|0.0|0.0|0.0|0.0|0.0\n"));
  auto a = dbf(u8"角度ＤＢ.DBF");
  EXPECT_EQ(*a, u8s(u8"cp932\n器械点名:N:5:0;後視点名:N:5:0;視準点名:N:5:0;水平角:F:9:4;補正水平角:F:9:4;点属性:C:4:0\n"));
}

TEST_F(ObsTables, VerticalAnglesSeenFromTheOtherEnd) {
  const double pi = 3.141592653589793;
  struct {
    int32_t kind;
    double v, want;
  } cases[] = {{1, 0.0, 0.0}, {1, 0.5, -0.5}, {2, 0.5, pi - 0.5}, {1, -0.5, 0.5},
               {1, 1.6, 1.6}, {2, kHalfPi, kHalfPi}, {1, 2e-6, 2e-6}};
  for (auto c : cases) {
    double v = c.v;
    CHG_VERT(c.kind, &v);
    EXPECT_NEAR(v, c.want, 1e-5) << c.kind << " " << c.v;
  }
  uint8_t code = 9;
  int32_t number = 4;
  KIND_SET(0, &code, &number);
  EXPECT_EQ(number, 4);
  code = 3;
  KIND_SET(0, &code, &number);
  EXPECT_EQ(number, 3);
  number = 8;
  KIND_SET(1, &code, &number);
  EXPECT_EQ(code, 3);
}

TEST_F(ObsTables, AdditionAreaAndAccuracyTables) {
  RDB_TABLE_BLOCK add{}, area{}, acc{};
  RDB_ADDITION_OPEN(&add);
  RDB_MENSEKI_OPEN(&area);
  appkit::obs::RDB_SEID_OPEN(&acc);
  double a = 5, b = 5, c = 5, d = 5;
  int32_t s1 = 5, s2 = 5, result = -1;
  RDB_ADDITION_GET(&add, pt(3).raw(), &a, &b, &c, &d, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(a + b + c + d, 0);
  RDB_MENSEKI_GET(&area, pt(3).raw(), &a, &s1, &b, &s2, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(s1 + s2, 10);  // left as they were
  RDB_ADDITION_PUT(&add, pt(3).raw(), 20.5, -1.25, 10.0, 10.5);
  RDB_MENSEKI_PUT(&area, pt(12).raw(), 100.0, 1, 99.0, 2);
  RDB_MENSEKI_PUT(&area, pt(12).raw(), 123.456789, 0, 120.5, 3);
  RDB_MENSEKI_GET(&area, pt(12).raw(), &a, &s1, &b, &s2, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(a, 123.456789);
  EXPECT_EQ(s2, 3);
  RDB_ADDITION_GET(&add, pt(3).raw(), &a, &b, &c, &d, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(b, -1.25);
  appkit::obs::SEIDO_REC r{};
  r.accuracy_class = 2;
  r.direction_closure = 0.0012;
  r.closure_error = 15;
  r.order = 3;
  r.stations = 12;
  std::memcpy(r.start_point, pt(12).raw(), 41);
  std::memcpy(r.closing_point, pt(40).raw(), 41);
  r.end_direction = 123.4530;
  appkit::obs::RDB_SEID_PUT(&acc, pt(1).raw(), &r);
  appkit::obs::RDB_SEID_GET(&acc, pt(2).raw(), &r, &result);
  EXPECT_EQ(result, 1);
  RDB_ADDIRION_CLOSE(&add);
  RDB_MENSEKI_CLOSE(&area);
  appkit::obs::RDB_SEID_CLOSE(&acc);
  auto t = dbf(u8"面積ＤＢ.DBF");
  if (!t) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*t, u8s(u8"cp932\n地番:N:5:0;座面積:F:18:9;座面積ST:N:9:0;三面積:F:18:9;三面積ST:N:9:0\n"
                    u8"12|123.456789|0|120.5|3\n"));
  EXPECT_EQ(*dbf(u8"追加DB２.DBF"), u8s(u8"cp932\n点ＮＯ:N:5:0;追加距離:F:15:7;離れ:F:15:7;地盤:F:15:7;計画:F:15:7\n"
                                       u8"3|20.5|-1.25|10.0|10.5\n"));
  EXPECT_EQ(*dbf(u8"精度ＤＢ.DBF"),
            u8s(u8"cp932\n路線名:N:5:0;精度区分:N:2:0;方向閉合:F:9:4;方向制限:F:9:4;水平閉合:F:9:4;水平制限:F:9:4;路線延長:F:8:3;"
                u8"閉合差:N:8:0;標高閉合:F:8:3;標高制限:F:8:3;次数:N:3:0;最短距離:F:8:3;測点数:N:4:0;出発点:N:5:0;"
                u8"後視点:N:5:0;出発方向:F:9:4;到着点:N:5:0;取付点:N:5:0;到着方向:F:9:4\n"
                u8"1|2|0.0012|0.0|0.0|0.0|0.0|15|0.0|0.0|3|0.0|12|12|0|0.0|0|40|123.453\n"));
}

TEST_F(ObsTables, DamagedTablesAreReportedAndKept) {
  // A cut-off table file: no open, no store, no find, and the file as it was.
  const std::string cut = "\x03\x7a\x01\x01\x05\x00\x00";
  qortest::write_file(file(u8"角度ＤＢ.DBF"), cut);
  int32_t st = 0;
  RKAKUDO_OPEN(&angle, &st);
  EXPECT_EQ(st, RDB_DAMAGED);
  RDB_KYORI_OPEN(&dist);
  int32_t result = 0;
  ADD_TRV_DATA(&dist, &angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), 1.0, 0.0, 10.0, 1, &result);
  EXPECT_NE(result, 0);
  int32_t nf = 0;
  get(1, 2, 3, &nf);
  EXPECT_EQ(nf, 1);
  END_TRV_DATA(&dist, &angle);
  EXPECT_EQ(qortest::read_file(file(u8"角度ＤＢ.DBF")), cut);

  // An index file of another order is rebuilt from the table.
  fs::remove(file(u8"角度ＤＢ.DBF"));
  RKAKUDO_OPEN(&angle, &st);
  ASSERT_EQ(st, 0);
  put(1, 2, 3, 10.0);
  put(1, 3, 2, 20.0);
  RKAKUDO_CLOSE(&angle);
  {
    RDB_TABLE_BLOCK other{};
    RDB_ACCESS_START(&other);
    PStr path(std::string("B:\\DATA\\SHEET\\") + "角度ＤＢ.DBF");
    RDB_FULLNAME_OPN(&other, path.raw(), &st);
    ASSERT_EQ(st, 0);
    PStr idx(std::string("B:\\DATA\\SHEET\\") + "角度ＤＢ.IDX"), key("水平角");
    RDB_OPN_INDEX(&other, idx.raw(), key.raw(), &st);
    ASSERT_EQ(st, 0);
    RDB_CLS_INDEX(&other, &st);
    RDB_CLS(&other, &st);
    RDB_ACCESS_END(&other);
  }
  RKAKUDO_OPEN(&angle, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(get(1, 3, 2, &nf), 20.0);
  EXPECT_EQ(nf, 0);
  RKAKUDO_CLOSE(&angle);
}

// A table whose fields give other values than the library's (a text where
// a number is read, a number with decimals where a whole one is) is
// reported damaged and kept: a read would write past the caller's value.
TEST_F(ObsTables, TablesOfOtherFieldKindsAreReportedDamaged) {
  struct Case {
    int field;  // index in the angle table's fields
    char type;
    uint8_t decimals;
  } cases[] = {{3, 'C', 0}, {0, 'N', 2}, {5, 'N', 0}};
  for (const Case& c : cases) {
    appkit::obs::TableSpec other = appkit::obs::kAngleTable;
    other.fields[size_t(c.field)].type = c.type;
    other.fields[size_t(c.field)].decimals = c.decimals;
    fs::remove(file(u8"角度ＤＢ.DBF"));
    fs::remove(file(u8"角度ＤＢ.IDX"));
    ASSERT_EQ(appkit::obs::make_table(other), 0) << c.field;
    const std::string made = qortest::read_file(file(u8"角度ＤＢ.DBF"));
    int32_t st = 0;
    RKAKUDO_OPEN(&angle, &st);
    EXPECT_EQ(st, RDB_DAMAGED) << c.field;
    int32_t nf = 0;
    get(1, 2, 3, &nf);
    EXPECT_EQ(nf, 1) << c.field;
    RKAKUDO_CLOSE(&angle);
    EXPECT_EQ(qortest::read_file(file(u8"角度ＤＢ.DBF")), made) << c.field;
  }
  // The library's own table opens.
  fs::remove(file(u8"角度ＤＢ.DBF"));
  int32_t st = -1;
  RKAKUDO_OPEN(&angle, &st);
  EXPECT_EQ(st, 0);
  RKAKUDO_CLOSE(&angle);
}

// A table whose fields keep the library's kinds by number but whose names
// are swapped is reported damaged too: a read by name (the traverse
// buffer's) would put a text in a number's buffer or a real in a whole
// number's.
TEST_F(ObsTables, TablesOfSwappedFieldNamesAreReportedDamaged) {
  const std::pair<int, int> cases[] = {{3, 5}, {0, 4}};  // indexes in the angle table's fields
  for (const auto& [a, b] : cases) {
    appkit::obs::TableSpec other = appkit::obs::kAngleTable;
    std::swap(other.fields[size_t(a)].name, other.fields[size_t(b)].name);
    fs::remove(file(u8"角度ＤＢ.DBF"));
    fs::remove(file(u8"角度ＤＢ.IDX"));
    ASSERT_EQ(appkit::obs::make_table(other), 0) << a;
    const std::string made = qortest::read_file(file(u8"角度ＤＢ.DBF"));
    int32_t st = 0;
    RKAKUDO_OPEN(&angle, &st);
    EXPECT_EQ(st, RDB_DAMAGED) << a;
    RKAKUDO_CLOSE(&angle);
    EXPECT_EQ(qortest::read_file(file(u8"角度ＤＢ.DBF")), made) << a;
  }
}

// A change writes back only the record it read: one that was deleted or
// given another key through another cursor after the seek is not written.
TEST_F(ObsTables, AChangeOfAVanishedRecordIsRefused) {
  int32_t st = -1;
  RKAKUDO_OPEN(&angle, &st);
  ASSERT_EQ(st, 0);
  put(1, 2, 3, 10.0);
  put(1, 2, 4, 10.0);
  uint8_t rec[kRdbRecordBytes];
  const std::string gone = "    1    2    3", moved = "    1    2    4";
  ASSERT_TRUE(appkit::obs::seek(&angle, gone));
  RDB_TABLE_BLOCK other = angle;  // a second cursor on the same table
  RDB_DEL(&other, &st);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(appkit::obs::read_found(&angle, gone, rec));

  ASSERT_TRUE(appkit::obs::seek(&angle, moved));
  other = angle;
  RDB_GET(&other, rec, &st);
  int32_t five = 5;
  RDB_FIELD_PUT(&other, rec, 3, &five, &st);
  RDB_CHG(&other, rec, &st);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(appkit::obs::read_found(&angle, moved, rec));

  ASSERT_TRUE(appkit::obs::seek(&angle, "    1    2    5"));
  EXPECT_TRUE(appkit::obs::read_found(&angle, "    1    2    5", rec));
  int32_t count = -1;
  RDB_KEY_COUNT(&angle, &count, &st);
  EXPECT_EQ(count, 1);
  RKAKUDO_CLOSE(&angle);
}

TEST_F(ObsTables, RadianWrappersAndTheWalkOfOneInstrument) {
  int32_t st = -1;
  RKAKUDO_OPEN(&angle, &st);
  ASSERT_EQ(st, 0);
  RKAKUDO_PUT(&angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), kHalfPi);
  double a = -1;
  int32_t nf = -1;
  RKAKUDO_GET(&angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), &a, &nf);
  EXPECT_EQ(nf, 0);
  EXPECT_NEAR(a, kHalfPi, 1e-12);
  RKAKUDO_GET(&angle, pt(1).raw(), pt(4).raw(), pt(5).raw(), &a, &nf);
  EXPECT_EQ(nf, 1);
  EXPECT_EQ(a, 0);
  // 12 deg 34 min 56.6 sec is kept to whole seconds.
  RKAKUDO_PUT(&angle, pt(2).raw(), pt(1).raw(), pt(3).raw(),
              (12 + 34 / 60.0 + 56.6 / 3600) * 3.141592653589793 / 180);
  double packed = 0;
  RDB_HORI_GET(&angle, pt(2).raw(), pt(1).raw(), pt(3).raw(), &packed, &nf);
  EXPECT_NEAR(packed, 12.3457, 1e-9);
  RKAKUDO_CLOSE(&angle);

  RKYORI_OPEN(&dist, 0);
  RKYORI_PUT(&dist, pt(1).raw(), pt(2).raw(), kHalfPi / 3, 1.5, 1.6, 0, 250.0, 0.9998);
  double v, ih, th, pl, sp, sc;
  RKYORI_GET(&dist, pt(2).raw(), pt(1).raw(), &v, &ih, &th, &pl, &sp, &sc, &nf);
  EXPECT_EQ(nf, 0);
  EXPECT_NEAR(v, kHalfPi / 3, 1e-12);
  EXPECT_DOUBLE_EQ(pl, 250.0 * 0.9998);
  RKYORI_CLOSE(&dist);
}

// The reference-point writes as a dBASE reader sees them: point numbers,
// packed angles to whole seconds, the whole distance record.
TEST_F(ObsTables, ReferencePointWritesReadBackByADbaseReader) {
  STT_KIJUN_RDB();
  const double deg = 3.141592653589793 / 180;
  int32_t result = -1;
  RKIJUN_ANG_WRITE(pt(12).raw(), pt(3).raw(), pt(40).raw(), (12 + 34 / 60.0 + 56.6 / 3600) * deg,
                   (359 + 59 / 60.0 + 59.9999 / 3600) * deg, &result);
  EXPECT_EQ(result, 0);
  const double rec[8] = {123.456, 2.5 * deg, 1.45, 1.6, 25.125, 123.4, 0.999912, 123.39};
  RKIJUN_LNG_WRITE(pt(12).raw(), pt(40).raw(), 1, rec, &result);
  EXPECT_EQ(result, 0);
  END_KIJUN_RDB();
  auto a = dbf(u8"角度ＤＢ.DBF");
  if (!a) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(*a, u8s(u8"cp932\n器械点名:N:5:0;後視点名:N:5:0;視準点名:N:5:0;水平角:F:9:4;補正水平角:F:9:4;点属性:C:4:0\n"
                    u8"12|3|40|12.3457|360.0|''\n"));
  EXPECT_EQ(*dbf(u8"距離ＤＢ.DBF"),
            u8s(u8"cp932\n器械点名:N:5:0;視準点名:N:5:0;高低角:F:9:4;斜距離:F:8:3;器械高:F:8:3;目標高:F:8:3;仮標高:F:8:3;"
                u8"球面距離:F:8:3;縮尺係数:F:8:6;補正後距離:F:8:3\n"
                u8"12|40|2.3|123.456|1.45|1.6|25.125|123.4|0.999912|123.39\n"));
}

}  // namespace
