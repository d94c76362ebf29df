// The height check in process: closed and open routes against golden lists
// and table dumps, the leg and closure tolerances, eccentric-table
// overflow, missing known heights and routes past the work areas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "hgtcheck.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "qortest/plain_io.h"
#include "y4conlib/console.h"
#include "survcalc/constants.h"
#include "survcalc/route_accuracy.h"
#include "survchk/ten2.h"

namespace {

using checktest::en;
using checktest::pstr_bytes;
const std::string kGolden = HGTCHECK_GOLDEN;

// A literal of this file (code page 932) in UTF-8, as the lists are read.
std::string utf(const char* text) { return qor::cp932_to_utf8(text); }

struct Obs {
  int from, to;
  double vertical;  // stored DDD.MMSS
  double slope, instrument, target;
};

class HgtCheck : public checktest::CheckServers {
 protected:
  void SetUp() override {
    CheckServers::SetUp();
    // Grade 2, zone 9, angles to whole seconds, vertical angles as
    // elevation angles, distances, heights and elevations to mm.
    conditions(2, 9, {1, 3, 1}, {0, 1}, 1, {3, 1}, {3, 1}, {3, 1});
  }

  // The work sheet of a route: route number, start, end (0: none), points.
  void work_sheet(int route, int start, int end, const std::vector<int>& points,
                  int16_t start_source = 1, int16_t end_source = 1, int16_t count = -1) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("HGTWORK"));
    s.number = 1;
    auto put = [&](int item, int record, const std::string& data) {
      checktest::put_item(s, item, record, data);
    };
    auto i16 = checktest::i16_bytes;
    put(1, 1, pstr_bytes(en(route, "R" + std::to_string(route)), 40));
    put(2, 1, std::string(1, '\0'));
    put(3, 1, pstr_bytes(name(start), 40));
    put(4, 1, pstr_bytes(end ? name(end) : "", 40));
    put(5, 1, std::string(1, '\0'));
    put(7, 1, i16(count >= 0 ? count : int16_t(points.size())));
    for (size_t i = 0; i < points.size(); ++i) put(11, int(i + 1), pstr_bytes(name(points[i]), 40));
    put(14, 1, i16(start_source));
    put(15, 1, i16(end_source));
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
  static std::string name(int n) { return en(n, "P" + std::to_string(n)); }

  void observe(const std::vector<Obs>& obs) {
    for (const Obs& o : obs) distance(name(o.from), name(o.to), o.vertical, o.slope, o.instrument, o.target);
  }

  int32_t run() { return run_work(hgtcheck::work, "HGTWORK ", "HGTLIST "); }
  template <typename T>
  T item(int16_t item, int16_t record = 1) {
    T v{};
    bool found = false;
    int32_t st = -1;
    GET_SDBM_DATA(&in_, item, record, &v, int16_t(sizeof v), &found, &st);
    return v;
  }
  std::string name_item(int16_t item, int16_t record) {
    uint8_t b[41] = {};
    bool found = false;
    int32_t st = -1;
    GET_SDBM_DATA(&in_, item, record, b, 41, &found, &st);
    return std::string(qor::pstr_view(b));
  }
  std::string list() { return list_text(out_); }

  std::optional<std::string> tables(const char* out) {
    const auto sheet = qor::host_path("B:\\SHEET").path, work = qor::host_path("B:\\WORK").path;
    return qortest::dbf_dump({work / u8"点ＤＢ２.DBF", sheet / u8"距離ＤＢ.DBF",
                              work / u8"路線精度.DBZ"},
                             ws.root() / out);
  }


 public:
  // Route 7 from point 1 (100.000 in the reference-point table) round
  // points 2 to 5 back to 1.
  void closed_route() {
    known_height(1, 100.0);
    observe({{1, 2, 1.3015, 250.123, 1.500, 1.600}, {2, 1, -1.2950, 250.120, 1.450, 1.500},
             {2, 3, 2.1000, 0, 1.500, 1.600},       {3, 2, -2.0950, 180.500, 1.450, 1.500},
             {3, 4, -0.4530, 199.999, 1.520, 1.500},
             {4, 5, 0.1500, 300.000, 1.500, 1.500}, {5, 4, -0.1530, 300.004, 1.500, 1.500},
             {5, 1, -1.0000, 220.000, 1.550, 1.600}, {1, 5, 1.0020, 220.010, 1.600, 1.550}});
    work_sheet(7, 1, 1, {2, 3, 4, 5, 1}, 2, 2);
  }
  // Route 8 from point 11 (50.000) through 12 to 16, no end point.
  void open_route() {
    known_height(11, 50.0);
    std::vector<Obs> obs;
    for (int n = 11; n < 16; ++n) {
      obs.push_back({n, n + 1, 0.3000 + 0.0100 * (n - 11), 150.0 + n, 1.5, 1.6});
      obs.push_back({n + 1, n, -0.2955 - 0.0100 * (n - 11), 150.002 + n, 1.55, 1.45});
    }
    observe(obs);
    work_sheet(8, 11, 0, {12, 13, 14, 15, 16}, 2, 2);
  }

