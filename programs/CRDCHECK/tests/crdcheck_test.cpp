// The coordinate check in process: a route with back-sight and closing
// direction and a route without back-sight against golden lists and table
// dumps, the coordinates recomputed independently from the stored
// observations, the closures and tolerances, the reading's failures and
// distances.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "crdcheck.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "qortest/plain_io.h"
#include "y4conlib/console.h"
#include "survcalc/constants.h"
#include "survcalc/route_accuracy.h"
#include "survchk/angles.h"
#include "survchk/ten2.h"
#include "y4appkit/ref_points.h"

namespace {

using checktest::en;
using checktest::pstr_bytes;
using survcalc::kPi;
const std::string kGolden = CRDCHECK_GOLDEN;
constexpr double kSec = kPi / 648000;

std::string utf(const char* text) { return qor::cp932_to_utf8(text); }

// Radians to DDD.MMSS, whole seconds.
double packed(double rad) {
  long s = std::lround(rad / kSec);
  s = ((s % 1296000) + 1296000) % 1296000;
  return double(s / 3600) + double(s / 60 % 60) / 100 + double(s % 60) / 10000;
}
double dms(int d, int m, int s) { return (d * 3600 + m * 60 + s) * kSec; }

struct Pt {
  double x, y;
};

class CrdCheck : public checktest::CheckServers {
 protected:
  void SetUp() override {
    CheckServers::SetUp();
    // Zone 9, coordinates to mm (switch on), angles to 0.1″, distances to mm.
    conditions(2, 9, {1, 3, 1}, {1, 1}, 1, {3, 1}, {3, 1}, {3, 1});
  }
  static std::string name(int n) { return en(n, "T" + std::to_string(n)); }

  // A known point in the reference-point table.
  void known(int n, Pt p) {
    survchk::STT_RKIJUN_TEN();
    survchk::RKIJUN_TEN_WRITE_SUIHEI(qor::PStr(name(n)).raw(), {p.x, p.y, 0, 0, 0, 0}, 1, 1);
    survchk::END_RKIJUN_TEN();
  }
  static double dir(Pt a, Pt b) {
    double t = std::atan2(b.y - a.y, b.x - a.x);
    return t < 0 ? t + 2 * kPi : t;
  }
  // The observations of a station: the angle from back to next and the
  // distance to next (to mm, plus an error in mm).
  void station(int at, int back, int next, double err_mm = 0) {
    const Pt s = pts.at(at), b = pts.at(back), x = pts.at(next);
    if (back != at) angle(name(at), name(back), name(next), packed(dir(s, x) - dir(s, b)));
    const double d = std::round(std::hypot(x.x - s.x, x.y - s.y) * 1000) / 1000 + err_mm / 1000;
    distance(name(at), name(next), 0, d, 1.5, 1.5, d, 0);
  }

  struct Sheet {
    int route, cls, start, back, closing, attach;
    double start_direction, closing_direction;  // radians
    std::vector<int> points;                    // item 14
  };
  void work_sheet(const Sheet& w) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("CRDWORK"));
    s.number = 1;
    auto put = [&](int item, int record, const std::string& data) {
      checktest::put_item(s, item, record, data);
    };
    auto real = checktest::real_bytes;
    auto i16 = checktest::i16_bytes;
    put(1, 1, pstr_bytes(en(w.route, "R" + std::to_string(w.route)), 40));
    put(2, 1, std::string(1, char(w.cls)));
    put(3, 1, pstr_bytes(name(w.start), 40));
    put(4, 1, pstr_bytes(name(w.back), 40));
    put(5, 1, real(packed(w.start_direction)));
    put(6, 1, std::string(1, '\0'));
    put(7, 1, pstr_bytes(name(w.closing), 40));
    put(9, 1, pstr_bytes(name(w.attach), 40));
    put(10, 1, real(packed(w.closing_direction)));
    put(11, 1, std::string(1, '\0'));
    put(13, 1, i16(0));
    for (size_t i = 0; i < w.points.size(); ++i) put(14, int(i + 1), pstr_bytes(name(w.points[i]), 40));
    for (int k = 24; k <= 27; ++k) put(k, 1, i16(2));  // the reference-point table
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  int32_t run() { return run_work(crdcheck::work, "CRDWORK ", "CRDLIST "); }
  std::optional<std::string> tables(const char* out) {
    const auto work = qor::host_path("B:\\WORK").path;
    return qortest::dbf_dump({work / u8"点ＤＢ２.DBF", work / u8"路線精度.DBZ"}, ws.root() / out);
  }

