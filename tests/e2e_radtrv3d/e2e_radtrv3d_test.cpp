// RADTRV3D under the host on a field book in "B:\SHEET" and the session's
// drawing: set-ups with instrument or backsight 0 ignored, a target without
// distance and a target under an arrow of a group figure skipped, the
// sheet "06292_00" of a set-up, and the drawing holding the computed
// points, the sight lines, the arrow and the route's group figure; an
// empty book; 999 and 1000 targets of one set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "jkn_srv/jkn_srv.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/obs_tables.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;

std::string en(int n, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}
std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class Radtrv3dE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    shtdbmgr::Form form = shtdbmgr::default_form("06292_00");
    form.dbs.push_back({1, 587, {}});
    form.dbs.push_back({28, 323, {}});
    ASSERT_TRUE(shtdbmgr::put_form(form));
    // Coordinates and heights to 3 decimals, angles to whole seconds,
    // elevation angles, trigonometric values to 6 decimals.
    JKN_PAGE page = jkn_srv::default_page(7);
    const int8_t values[28] = {1, 3, 1, 0, 1, 0, 1, 1, 3, 1, 3, 1, 3, 1,
                               1, 6, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(7, jkn_srv::current_sub_page(7), page);
  }

  // The servers of this process on the session's stores while `work` runs.
  template <class Work>
  void with_servers(Work work) {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    nubex::register_server("ELMSRV", elmsrv::make_server());
    EFADB_LNK(edb);
    SET_EDB(edb);
    RDB_HORI_KYORI_OPEN(&dist, &angle);
    work();
    RDB_HORI_KYORI_CLOSE(&dist, &angle);
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }
  // A point entity with its figure; the figure pointer.
  int32_t point(int n, const std::string& part, double x, double y, double z) {
    COD_REC c{x, y, z, 1};
    int32_t fip = 0, eid = 0;
    WT_FDB_PNT(edb, &fip, &c);
    WT_INF_EDB(edb, &eid, 101, qor::PStr(en(n, part)).raw(), 1, fip);
    return fip;
  }
  void observe(int i, int b, int t, double angle_packed, double vertical, double slope,
               double ih, double th) {
    const qor::PStr pi(i ? en(i, "") : ""), pb(b ? en(b, "") : ""), pt(en(t, ""));
    RDB_HORI_PUT(&angle, pi.raw(), pb.raw(), pt.raw(), angle_packed);
    if (slope > 0)
      RDB_KYORI_PUT(&dist, pi.raw(), pt.raw(), vertical, slope, ih, th, 0, 0, 0);
  }
  // A route of kind 105 whose group figure holds an arrow pointing at the
  // figure `at` (an existing net).
  void net_arrow_at(int32_t from, int32_t at) {
    ARW_REC a{};
    qor::st_i32(a.bytes + 1, from);
    qor::st_i32(a.bytes + 5, at);
    int32_t arrow = 0, group = 0, eid = 0;
    WT_FDB_ARW(edb, &arrow, &a);
    WTS_FDB_GRP(edb, &group);
    WTM_FDB_GRP(edb, 51, arrow);
    WTE_FDB_GRP(edb);
    WT_INF_EDB(edb, &eid, 105, qor::PStr(en(900, "NET")).raw(), 41, group);
  }
  qortest::Run run(const std::string& script) {
    const fs::path s = host.write("session.txt", script);
    return host.host({"run", "RADTRV3D", "--timeout", "120000"},
                     {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", log.string()}},
                     180000);
  }
  // The stored sheets of the form: header and row records.
  std::vector<shtdbmgr::Sheet> sheets() {
    std::vector<shtdbmgr::Sheet> out;
    for (int32_t n = 1; n < 50; ++n) {
      auto s = shtdbmgr::load_sheet(n);
      if (s && qor::trim(s->form) == "06292_00") out.push_back(*s);
    }
    return out;
  }
  static std::string text_at(const std::string& rec, size_t at) {
    if (rec.size() <= at) return {};
    return rec.substr(at + 1, uint8_t(rec[at]));
  }
  // One line per element written by the run: points with coordinates,
  // routes with their group members.
  std::string drawing(const std::vector<int>& points) {
    std::ostringstream out;
    with_servers([&] {
      for (int n : points) {
        int32_t jid = 0, fk = 0, fip = 0;
        uint8_t name[41] = {};
        int32_t rc = 1;
        GET_ENM_FM_NO(edb, 1, n, name, &rc);
        RD_INF_FM_ENM(edb, 101, name, &jid, &fk, &fip);
        COD_REC c{};
        RD_FDB_PNT(edb, &fip, &c);
        char line[160];
        std::snprintf(line, sizeof line, "point %s %.3f %.3f %.3f %d\n",
                      std::string(qor::pstr_view(name)).c_str(), c.x, c.y, c.height, c.flag);
        out << line;
      }
      for (int32_t route = 1; route < 20; ++route) {
        uint8_t name[41] = {};
        int32_t rc = 1, jid = 0, fk = 0, fip = 0;
        GET_ENM_FM_NO(edb, 41, route, name, &rc);
        if (rc != 0 || name[0] == 0) continue;
        RD_INF_FM_ENM(edb, 105, name, &jid, &fk, &fip);
        out << "route " << qor::cp932_to_utf8(std::string(qor::pstr_view(name))) << " fk " << fk
            << " members";
        int32_t count = 0;
        FDB_SETREP_S(edb + 512, fip, &count);
        for (int32_t i = 0; i < count; ++i) {
          int32_t code = 0;
          const int32_t member = FDB_SETREP_M(edb + 512, &code);
          out << " " << code;
          if (code == 5) {
            SLN_REC l{};
            int32_t n = member;
            RD_FDB_SLN(edb, &n, &l);
            out << "(" << l.p1 << "-" << l.p2 << ")";
          }
        }
        out << "\n";
      }
    });
    return out.str();
  }

  qortest::HostWorkspace host;
  fs::path log = host.dir() / "console.log";
  alignas(8) uint8_t edb[1536] = {};
  RDB_TABLE_BLOCK dist{}, angle{};
};