 protected:
  void expect_host_run(const char* list_golden, const char* tables_golden) {
    CheckServers::expect_host_run("HGTCHECK", "HGTWORK", "HGTLIST", kGolden + "/" + list_golden,
                                  tables_golden ? kGolden + "/" + tables_golden : "",
                                  [this](const char* out) { return tables(out); });
  }

  void known_height(int n, double z) {
    survchk::STT_RKIJUN_TEN();
    survchk::RKIJUN_TEN_WRITE_KOUTEI(qor::PStr(name(n)).raw(), {1000.0 + n, 2000.0, z, 0, 0, 0},
                                     1, 1);
    survchk::END_RKIJUN_TEN();
  }
};

// A closed route of five legs: a borrowed forward distance, a missing
// reverse observation, the heights carried round to the start.
TEST_F(HgtCheck, ClosedRouteOfFiveLegs) {
  closed_route();
  ASSERT_EQ(run(), 0);
  const std::string l = list();
  qortest::expect_golden_file(kGolden + "/closed_route.txt", l);
  EXPECT_EQ(item<uint8_t>(5), 2);  // closed
  EXPECT_EQ(item<uint8_t>(2), 2);  // the grade
  EXPECT_EQ(item<int16_t>(7), 5);
  EXPECT_EQ(name_item(11, 5), name(1));
  // The heights carried: the closure is the last height minus the start's.
  const double last = item<double>(12, 5);
  EXPECT_NEAR(item<double>(9), std::round((last - 100.0) * 1000) / 1000, 1e-9);
  // The direct method's tolerance, 0.150 + 0.015 √(ΣS / 1000), truncated to mm.
  int32_t st = -1;
  const LOS_REC r = accuracy(7, &st);
  ASSERT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(item<double>(10),
                   std::floor((0.150 + 0.015 * std::sqrt(r.route_length / 1000)) * 1000) / 1000);
  EXPECT_DOUBLE_EQ(r.height_closure, item<double>(9));
  const auto d = tables("closed_tables.txt");
  if (!d) GTEST_SKIP() << "python3-dbfread is not installed";
  qortest::expect_golden_file(kGolden + "/closed_tables.txt", *d);
}

// An open route: no end point, only ΣS at the end, no route-accuracy record.
TEST_F(HgtCheck, OpenRouteOfFiveLegs) {
  open_route();
  ASSERT_EQ(run(), 0);
  qortest::expect_golden_file(kGolden + "/open_route.txt", list());
  EXPECT_EQ(item<uint8_t>(5), 3);
  EXPECT_EQ(item<double>(9), 0.0);
  int32_t st = 0;
  accuracy(8, &st);
  EXPECT_NE(st, 0) << "an open route writes no route-accuracy record";
}

// Both routes run by name under the host give the same lists and tables.
TEST_F(HgtCheck, ClosedRouteRunByNameUnderTheHost) {
  closed_route();
  expect_host_run("closed_route.txt", "closed_tables.txt");
}

TEST_F(HgtCheck, OpenRouteRunByNameUnderTheHost) {
  open_route();
  expect_host_run("open_route.txt", nullptr);
}

TEST_F(HgtCheck, GradeFourLegDifferingByTheLimitIsOver) {
  conditions(4, 9, {1, 3, 1}, {0, 1}, 1, {3, 1}, {3, 1}, {3, 1});
  point(21, "P21", 0, 0, 10.0);
  // Level sights of 100 m: the forward height h0 + 0.001, the reverse
  // h0 - 0.001 + (target - instrument): 0.100 apart on the first leg,
  // 0.099 on the second.
  observe({{21, 22, 0, 100, 1.5, 1.5}, {22, 21, 0, 100, 1.5, 1.602},
           {22, 23, 0, 100, 1.5, 1.5}, {23, 22, 0, 100, 1.5, 1.601}});
  work_sheet(9, 21, 0, {22, 23});
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(item<int16_t>(8), 1);
  EXPECT_EQ(name_item(13, 1), name(21));
  const std::string l = list();
  EXPECT_EQ(l.find(utf("制限ｵ-ﾊﾞ-")), l.rfind(utf("制限ｵ-ﾊﾞ-")));
  EXPECT_NE(l.find(utf("制限ｵ-ﾊﾞ-")), std::string::npos);
}