  // Route 20: back-sight 2, start 1, new points 3 to 5 on legs of 100 m,
  // closing point 6 and attach point 7 at 359°59′50″ from it; the leg to 5
  // measured 4 mm long.
  void route20() {
    pts[1] = {1000.0, 2000.0};
    const double az[] = {dms(30, 0, 0), dms(45, 10, 20), dms(20, 0, 0), dms(60, 0, 0)};
    Pt p = pts[1];
    for (int k = 0; k < 4; ++k) {
      p = {p.x + 100 * std::cos(az[k]), p.y + 100 * std::sin(az[k])};
      pts[3 + k] = p;
    }
    pts[2] = {pts[1].x + 150 * std::cos(dms(200, 0, 0)), pts[1].y + 150 * std::sin(dms(200, 0, 0))};
    const double last = dms(359, 59, 50);
    pts[7] = {pts[6].x + 120 * std::cos(last), pts[6].y + 120 * std::sin(last)};
    for (int n : {1, 2, 6, 7}) known(n, pts[n]);
    station(1, 2, 3);
    station(3, 1, 4);
    station(4, 3, 5, 4);
    station(5, 4, 6);
    angle(name(6), name(5), name(7), packed(dir(pts[6], pts[7]) - dir(pts[6], pts[5])));
    work_sheet({20, 11, 1, 2, 6, 7, dms(200, 0, 0), dms(0, 0, 10), {3, 4, 5, 6, 7}});
  }

  void expect_host_run(const char* list_golden, const char* tables_golden) {
    CheckServers::expect_host_run("CRDCHECK", "CRDWORK", "CRDLIST", kGolden + "/" + list_golden,
                                  tables_golden ? kGolden + "/" + tables_golden : "",
                                  [this](const char* out) { return tables(out); });
  }

  std::map<int, Pt> pts;
};

// The last two numbers of the list line that names a point (its
// coordinates), parentheses dropped.
std::pair<std::string, std::string> printed_xy(const std::string& list, const std::string& part) {
  std::istringstream in(list);
  std::string line, last;
  while (std::getline(in, line))
    if (line.find("(" + part) != std::string::npos) last = line;
  for (char& c : last)
    if (c == '(' || c == ')') c = ' ';
  std::istringstream words(last);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  if (w.size() < 2) return {};
  return {w[w.size() - 2], w[w.size() - 1]};
}

TEST_F(CrdCheck, RouteWithBacksightAndClosingDirection) {
  route20();
  ASSERT_EQ(run(), 0);
  const std::string list = list_text(out_);
  qortest::expect_golden_file(kGolden + "/route20.txt", list);
  EXPECT_EQ(list.find(utf("概算点検計算（座標）")), std::string::npos);

  // Independently: the traverse from the stored observations (angles as
  // DDD.MMSS to 0.1″, distances to mm), coordinates printed to mm.
  const int order[] = {1, 3, 4, 5, 6};
  double t = dms(200, 0, 0), x = pts[1].x, y = pts[1].y;
  for (int k = 1; k < 5; ++k) {
    const int at = order[k - 1], back = k == 1 ? 2 : order[k - 2], next = order[k];
    const double a = survchk::HENKAN(packed(dir(pts[at], pts[next]) - dir(pts[at], pts[back])));
    t = std::fmod(t + a + (k == 1 ? 0 : kPi) + 4 * kPi, 2 * kPi);
    if (k == 1) t = std::fmod(dms(200, 0, 0) + a, 2 * kPi);
    const double d = std::round(std::hypot(pts[next].x - pts[at].x, pts[next].y - pts[at].y) * 1000) /
                         1000 + (k == 3 ? 0.004 : 0);
    x += d * std::cos(t);
    y += d * std::sin(t);
    if (next == 6) break;
    char bx[32], by[32];
    std::snprintf(bx, sizeof bx, "%.3f", x);
    std::snprintf(by, sizeof by, "%.3f", y);
    EXPECT_EQ(printed_xy(list, "T" + std::to_string(next)), std::make_pair(std::string(bx), std::string(by)))
        << "point " << next;
  }

  // Direction closure 359°59′50″ − 0°00′10″ = −20″, tolerance 10″ + 15″√5
  // truncated to 0.1″; ΣS = 400.004 m, position tolerance 0.020 + 0.004√ΣS.
  int32_t st = -1;
  const LOS_REC r = accuracy(20, &st);
  ASSERT_EQ(st, 0);
  EXPECT_NEAR(r.direction_closure, -0.0020, 1e-9);
  EXPECT_NEAR(r.direction_limit, 0.00435, 0.00006);  // the table keeps 4 decimals
  EXPECT_DOUBLE_EQ(r.position_limit, 0.100);
  EXPECT_DOUBLE_EQ(r.route_length, 400.004);
  EXPECT_EQ(r.order, 361);
  EXPECT_EQ(r.stations, 5);
  const auto d = tables("route20_tables.txt");
  if (!d) GTEST_SKIP() << "python3-dbfread is not installed";
  qortest::expect_golden_file(kGolden + "/route20_tables.txt", *d);
}

