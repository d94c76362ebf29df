// The sample traverse task "A:TRVSAMP.EXE" (kind 3) under qorhost enters a
// three-leg traverse through the traverse point entry: the legs typed in the
// field-book cut-in window from a script, then by hand through the terminal
// front end in tmux. Both times the angle and distance tables (read with
// the distribution's dBASE reader) hold the same observations under the
// legs' points, and the sighted points stand in the session's entity store
// with the coordinates the task worked out from them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qortest/dbf_reader.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"
#include "y4edbdll/entity_store.h"

namespace {

namespace fs = std::filesystem;

// One leg as typed: the sighted point is kept (Right leaves its field), the
// horizontal angle, then the slope distance (the vertical angle is skipped).
struct Leg {
  const char* angle;
  const char* distance;
};
constexpr Leg kLegs[3] = {{"90.0000", "100"}, {"200.3000", "80.5"}, {"150.1530", "60.25"}};

// The two tables as the dBASE reader sees them.
std::string tables(const qortest::HostWorkspace& ws) {
  const fs::path sheet = qor::host_path("B:\\TRV\\SHEET").path;
  auto dump = qortest::dbf_dump({sheet / u8"角度ＤＢ.DBF", sheet / u8"距離ＤＢ.DBF"},
                                ws.dir() / "tables.txt");
  return dump ? *dump : "";
}

// What the walk must leave in the tables, read back whole: each leg's
// instrument, back-sight and sighted point with its angle (DDD.MMSS); the
// distance records with a zero vertical angle and the slope distance.
const std::string kTables = u8s(
    u8"cp932\n"
    u8"器械点名:N:5:0;後視点名:N:5:0;視準点名:N:5:0;水平角:F:9:4;補正水平角:F:9:4;点属性:C:4:0\n"
    u8"1|2|3|90.0|None|''\n"
    u8"3|1|4|200.3|None|''\n"
    u8"4|3|5|150.153|None|''\n"
    u8"cp932\n"
    u8"器械点名:N:5:0;視準点名:N:5:0;高低角:F:9:4;斜距離:F:8:3;器械高:F:8:3;目標高:F:8:3;"
    u8"仮標高:F:8:3;球面距離:F:8:3;縮尺係数:F:8:6;補正後距離:F:8:3\n"
    u8"1|3|0.0|100.0|None|None|None|None|None|None\n"
    u8"3|4|0.0|80.5|None|None|None|None|None|None\n"
    u8"4|5|0.0|60.25|None|None|None|None|None|None\n");

// The points' names and figure points in the session's entity store, and
// their coordinates as the task listed them.
void expect_points() {
  std::map<int, int32_t> fip;
  auto store = qor::edb::EntityStore::open(qor::host_path("B:\\QORDRAW.QDB").path);
  ASSERT_TRUE(store);
  // Ids are shared with the child records: walk past the count.
  for (int32_t id = 1, seen = 0; id <= 1000 && seen < store->count(); ++id) {
    EREC r{};
    if (!store->entity(id, r)) continue;
    ++seen;
    const std::string name(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]);
    if (name.size() >= 7 && name[6] == '#') fip[std::stoi(name.substr(1, 5))] = r.FIP;
  }
  for (int n = 3; n <= 5; ++n) EXPECT_GT(fip[n], 0) << "point " << n;
  // Open traverse from 1 (0, 0) with back-sight 2 (100, 0): 3 at 90
  // degrees, 100 m from 1; then 4 and 5 from the next legs.
  std::istringstream list(qortest::read_file(qor::host_path("TRVPNTS.TXT").path));
  std::map<int, std::array<double, 2>> xy;
  std::string name;
  while (std::getline(list, name, '|')) {
    int32_t listed_fip = 0;
    double x = 0, y = 0;
    if (!(list >> listed_fip >> x >> y)) break;
    list.ignore(1);
    const int n = std::stoi(name.substr(1, 5));
    EXPECT_EQ(listed_fip, fip[n]) << "point " << n;
    xy[n] = {x, y};
  }
  EXPECT_NEAR(xy[3][0], 0, 0.001);
  EXPECT_NEAR(xy[3][1], 100, 0.001);
  EXPECT_NEAR(xy[4][0], -28.192, 0.001);
  EXPECT_NEAR(xy[4][1], 175.402, 0.001);
  EXPECT_NEAR(xy[5][0], -18.516, 0.001);
  EXPECT_NEAR(xy[5][1], 234.870, 0.001);
}

class TraverseEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = ws.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(ws.open());
    flsvc::set_folder(10, "B:\\TRV\\SHEET");
    fs::create_directories(qor::host_path("B:\\TRV\\SHEET").path);
    msg = ws.write("enter.msg", "text8 TRAV\ni8 3\ni32 0\n").string();
  }
  // The host's arguments: the traverse request, points typed by number.
  std::vector<std::string> run_args(bool tty) {
    std::vector<std::string> a{"run", "TRVSAMP", "--send", msg, "--mode", "16=1"};
    if (tty) a.push_back("--tty");
    else a.insert(a.end(), {"--recv", "1"});
    return a;
  }
  qortest::HostWorkspace ws;
  std::string msg;
};

TEST_F(TraverseEntry, ScriptedLegsFillTheTablesAndMakeThePoints) {
  std::string script;
  for (const Leg& l : kLegs)
    script += std::string("key 4\ntype ") + l.angle + "\ntype " + l.distance + "\n";
  const std::string path = (ws.dir() / "legs.txt").string();
  qortest::write_file(path, script);
  auto r = ws.host(run_args(false), {{"QOR_CONSOLE_SCRIPT", path}});
  ASSERT_NE(r.out.find("recv 1: 1 byte: 01 (1)"), std::string::npos) << r.out;
  const std::string dump = tables(ws);
  if (dump.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(dump, kTables);
  expect_points();
}

TEST_F(TraverseEntry, LegsTypedInTmuxGiveTheSameTables) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32",
                               "-e", "LC_ALL=C.UTF-8", "-e", "TERM=xterm"};
  for (auto& a : ws.argv(run_args(true))) cmd.push_back(a);
  ASSERT_EQ(t.run(cmd), 0);
  t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
  for (int i = 0; i < 3; ++i) {
    const std::string point = "    " + std::to_string(i + 4) + ":";
    ASSERT_TRUE(t.shows(u8s(u8"器械点表示"))) << t.pane();
    t.key("Right");
    t.keys(kLegs[i].angle);
    t.key("Enter");
    t.keys(kLegs[i].distance);
    t.key("Enter");
    // The next leg's sighted point shows before its keys are typed.
    if (i < 2) { ASSERT_TRUE(t.shows(point)) << t.pane(); }
  }
  ASSERT_TRUE(t.shows("task ended with code 0")) << t.pane();
  const std::string dump = tables(ws);
  if (dump.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_EQ(dump, kTables);
  expect_points();
}

}  // namespace