TEST_F(HgtCheck, ClosureToleranceAtFourKilometres) {
  point(31, "P31", 0, 0, 10.0);
  point(35, "P35", 0, 0, 10.0);
  std::vector<Obs> obs;
  for (int n = 31; n < 35; ++n) {
    obs.push_back({n, n + 1, 0, 1000, 1.5, 1.5});
    obs.push_back({n + 1, n, 0, 1000, 1.5, 1.5});
  }
  observe(obs);
  work_sheet(10, 31, 35, {32, 33, 34, 35});
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(item<uint8_t>(5), 1);
  EXPECT_DOUBLE_EQ(item<double>(10), 0.180);
  EXPECT_DOUBLE_EQ(item<double>(9), 0.0);
  LOS_STT();
  LOS_REC r{};
  int32_t st = -1;
  LOS_GET(10, &r, &st);
  LOS_END();
  ASSERT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(r.route_length, 4000.0);
  EXPECT_DOUBLE_EQ(r.height_limit, 0.180);
  EXPECT_EQ(r.order, 450);
  EXPECT_EQ(r.stations, 5);
  EXPECT_EQ(r.start_point, 31);
  EXPECT_EQ(r.arrival_point, 35);
}

TEST_F(HgtCheck, MissingKnownHeightsReadAsZero) {
  observe({{41, 42, 0.3000, 100, 1.5, 1.5}, {42, 41, -0.3000, 100, 1.5, 1.5}});
  work_sheet(11, 41, 42, {42}, 2, 2);  // neither point in the reference-point table
  ASSERT_EQ(run(), 0);
  const double computed = item<double>(12, 1);
  EXPECT_NEAR(computed, 100 * std::sin(0.5 * survcalc::kPi / 180), 0.0015);
  EXPECT_NEAR(item<double>(9), computed, 1e-9) << "closed against 0";
}

TEST_F(HgtCheck, FiveHundredAndFirstEccentricPairIsDropped) {
  const std::string a1 = point(50, "A1"), a1e = point(51, "A1++1");
  {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    for (int b = 1000; b <= 1500; ++b) {
      const std::string back = point(b, "B");
      RDB_HORI_PUT(&a, qor::PStr(a1e).raw(), qor::PStr(back).raw(), qor::PStr(a1).raw(), 1.0);
    }
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }
  observe({{50, 52, 0, 100, 1.5, 1.5}, {52, 50, 0, 100, 1.5, 1.5}});
  work_sheet(12, 50, 0, {52});
  EXPECT_EQ(run(), 1);
  EXPECT_NE(list().find(utf("点検計算（高低）")), std::string::npos) << "the run went on";
  EXPECT_EQ(item<int16_t>(7), 1);
}

// The start A1 observed from its eccentric station A1++1: the leg to point
// 52 uses the observations from A1++1 with the heights corrected by the
// pair's height difference (+0.500), and A1++1 gets its elevation.
TEST_F(HgtCheck, LegObservedFromAnEccentricStation) {
  const std::string a1 = point(50, "A1"), a1e = point(51, "A1++1"), b = point(52, "B");
  angle(a1e, point(53, "BS"), a1, 10.0);
  distance(a1, a1e, 0, 10, 1.5, 1.0);
  distance(a1e, a1, 0, 10, 1.0, 1.5);
  distance(a1e, b, 0, 100, 1.5, 1.5);
  distance(b, a1e, 0, 100, 1.5, 1.5);
  known_height(50, 10.0);
  work_sheet(14, 50, 0, {52}, 2, 2);
  // The sheet names the points by their numbers: put the entity names in.
  {
    shtdbmgr::Sheet w = *shtdbmgr::load_sheet(1);
    w.items[2].records[0].data = pstr_bytes(a1, 40);
    w.items[10].records[0].data = pstr_bytes(b, 40);
    ASSERT_TRUE(shtdbmgr::store_sheet(w));
  }
  ASSERT_EQ(run(), 0);
  EXPECT_DOUBLE_EQ(item<double>(12, 1), 10.500);
  survchk::STT_RKIJUN_TEN();
  survchk::Ten2Values v;
  int32_t route = 0, st = -1;
  survchk::RKIJUN_TEN_SERCH_KOUTEI(qor::PStr(a1e).raw(), &v, &route, &st);
  survchk::END_RKIJUN_TEN();
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(v.z, 10.5);
  EXPECT_EQ(route, 14);
  const std::string l = list();
  EXPECT_NE(l.find(utf("    50(A1              )")), std::string::npos) << l;
}