TEST_F(CrdCheck, RouteWithoutBacksightRunsTwoPasses) {
  route20();
  // No back-sight: the start direction given 5′ off; no closing direction.
  work_sheet({21, 11, 1, 1, 6, 6, dms(30, 5, 0), 0, {3, 4, 5, 6}});
  ASSERT_EQ(run(), 0);
  const std::string list = list_text(out_);
  qortest::expect_golden_file(kGolden + "/route21.txt", list);
  const size_t first = list.find(utf("概算点検計算（座標）"));
  const size_t second = list.find(utf("点検計算（座標）"), first + 10);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(list.find(utf("＜方向角の計算＞")), second);
  int32_t st = -1;
  const LOS_REC r = accuracy(21, &st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.direction_limit, 0.0);  // no direction closure
  EXPECT_EQ(r.backsight_point, 1);
}

// Both routes run by name under the host give the same lists and tables.
TEST_F(CrdCheck, RouteWithBacksightRunByNameUnderTheHost) {
  route20();
  expect_host_run("route20.txt", "route20_tables.txt");
}

TEST_F(CrdCheck, RouteWithoutBacksightRunByNameUnderTheHost) {
  route20();
  work_sheet({21, 11, 1, 1, 6, 6, dms(30, 5, 0), 0, {3, 4, 5, 6}});
  expect_host_run("route21.txt", nullptr);
}

TEST_F(CrdCheck, KnownPointsAreNeverEnclosed) {
  route20();
  known_sheet(5, {name(4)}, 1, 1);
  oplogsrv::set_current_index(1);
  ASSERT_EQ(run(), 0);
  const std::string list = list_text(out_);
  auto row = [&](const char* part) {
    const size_t at = list.find(part);
    return at == std::string::npos ? std::string() : list.substr(at, list.find('\n', at) - at);
  };
  EXPECT_EQ(row("(T4").find("("  " "), std::string::npos) << row("(T4");
  EXPECT_NE(row("(T3").find("( "), std::string::npos) << row("(T3");
}

// A straight route of 60 new points: every page starts with both title
// blocks.
TEST_F(CrdCheck, LongRouteRepeatsTheTitlesOnEveryPage) {
  for (int n = 1; n <= 64; ++n) pts[n] = {1000.0 + 10 * n, 2000.0};
  pts[100] = {1000.0, 2000.0};  // back-sight: straight behind the start
  pts[100].x -= 10;
  known(1, pts[1]);
  known(100, pts[100]);
  known(62, pts[62]);
  known(63, pts[63]);
  station(1, 100, 2);
  for (int n = 2; n <= 61; ++n) station(n, n - 1, n + 1);
  angle(name(62), name(61), name(63), 180.0);
  std::vector<int> points;
  for (int n = 2; n <= 63; ++n) points.push_back(n);
  work_sheet({22, 11, 1, 100, 62, 63, 0, 0, points});
  ASSERT_EQ(run(), 0);
  const std::string list = list_text(out_);
  size_t titles = 0, heads = 0;
  for (size_t at = 0; (at = list.find(utf("点検計算（座標）"), at)) != std::string::npos; ++at) ++titles;
  for (size_t at = 0; (at = list.find(utf("===>結合点"), at)) != std::string::npos; ++at) ++heads;
  const int16_t records = GET_SDBM_MAXRNO(&out_, 2);
  EXPECT_EQ(titles, size_t((records + 59) / 60));
  EXPECT_EQ(heads, titles);
  EXPECT_GE(titles, 2u);
}

