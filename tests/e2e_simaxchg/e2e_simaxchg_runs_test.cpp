// SIMAXCHG runs that meet: two hosts of one workspace loading two SIMA
// files at once, into two drawings and into one; and a load killed in its
// middle, reported at the next start and loaded again over what it left,
// and a stop confirmed in the load's window, which is no cut load.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "elmsrv/server.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qortest/host.h"
#include "qortest/plain_io.h"
#include "write_fixture.h"
#include "y4appkit/blocks.h"
#include "y4nubexd/nubex.h"

namespace {

// Rounds of the two-host cases: QOR_SESSION_ROUNDS when set (by hand: 20),
// else 3.
int rounds() {
  const char* v = std::getenv("QOR_SESSION_ROUNDS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 3;
}

// A SIMA file of `n` survey points named `prefix` and their number.
std::string points_file(const std::string& prefix, int n) {
  std::string s = "G00,03,\r\nA00,\r\n";
  for (int i = 1; i <= n; ++i)
    s += "A01," + std::to_string(i) + "," + prefix + std::to_string(i) + "," + std::to_string(i) + ".000," +
         std::to_string(2 * i) + ".000,\r\n";
  return s + "A99,\r\n";
}

class SimaxchgRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
  }
  void TearDown() override { nubex::reset_process_state(); }

  // The SIMA file `name` in B:\SIMA and the hand-over slot naming it, as a
  // host file for --sysmem.
  std::string slot_for(const std::string& name, const std::string& text) {
    const std::string suite = "B:\\SIMA\\" + name;
    auto p = qor::host_path(suite).path;
    qor::fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    std::string slot(82, '\0');
    slot[0] = 1;
    slot[1] = static_cast<char>(suite.size());
    slot.replace(2, suite.size(), suite);
    return host.write(name + ".fc50", slot).string();
  }

  // A host running SIMAXCHG on `drawing` with the slot file, not waited for.
  using Started = qortest::Started;
  Started start(const std::string& drawing, const std::string& slot, const std::string& tag,
                const std::string& script = "key 8\n") {
    const auto script_file = host.write(tag + ".script", script);
    qortest::RunOptions o;
    o.env = {{"QOR_CONSOLE_SCRIPT", script_file.string()},
             {"QOR_CONSOLE_RECORD", (host.dir() / (tag + ".record")).string()}};
    return Started(
        host.argv({"run", "SIMAXCHG", "--drawing", drawing, "--sysmem", "FC50=" + slot, "--timeout", "60000"}), o);
  }
  qortest::Run finish(Started& s) { return s.finish(90000); }
  qortest::Run run(const std::string& drawing, const std::string& slot, const std::string& tag,
                   const std::string& script = "key 8\n") {
    Started s = start(drawing, slot, tag, script);
    return finish(s);
  }

  // The names of the entities in the stores beside `drawing`, one a line.
  std::string names(const std::string& drawing) {
    nubex::register_server("ELMSRV", elmsrv::make_server(qor::host_path(drawing + ".QDB").path));
    uint8_t edb[1536] = {};
    EFADB_LNK(edb);
    const std::string d = simatest::dump_databases(edb);
    EFADB_UNLNK(edb);
    nubex::unregister_server("ELMSRV");
    std::string out;
    std::istringstream in(d);
    for (std::string line; std::getline(in, line);) {
      const size_t open = line.find('"'), close = line.rfind('"');
      if (line.empty() || line[0] == ' ' || line.find(" JK=") == std::string::npos || open == close) continue;
      out += line.substr(open + 1, close - open - 1) + "\n";
    }
    return out;
  }
  // The names a load of points_file(prefix, n) files.
  static std::string expected_names(const std::string& prefix, int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) {
      std::string number = std::to_string(i);
      s += std::string(6 - number.size(), ' ') + number + "#" + prefix + number + "\n";
    }
    return s;
  }

  qortest::HostWorkspace host;
};

constexpr int kPoints = 300;

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST_F(SimaxchgRuns, TwoHostsLoadTwoFilesIntoTheirOwnDrawings) {
  const std::string slot_a = slot_for("A.SIM", points_file("A", kPoints));
  const std::string slot_b = slot_for("B.SIM", points_file("B", kPoints));
  for (int r = 0; r < rounds(); ++r) {
    const std::string da = "B:\\T" + std::to_string(r) + "A.DRW", db = "B:\\T" + std::to_string(r) + "B.DRW";
    Started a = start(da, slot_a, "a");
    qor::sleep_ms(50);
    Started b = start(db, slot_b, "b");
    const qortest::Run ra = finish(a), rb = finish(b);
    ASSERT_EQ(ra.code, 0) << "round " << r << "\n" << ra.out;
    ASSERT_EQ(rb.code, 0) << "round " << r << "\n" << rb.out;
    EXPECT_NE(ra.out.find("task ended with code 0"), std::string::npos) << ra.out;
    EXPECT_NE(rb.out.find("task ended with code 0"), std::string::npos) << rb.out;
    EXPECT_TRUE(names(da) == expected_names("A", kPoints)) << "round " << r << ": " << names(da).substr(0, 200);
    EXPECT_TRUE(names(db) == expected_names("B", kPoints)) << "round " << r << ": " << names(db).substr(0, 200);
  }
}

