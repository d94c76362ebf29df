// Hosts at once in one workspace: each host's converter reaches its own
// servers and its own lent drawing; a drawing one host holds open for
// writing is refused to the other host and to the other's converter; a host told to stop ends at once and
// leaves its drawing as the last whole save; what killed runs leave behind
// is removed by a later run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

fs::path host_file(const std::string& suite) { return qor::host_path(suite).path; }

// A DXF file of `n` horizontal lines from height `y0` up.
std::string dxf_lines(int n, int y0) {
  std::string d;
  auto put = [&](int code, const std::string& v) { d += std::to_string(code) + "\r\n" + v + "\r\n"; };
  put(0, "SECTION");
  put(2, "TABLES");
  put(0, "ENDSEC");
  put(0, "SECTION");
  put(2, "ENTITIES");
  for (int i = 0; i < n; ++i) {
    put(0, "LINE");
    put(8, "0");
    const int groups[6][2] = {{10, 0}, {20, y0 + i}, {30, 0}, {11, 100}, {21, y0 + i}, {31, 0}};
    for (const auto& g : groups) put(g[0], std::to_string(g[1]));
  }
  put(0, "ENDSEC");
  put(0, "EOF");
  return d;
}

// Number of rounds: the figure of QOR_SESSION_ROUNDS when set (by hand:
// QOR_SESSION_ROUNDS=20 for twenty rounds of each, 50 killed runs), else
// `fallback`, which keeps each case well under its time in ctest.
int rounds(int fallback) {
  const char* v = std::getenv("QOR_SESSION_ROUNDS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// A host started without waiting for it, its output kept in files.
struct Started {
  pid_t pid = -1;
  fs::path out, err;
  std::string text() const { return qortest::read_file(out) + qortest::read_file(err); }
};

class Sessions : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = ws.init();
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(ws.open());
    // The converter's log and conditions inside the workspace.
    for (int16_t no : {0, 8, 44}) ASSERT_TRUE(qor::dirs::set_folder(no, "C:\\LOG\\"));
    fs::create_directories(host_file("C:\\LOG\\"));
  }

  Started start(const std::vector<std::string>& args, const std::string& tag) {
    Started s{-1, ws.dir() / (tag + ".out"), ws.dir() / (tag + ".err")};
    qor::proc::SpawnOptions opt;
    int out = ::open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    opt.stdout_fd = out;
    opt.stderr_fd = err;
    s.pid = qor::proc::spawn(ws.argv(args), opt);
    ::close(out);
    ::close(err);
    return s;
  }
  static int finish(const Started& s, int limit_ms = 60000) {
    const int code = qor::proc::wait(s.pid, limit_ms);
    if (code < 0) qor::proc::terminate(s.pid);
    return code;
  }

  // `qorhost convert DXF2CURDRAFTCONVERT dxf` into the lent `drawing`.
  std::vector<std::string> import(const std::string& dxf, const std::string& drawing) {
    return {"--drawing", drawing, "convert", "DXF2CURDRAFTCONVERT", dxf, "0", "0", "1", "0", "0"};
  }

  // The elements of `dxf` imported alone into a fresh drawing.
  drawfix::Elements alone(const std::string& dxf) {
    fs::remove(host_file("B:\\ALONE.DRW"));
    auto r = ws.host(import(dxf, "B:\\ALONE.DRW"));
    EXPECT_EQ(r.code, 0) << r.out;
    return drawfix::read_elements("B:\\ALONE.DRW");
  }

  // Whether process `pid` holds a drawing open for writing (its id in one
  // of the workspace's claim files).
  bool holds(pid_t pid) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(ws.root() / "run" / "locks", ec))
      if (qortest::read_file(e.path()) == std::to_string(pid) + "\n") return true;
    return false;
  }
  // Starts a host and holds it still (SIGSTOP) once it holds its drawing.
  Started start_holding(const std::vector<std::string>& args, const std::string& tag) {
    Started s = start(args, tag);
    for (int i = 0; i < 2000 && !holds(s.pid); ++i) qor::sleep_ms(1);
    ::kill(s.pid, SIGSTOP);
    return s;
  }

  qortest::HostWorkspace ws;
};