TEST_F(Radtrv3dE2e, ASetUpBecomesASheetPointsLinesArrowAndGroup) {
  int32_t ki = 0, bk = 0;
  with_servers([&] {
    ki = point(1, "KI", 1000, 2000, 50);
    bk = point(2, "BK", 1100, 2000, 40);
    const int32_t old = point(8, "OLD", 0, 0, 0);
    net_arrow_at(ki, old);
    observe(1, 2, 3, 90.0, 0.0, 100.0, 1.5, 1.2);   // east, level
    observe(1, 2, 4, 0.0, 10.0, 50.0, 1.4, 2.0);    // north, 10 degrees up
    observe(1, 2, 7, 45.0, 0, 0, 0, 0);             // no distance: skipped
    observe(1, 2, 8, 30.0, 0.0, 20.0, 0, 0);        // under a net arrow: skipped
    observe(1, 0, 5, 10.0, 0.0, 20.0, 0, 0);        // backsight 0: ignored
    observe(0, 2, 5, 10.0, 0.0, 20.0, 0, 0);        // instrument 0: ignored
    observe(9, 2, 6, 10.0, 0.0, 20.0, 0, 0);        // no instrument entity: one more set-up
  });
  const auto r = run("key 5\nsnapshot failed\nkey 5\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  {
    const std::string console = qortest::read_file(log);
    const size_t from = console.find("--- snapshot failed");
    ASSERT_NE(from, std::string::npos) << console;
    const size_t to = console.find("\n---\n", from);
    // The list of the failed set-up (instrument 9 is no point) over the
    // first window.
    EXPECT_EQ(console.substr(from, to - from + 1),
              qortest::read_file(fs::path(QOR_SOURCE_DIR) / "tests/e2e_radtrv3d/golden/failed_list.txt"));
  }

  const auto s = sheets();
  ASSERT_EQ(s.size(), 2u);
  const auto& rows = s[0].dbs.at(1).records;
  ASSERT_EQ(rows.size(), 3u);  // the set-up row and targets 3 and 4
  EXPECT_EQ(text_at(rows[0], 76), en(2, "BK"));
  EXPECT_EQ(text_at(rows[1], 250), en(3, ""));
  EXPECT_EQ(text_at(rows[2], 250), en(4, ""));
  EXPECT_EQ(text_at(s[0].dbs.at(0).records.at(0), 75), en(1, "KI"));
  EXPECT_EQ(s[1].dbs.at(1).records.size(), 2u);  // set-up 9 with target 6

  // One operation record per sheet: kind 0, program 6292, the route
  // element, the sheet number, the form, button 3 off.
  std::vector<int32_t> numbers;
  for (const auto& [id, rec] : oplogsrv::load().records) {
    ASSERT_EQ(rec.size(), 42u);
    if (qor::ld_i16(rec.data() + 1) != 6292) continue;
    EXPECT_EQ(rec[0], 0);
    EXPECT_GT(qor::ld_i32(rec.data() + 3), 0);
    EXPECT_EQ(rec.substr(11, 9), std::string("\x08") + "06292_00");
    EXPECT_EQ(rec[20], 0);
    numbers.push_back(qor::ld_i32(rec.data() + 7));
  }
  EXPECT_EQ(numbers, (std::vector<int32_t>{s[0].number, s[1].number}));

  // Target 3: 100 m east, ΔH = 0 + 1.5 − 1.2. Target 4: 50·cos 10° north,
  // ΔH = 50·cos 10°·tan 10° + 1.4 − 2.0.
  const double s4 = std::round(std::round(std::cos(10 * M_PI / 180) * 1e6) / 1e6 * 50 * 1000) / 1000;
  const double v4 = std::round(std::round(std::tan(10 * M_PI / 180) * 1e6) / 1e6 * s4 * 1000) / 1000;
  char expected[600];
  std::snprintf(expected, sizeof expected,
                "point %s 1000.000 2100.000 50.300 1\n"
                "point %s %.3f 2000.000 %.3f 1\n"
                "point %s 0.000 0.000 0.000 1\n",
                en(3, "").c_str(), en(4, "").c_str(), 1000 + s4, 50 + v4 - 0.6,
                en(8, "OLD").c_str());
  // Routes: set-up 1 with the arrow and the sight lines from the
  // instrument's figure to the figures of points 3 and 4 (the fourth and
  // fifth figures); set-up 9, whose instrument is no point, without figure.
  EXPECT_EQ(drawing({3, 4, 8}),
            expected + u8(u8"route      1#三放-1           fk 41 members 51 5(1-4) 5(1-5)\n"
                          u8"route      2#三放-9           fk 41 members\n"));
  EXPECT_EQ(ki, 1);
  // The failed set-up in the list window.
  const std::string console = qortest::read_file(log);
  EXPECT_NE(console.find(u8(u8"器械点リスト")), std::string::npos);
  EXPECT_NE(console.find(" (    9:                ) "), std::string::npos) << console;
}