TEST_F(SimaxchgRuns, OfTwoHostsOnOneDrawingTheRefusedOneChangesNothing) {
  // Files long enough to keep the drawing held while the other host starts.
  constexpr int kHeld = 2000;
  const std::string slot_a = slot_for("A.SIM", points_file("A", kHeld));
  const std::string slot_b = slot_for("B.SIM", points_file("B", kHeld));
  for (int r = 0; r < rounds(); ++r) {
    const std::string d = "B:\\ONE" + std::to_string(r) + ".DRW";
    Started a = start(d, slot_a, "a");
    qor::sleep_ms(50);
    Started b = start(d, slot_b, "b");
    const qortest::Run ra = finish(a), rb = finish(b);
    // One of them holds the drawing and loads its file; the other is
    // refused before anything runs.
    ASSERT_TRUE((ra.code == 0 && rb.code == 3) || (ra.code == 3 && rb.code == 0))
        << "round " << r << "\n" << ra.out << "\n" << rb.out;
    const qortest::Run& loaded = ra.code == 0 ? ra : rb;
    const qortest::Run& refused = ra.code == 0 ? rb : ra;
    EXPECT_NE(loaded.out.find("task ended with code 0"), std::string::npos) << loaded.out;
    EXPECT_EQ(refused.out.find("started"), std::string::npos) << refused.out;
    EXPECT_TRUE(names(d) == expected_names(ra.code == 0 ? "A" : "B", kHeld))
        << "round " << r << ": " << names(d).substr(0, 200);
  }
}

TEST_F(SimaxchgRuns, AKilledLoadIsReportedAndLoadedAgainOver) {
  constexpr int kMany = 20000;
  const std::string slot = slot_for("BIG.SIM", points_file("K", kMany));
  const std::string d = "B:\\KILL.DRW";
  const std::string whole = expected_names("K", kMany);
  const auto mark = qor::host_path(d + ".QDB").path / "SIMALOAD.RUN";
  Started first = start(d, slot, "first");
  // The load marks its stores while it runs: its loader is killed there.
  std::string tag;
  for (int i = 0; i < 2000 && tag.empty(); ++i) {
    tag = qortest::read_file(mark);
    if (tag.empty()) qor::sleep_ms(5);
  }
  ASSERT_FALSE(tag.empty()) << "the load never marked its stores";
  qor::sleep_ms(20);
  const pid_t loader = std::atoi(tag.c_str());
  ASSERT_GT(loader, 0) << tag;
  ASSERT_EQ(::kill(loader, SIGKILL), 0);
  const qortest::Run cut = finish(first);
  EXPECT_EQ(cut.out.find("task ended with code 0"), std::string::npos) << cut.out;
  ASSERT_TRUE(qor::fs::exists(mark)) << "a kill is no end of the load";
  const std::string partial = names(d);
  EXPECT_LT(partial.size(), whole.size()) << "the load was killed after its end";

  // The next start tells of it; the user loads again over what it left.
  const qortest::Run again = run(d, slot, "again", "key 8\nkey 8\n");
  EXPECT_NE(again.out.find("task ended with code 0"), std::string::npos) << again.out;
  const std::string record = qortest::read_file(host.dir() / "again.record");
  EXPECT_NE(record.find(utf8(u8"前回の読み込みが途中で終わっています")), std::string::npos);
  const std::string loaded = names(d);
  EXPECT_TRUE(loaded == whole) << loaded.size() << " bytes of names against " << whole.size();
  EXPECT_FALSE(qor::fs::exists(mark));

  // A load that ended leaves nothing to tell.
  const qortest::Run third = run(d, slot, "third");
  EXPECT_NE(third.out.find("task ended with code 0"), std::string::npos) << third.out;
  EXPECT_EQ(qortest::read_file(host.dir() / "third.record").find(utf8(u8"前回の読み込み")), std::string::npos);
}

// A stop asked for and confirmed in the load's window is an end of the
// load: what was written stays, and nothing is told at the next start.
TEST_F(SimaxchgRuns, AConfirmedStopIsNoCutLoad) {
  constexpr int kMany = 20000;
  const std::string slot = slot_for("BIG.SIM", points_file("S", kMany));
  const std::string d = "B:\\STOP.DRW";
  const auto mark = qor::host_path(d + ".QDB").path / "SIMALOAD.RUN";
  // The hand-over accepted, then 停止 clicked in the stop window.
  Started first = start(d, slot, "first", "key 8\nclick 0 21\n");
  // The stop asked for while the load runs (again and again: the load
  // clears the request when it starts), until the load has ended.
  bool raised = false;
  for (int i = 0; i < 4000; ++i) {
    if (qor::fs::exists(mark)) {
      qortest::InSession in(qortest::running_host_session());
      for (const nubex::TaskEntry& t : nubex::tasks()) raised = nubex::set_task_flags(t.task_no, 16, 0) || raised;
    } else if (raised) {
      break;
    }
    qor::sleep_ms(5);
  }
  ASSERT_TRUE(raised);
  const qortest::Run stopped = finish(first);
  EXPECT_NE(stopped.out.find("task ended with code 0"), std::string::npos) << stopped.out;
  EXPECT_FALSE(qor::fs::exists(mark));
  EXPECT_LT(names(d).size(), expected_names("S", kMany).size()) << "the stop came after the end";
  const qortest::Run next = run(d, slot, "next", "key 7\n");
  EXPECT_NE(next.out.find("task ended with code 0"), std::string::npos) << next.out;
  EXPECT_EQ(qortest::read_file(host.dir() / "next.record").find(utf8(u8"前回の読み込み")), std::string::npos);
}

}  // namespace