// Two hosts import at once, each into the drawing it lends: every round
// each drawing holds exactly its own import.
TEST_F(Sessions, TwoHostsImportIntoTheirOwnDrawings) {
  qortest::write_file(host_file("B:\\ONE.DXF"), dxf_lines(30, 0));
  qortest::write_file(host_file("B:\\TWO.DXF"), dxf_lines(45, 100));
  const drawfix::Elements one = alone("B:\\ONE.DXF"), two = alone("B:\\TWO.DXF");
  ASSERT_GE(one.size(), 30u);
  ASSERT_NE(one, two);
  for (int round = 0, n = rounds(6); round < n; ++round) {
    for (const char* d : {"B:\\D1.DRW", "B:\\D2.DRW"}) fs::remove(host_file(d));
    Started a = start(import("B:\\ONE.DXF", "B:\\D1.DRW"), "a");
    Started b = start(import("B:\\TWO.DXF", "B:\\D2.DRW"), "b");
    ASSERT_EQ(finish(a), 0) << a.text();
    ASSERT_EQ(finish(b), 0) << b.text();
    EXPECT_NE(a.text().find("rtn 0"), std::string::npos) << a.text();
    EXPECT_NE(b.text().find("rtn 0"), std::string::npos) << b.text();
    const drawfix::Elements d1 = drawfix::read_elements("B:\\D1.DRW"), d2 = drawfix::read_elements("B:\\D2.DRW");
    ASSERT_TRUE(d1 == one) << "round " << round << ": " << d1.size() << " elements";
    ASSERT_TRUE(d2 == two) << "round " << round << ": " << d2.size() << " elements";
  }
}

// Two hosts import at once into one drawing: the one that holds it open
// imports, the other is refused before it starts and names the holder; the
// drawing is exactly the import that was made. Each round the first host is
// held still (SIGSTOP) once it holds the drawing, so that the second starts
// while the first is at work whatever the load of the machine; which import
// comes first alternates.
TEST_F(Sessions, ASecondHostIsRefusedTheDrawingTheFirstHolds) {
  qortest::write_file(host_file("B:\\ONE.DXF"), dxf_lines(300, 0));
  qortest::write_file(host_file("B:\\TWO.DXF"), dxf_lines(400, 1000));
  const drawfix::Elements one = alone("B:\\ONE.DXF"), two = alone("B:\\TWO.DXF");
  for (int round = 0, n = rounds(6); round < n; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    fs::remove(host_file("B:\\D.DRW"));
    const bool one_first = round % 2 == 0;
    Started a = start_holding(import(one_first ? "B:\\ONE.DXF" : "B:\\TWO.DXF", "B:\\D.DRW"), "a");
    Started b = start(import(one_first ? "B:\\TWO.DXF" : "B:\\ONE.DXF", "B:\\D.DRW"), "b");
    const int cb = finish(b);
    ::kill(a.pid, SIGCONT);
    const int ca = finish(a);
    ASSERT_EQ(ca, 0) << a.text();
    EXPECT_NE(a.text().find("rtn 0"), std::string::npos) << a.text();
    ASSERT_EQ(cb, 3) << b.text();
    EXPECT_NE(b.text().find("is open for writing in process " + std::to_string(a.pid)), std::string::npos)
        << b.text();
    EXPECT_EQ(b.text().find("rtn "), std::string::npos) << b.text();
    const drawfix::Elements got = drawfix::read_elements("B:\\D.DRW");
    ASSERT_TRUE(got == (one_first ? one : two)) << got.size() << " elements";
  }
}

// A conversion into a new drawing whose target another host holds open
// for writing answers "open elsewhere" (rtn -3) with a line in the
// converter's log, and leaves the target to its holder: the drawing ends
// as exactly the holder's import.
TEST_F(Sessions, AConversionOverADrawingHeldElsewhereIsRefused) {
  qortest::write_file(host_file("B:\\ONE.DXF"), dxf_lines(300, 0));
  qortest::write_file(host_file("B:\\TWO.DXF"), dxf_lines(400, 1000));
  const drawfix::Elements one = alone("B:\\ONE.DXF");
  fs::remove(host_file("B:\\D.DRW"));
  Started a = start_holding(import("B:\\ONE.DXF", "B:\\D.DRW"), "a");
  auto r = ws.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\TWO.DXF", "B:\\D.DRW", "1", "0", "0", "0", "0", "1",
                    "0", "0"});
  // The log as the refused run left it (the holder's reader starts it anew).
  const std::string log = qortest::read_file(host_file("C:\\LOG\\CNVRTR.LOG"));
  ::kill(a.pid, SIGCONT);
  ASSERT_EQ(finish(a), 0) << a.text();
  EXPECT_EQ(r.code, 4) << r.out;  // the export answered a failure
  EXPECT_NE(r.out.find("rtn -3: "), std::string::npos) << r.out;
  EXPECT_NE(log.find("CODE,S080,-3"), std::string::npos) << log;
  EXPECT_NE(log.find("この図面は既に開かれています"), std::string::npos) << log;
  EXPECT_TRUE(drawfix::read_elements("B:\\D.DRW") == one);
}