TEST_F(Radtrv3dE2e, AnEmptyBookSaysSo) {
  const auto r = run("key 5\nkey 5\n");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(qortest::read_file(log).find(u8(u8"対象データがありません")), std::string::npos);
  EXPECT_TRUE(sheets().empty());
}

}  // namespace

namespace {

// 999 targets of one set-up fill one sheet of 1000 rows; the thousandth
// target starts a second sheet whose row 1 is again the set-up.
class Radtrv3dTargets : public Radtrv3dE2e, public ::testing::WithParamInterface<int> {};

TEST_P(Radtrv3dTargets, OneSheetHoldsTheSetUpAnd999Targets) {
  const int targets = GetParam();
  with_servers([&] {
    point(1, "KI", 1000, 2000, 50);
    point(2, "BK", 1100, 2000, 40);
    for (int t = 3; t < 3 + targets; ++t) observe(1, 2, t, 1.0 + t / 100.0, 0, 10 + t, 1, 1);
  });
  const auto r = run("key 5\n");
  ASSERT_EQ(r.code, 0) << r.out;
  const auto s = sheets();
  ASSERT_EQ(s.size(), targets == 999 ? 1u : 2u);
  EXPECT_EQ(s[0].dbs.at(1).records.size(), 1000u);
  if (targets == 1000) {
    const auto& second = s[1].dbs.at(1).records;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(text_at(second[0], 76), en(2, "BK"));
    EXPECT_EQ(text_at(second[1], 250), en(1002, ""));
  }
  // A second run finds every target radiated (its sight line belongs to a
  // route) and writes nothing.
  const auto again = run("key 5\nkey 5\n");
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_EQ(sheets().size(), s.size());
  EXPECT_NE(qortest::read_file(log).find(u8(u8"対象データがありません")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Targets, Radtrv3dTargets, ::testing::Values(999, 1000));

}  // namespace

namespace {

// A stop request raised while the run goes through 300 set-ups: the user
// confirms the stop, the sheets written so far stay, nothing more is made.
TEST_F(Radtrv3dE2e, AStopAfterARecordKeepsTheWrittenSheets) {
  constexpr int kSetUps = 300;
  with_servers([&] {
    for (int k = 0; k < kSetUps; ++k) observe(10 + k, 5, 2000 + k, 1.0, 0, 10, 0, 0);
  });
  qortest::Run r{};
  std::thread task([&] { r = run("key 5\nkey 5\n"); });
  // Once the first sheet is stored, the stop request of the task.
  bool raised = false;
  for (int i = 0; i < 30000 && !raised; ++i) {
    // The host session's only task is the command.
    if (fs::exists(shtdbmgr::sheet_file(1))) {
      qortest::InSession in(qortest::running_host_session());
      for (const nubex::TaskEntry& t : nubex::tasks())
        raised = nubex::set_task_flags(t.task_no, 8, 0) || raised;
    }
    if (!raised) qor::sleep_ms(1);
  }
  task.join();
  ASSERT_TRUE(raised);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(qortest::read_file(log).find(u8(u8"処理停止")), std::string::npos);
  const size_t written = sheets().size();
  EXPECT_GE(written, 1u);
  EXPECT_LT(written, size_t(kSetUps));
}

}  // namespace