TEST_F(HgtCheck, RouteBeyondFiveHundredPointsStops) {
  work_sheet(13, 60, 0, {61}, 1, 1, 501);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(GET_SDBM_MAXRNO(&in_, 12), 0) << "nothing written back";
}

TEST(HgtCheckAngles, StoredVerticalAngles) {
  constexpr double kSec = survcalc::kPi / 648000;
  struct {
    double stored;
    bool zenith;
    double seconds;
  } cases[] = {
      {88.3000, true, 5400},      // zenith 88°30′: elevation 1°30′
      {91.0015, true, -3615},     // below the horizon
      {1.3015, false, 5415},
      {-1.2950, false, -5390},
      {0.00004, false, 0},        // 0.4″: whole seconds
  };
  for (const auto& c : cases)
    EXPECT_NEAR(hgtcheck::KAKU_HEN(c.stored, c.zenith), c.seconds * kSec, 1e-12) << c.stored;
}

}  // namespace

// The work folder is named but missing: the message, result 1, and nothing
// stored.
TEST_F(HgtCheck, AWorkFolderThatIsMissingStopsBeforeAnythingIsWritten) {
  closed_route();
  flsvc::set_folder(16, "B:\\MISSING");
  qor::con::clear_log();
  EXPECT_EQ(run(), 1);
  flsvc::set_folder(16, "B:\\WORK");
  bool shown = false;
  for (const std::string& l : qor::con::call_log())
    shown = shown || l.find(qor::cp932_to_utf8(kAccuracyNotWritten)) != std::string::npos;
  EXPECT_TRUE(shown) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_EQ(GET_SDBM_MAXRNO(&in_, 12), 0) << "nothing written back";
  int32_t st = 0;
  accuracy(7, &st);
  EXPECT_NE(st, 0);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("B:\\MISSING").path));
}

namespace {

bool shown(const char* message) {
  for (const std::string& l : qor::con::call_log())
    if (l.find(qor::cp932_to_utf8(message)) != std::string::npos) return true;
  return false;
}

}  // namespace

// A reference-point table file that is no table: the message, result 1,
// nothing stored, and the file left as it is.
TEST_F(HgtCheck, AReferencePointTableThatCannotBeOpenedStopsBeforeAnythingIsWritten) {
  closed_route();
  const auto dbf = qor::host_path("B:\\WORK").path / u8"点ＤＢ２.DBF";
  qortest::write_file(dbf, "not a table");
  qor::con::clear_log();
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(shown(survchk::kTen2NotWritten)) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_EQ(GET_SDBM_MAXRNO(&in_, 12), 0) << "nothing written back";
  int32_t st = 0;
  accuracy(7, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(qortest::read_file(dbf), "not a table");
}

// Heights the table's field (R12.4) cannot hold are refused: the run goes
// on to its list, says it once and ends with 1; the refused points are not
// stored, the start keeps its height.
TEST_F(HgtCheck, HeightsTheTableRefusesAreSaidAndTheRunEndsWithOne) {
  known_height(61, 9999999.0);
  observe({{61, 62, 1.0000, 150, 1.5, 1.5}, {62, 61, -1.0000, 150, 1.5, 1.5}});
  work_sheet(13, 61, 0, {62}, 2, 2);
  qor::con::clear_log();
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(shown(survchk::kTen2NotWritten)) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_NE(list().find(utf("点検計算（高低）")), std::string::npos) << "the list is made";
  survchk::STT_RKIJUN_TEN();
  survchk::Ten2Values v;
  int32_t route = 0, st = 0;
  survchk::RKIJUN_TEN_SERCH_KOUTEI(qor::PStr(name(62)).raw(), &v, &route, &st);
  EXPECT_NE(st, 0) << "the refused point is not stored";
  survchk::RKIJUN_TEN_SERCH_KOUTEI(qor::PStr(name(61)).raw(), &v, &route, &st);
  survchk::END_RKIJUN_TEN();
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(v.z, 9999999.0);
}