// SIGTERM while the converter works: the host ends within two seconds,
// non-zero, and its drawing is the one it lent; a later run removes the
// converter's work folder the host left.
TEST_F(Sessions, AStoppedHostEndsAtOnceAndKeepsTheLastSave) {
  qortest::write_file(host_file("B:\\SLOW.DXF"), dxf_lines(250000, 0));
  {
    drawfix::Builder b("B:\\D.DRW", 2);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);
  }
  const std::string before = qortest::read_file(host_file("B:\\D.DRW"));
  // The converter's work folder and what it held.
  auto leftovers = [&] {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(host_file("C:\\TEMP\\"), ec)) {
      const std::string name = e.path().filename().string();
      if (name.substr(0, 2) == "CN" || e.path().extension() == ".WF") found.push_back(name);
    }
    return found;
  };
  Started a = start(import("B:\\SLOW.DXF", "B:\\D.DRW"), "a");
  // Stopped while the import is under way (its work folder is there).
  for (int i = 0; i < 300 && leftovers().empty(); ++i) qor::sleep_ms(10);
  qor::sleep_ms(200);
  const int64_t t0 = qor::now_ms();
  ASSERT_EQ(::kill(a.pid, SIGTERM), 0);
  const int code = finish(a, 5000);
  EXPECT_LT(qor::now_ms() - t0, 2000);
  EXPECT_EQ(code, 128 + SIGTERM) << a.text();
  EXPECT_EQ(a.text().find("rtn "), std::string::npos) << "stopped before the import ended: " << a.text();
  EXPECT_TRUE(qortest::read_file(host_file("B:\\D.DRW")) == before) << "the drawing changed";
  EXPECT_FALSE(leftovers().empty());
  auto r = ws.host({});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Conversions into new drawings and into lent drawings killed at random
// moments, then one more run: no work file, copy or save temporary of
// theirs is left. (By hand, QOR_SESSION_ROUNDS=20 kills 50 runs.)
TEST_F(Sessions, KilledRunsLeaveNothingAfterTheNextRun) {
  qortest::write_file(host_file("B:\\MID.DXF"), dxf_lines(3000, 0));
  std::mt19937 pick(12345);
  const int n = rounds(4) * 5 / 2;
  for (int done = 0; done < n; done += 4) {
    std::vector<Started> runs;
    for (int k = 0; k < 4 && done + k < n; ++k) {
      const std::string target = "B:\\NEW" + std::to_string(k) + ".DRW";
      const std::vector<std::string> args =
          k % 2 == 0 ? std::vector<std::string>{"convert", "DXF2NEWDRAFTCONVERT", "B:\\MID.DXF", target, "1", "0",
                                                "0", "0", "0", "1", "0", "0"}
                     : import("B:\\MID.DXF", target);
      runs.push_back(start(args, "k" + std::to_string(k)));
    }
    qor::sleep_ms(int(pick() % 600));
    for (const Started& s : runs) ::kill(s.pid, SIGKILL);
    for (const Started& s : runs) finish(s);
  }
  auto r = ws.host({});
  EXPECT_EQ(r.code, 0) << r.out;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(ws.root() / "drives", ec)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find(".WF"), std::string::npos) << e.path();
    EXPECT_EQ(name.find(".qorcopy."), std::string::npos) << e.path();
    EXPECT_EQ(name.find(".~sv."), std::string::npos) << e.path();
    // The converter's log is no leftover: a finished import writes it.
    if (name != "CNVRTR.LOG") {
      EXPECT_NE(name.substr(0, 2), "CN") << e.path();
    }
  }
}

}  // namespace