TEST_F(CrdCheck, MissingDistanceStopsBeforeAnythingIsWritten) {
  route20();
  distance(name(5), name(6), 0, 0, 0, 0);  // kept: the reading needs 5 -> 6
  {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    int32_t stt = 0;
    RDB_SEK(&d, qor::PStr("    4    5").raw(), &stt);
    ASSERT_EQ(stt, 0);
    RDB_DEL(&d, &stt);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(GET_SDBM_MAXRNO(&out_, 2), 0);
  int32_t st = 0;
  accuracy(20, &st);
  EXPECT_NE(st, 0);
  survchk::STT_RKIJUN_TEN();
  EXPECT_TRUE(survchk::RKIJUN_TEN_CHECK_SUIHEI(qor::PStr(name(3)).raw(), 0)) << "point 3 unwritten";
  survchk::END_RKIJUN_TEN();
}

TEST_F(CrdCheck, CorrectedDistanceTimesTheScaleFactor) {
  route20();
  STT_KIJUN_RDB();
  const double rec[8] = {150.0, 0, 1.5, 1.5, 0, 150.010, 0.9999, 150.000};
  int32_t st = -1;
  RKIJUN_KYO_WRITE(qor::PStr(name(1)).raw(), qor::PStr(name(3)).raw(), rec, &st);
  END_KIJUN_RDB();
  ASSERT_EQ(st, 0);
  int32_t rs = -1;
  READ_SHEET(qor::PStr("CRDWORK ").raw(), 1, &in_, &rs);
  survchk::HensinTable hensin(100);
  crdcheck::Route route;
  ASSERT_EQ(crdcheck::DB_YOMU(in_, hensin, &route), 0);
  EXPECT_DOUBLE_EQ(route.obs[1].distance, 149.985);
  EXPECT_DOUBLE_EQ(route.obs[2].distance, 100.0);
}

// The closures and tolerances of one pass over observations given directly.
TEST_F(CrdCheck, ClosuresAndTolerances) {
  struct Case {
    const char* what;
    int cls;
    double leg;  // every leg, m
    double closing_given;
    double want_direction, want_direction_limit, want_position_limit;
  } cases[] = {
      {"class 11, 400 m", 11, 100, dms(0, 0, 10), -20 * kSec, 43.5 * kSec, 0.100},
      {"class 10, 4000 m", 10, 1000, dms(359, 59, 40), 10 * kSec, 0, 0.300},
  };
  for (const Case& c : cases) {
    crdcheck::Route r;
    r.head.route = en(30, "R");
    r.head.class_code = uint8_t(c.cls);
    r.head.start = name(1);
    r.head.back = name(2);
    r.head.closing = name(6);
    r.head.attach = name(7);
    r.head.n = 3;
    r.head.start_direction = 0;
    r.head.closing_direction = c.closing_given;
    r.names = {"", name(3), name(4), name(5), name(6), name(7)};
    r.coords.assign(6, {});
    r.obs.assign(5, {});
    // Straight on (180° at every station), then 359°59′50″ at the closing
    // point: the closing direction 359°59′50″.
    for (int i = 0; i <= 3; ++i) r.obs[size_t(i)].angle = i == 0 ? 0 : kPi;
    r.obs[4].angle = kPi - 10 * kSec;
    for (int i = 1; i <= 4; ++i) r.obs[size_t(i)].distance = c.leg;
    r.coords[5] = {0, 4 * c.leg, 0};
    survchk::HensinTable hensin(100);
    crdcheck::DirectionRecord dr;
    crdcheck::ClosureRecord cr;
    crdcheck::TRV_KEISAN(&dr, 0, &cr, &r, hensin);
    EXPECT_NEAR(cr.direction, c.want_direction, 1e-9) << c.what;
    if (c.cls == 11) {
      EXPECT_NEAR(cr.direction_limit, c.want_direction_limit, 1e-9) << c.what;
    }
    EXPECT_DOUBLE_EQ(cr.position_limit, c.want_position_limit) << c.what;
    EXPECT_DOUBLE_EQ(cr.position, 0.0) << c.what;
  }
}

}  // namespace

// The work folder is named but missing: the message, result 1, and nothing
// stored.
TEST_F(CrdCheck, AWorkFolderThatIsMissingStopsBeforeAnythingIsWritten) {
  route20();
  flsvc::set_folder(16, "B:\\MISSING");
  qor::con::clear_log();
  EXPECT_EQ(run(), 1);
  flsvc::set_folder(16, "B:\\WORK");
  bool shown = false;
  for (const std::string& l : qor::con::call_log())
    shown = shown || l.find(qor::cp932_to_utf8(kAccuracyNotWritten)) != std::string::npos;
  EXPECT_TRUE(shown) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_EQ(GET_SDBM_MAXRNO(&out_, 2), 0) << "no list";
  int32_t st = 0;
  accuracy(20, &st);
  EXPECT_NE(st, 0);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("B:\\MISSING").path));
}

// A reference-point table file that is no table: the message, result 1,
// no list, no route-accuracy record, and the file left as it is.
TEST_F(CrdCheck, AReferencePointTableThatCannotBeOpenedStopsBeforeAnythingIsWritten) {
  route20();
  const auto dbf = qor::host_path("B:\\WORK").path / u8"点ＤＢ２.DBF";
  qortest::write_file(dbf, "not a table");
  qor::con::clear_log();
  EXPECT_EQ(run(), 1);
  bool shown = false;
  for (const std::string& l : qor::con::call_log())
    shown = shown || l.find(qor::cp932_to_utf8(survchk::kTen2NotWritten)) != std::string::npos;
  EXPECT_TRUE(shown) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_EQ(GET_SDBM_MAXRNO(&out_, 2), 0) << "no list";
  int32_t st = 0;
  accuracy(20, &st);
  EXPECT_NE(st, 0);
  EXPECT_EQ(qortest::read_file(dbf), "not a table");
}
