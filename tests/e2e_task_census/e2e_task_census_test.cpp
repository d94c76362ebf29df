// Every task program of the build started by name as a person starts it: on
// a fresh copy of the shipped workspace (`qorhost --init`), with its
// readable parameters and a short console script, it must reach its first
// real screen or result. A set-up error on the way (a system condition, a
// type or a folder missing), a file it must write and does not, or a hang
// fails the census. One row per task program; a task program of the build
// without a row fails it too.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;


// The drawing a command program works on: lent by the host, made empty.
constexpr const char kDrawing[] = "B:\\DATA\\CENSUS.DRW";

struct Row {
  const char* program;               // its path below the build's program folder
  const char* kind;                  // list, calculation, command, child, helper, stand-in, sample, fixture
  std::vector<std::string> args;     // readable fields and run options after `run NAME`
  bool lend = false;                 // the host lends kDrawing
  std::vector<const char8_t*> reach;  // texts the host's output or the console record must hold (UTF-8)
  std::vector<const char8_t*> files;  // files of the workspace the run must write (below it)
  std::vector<std::string> before = {};       // a host run (its arguments) before the task's
  const char8_t* script = u8"snapshot first\n";  // the console script (UTF-8)
};

// The program's name, and the folder "A:" maps to for it: a program of a
// subfolder of the build's program folder (another generation or build of
// a program) is started with `--bin` naming that folder.
std::string name_of(const Row& row) { return fs::path(row.program).filename().string(); }
std::string folder_of(const Row& row) { return fs::path(row.program).parent_path().string(); }

const char8_t* const kDone = u8"result 0: done";

// The sheet and list tasks work on the operation records the user picked;
// with none picked they answer at once.
std::vector<Row> list_rows() {
  std::vector<Row> rows;
  for (const char* p : {"ANGOBSB1", "ANGOBSB2", "ANGOBSB3", "ARRSDMFR", "ARRSDMSH", "ARRSLDFR", "ARRSLDSH",
                        "CASHFIG1", "CASHMP5S", "DISTTOTL", "LAREAACC", "LNDRDJS1", "LNDRDJS2", "LNDRDJS3",
                        "OFFSTBK1", "PCLOBSB1", "PCLOBSB2", "RADTRAV2", "RADTRAVF", "RADTRAVS", "TRAVBOOK",
                        "TRAVTSK2"})
    rows.push_back({p, "list", {}, false, {kDone}, {}});
  rows.push_back({"SAMPLMPE", "list", {}, false, {u8"recv 1: 1 byte: 00 (0)"}, {}});  // the sum of nothing picked
  // The samples choose their work by the selection kind.
  for (const char* p : {"CASHSAMP", "LISTSAMP", "TRVSAMP"})
    rows.push_back({p, "list", {"kind=1", "form=1"}, false, {kDone}, {}});
  // The coordinate-area computations of both generations, each from its
  // own program folder.
  for (const char* p : {"gen_a/CASHBK1N", "gen_a/CASHBK2N", "gen_a/CASHMP6S", "gen_b/CASHBK1N", "gen_b/CASHBK2N",
                        "gen_b/CASHMP6S"})
    rows.push_back({p, "list", {"tag=CASHBK"}, false, {kDone}, {}});
  return rows;
}

// The calculation tasks on the sample survey's input sheets (traverse
// network 5, levelling network 6).
std::vector<Row> calculation_rows() {
  const std::vector<std::string> traverse{"input=TRVIN:5", "list=TRVLIST:7", "variant=11"};
  const std::vector<std::string> two{"first=TRVIN:5", "second=TRVLIST:9"};
  return {
      {"TRNETADJ", "calculation", traverse, false, {kDone}, {u8"settings/shtdbmgr/S7.SHT", u8"drives/B/WORK/路線精度.DBZ"}},
      {"TRNETAD2", "calculation", traverse, false, {kDone}, {u8"settings/shtdbmgr/S7.SHT"}},
      {"TRNETAD3", "calculation", {"sheet=TRVIN:5"}, false, {kDone}, {u8"settings/shtdbmgr/S5.SHT"}},
      {"LVNETADJ", "calculation", {"input=TRVIN:6", "list=TRVLIST:8", "variant=11"}, false, {kDone},
       {u8"settings/shtdbmgr/S8.SHT"}},
      {"LVNETAD2", "calculation", {"sheet=TRVIN:6"}, false, {kDone}, {u8"settings/shtdbmgr/S6.SHT"}},
      {"HGTCHECK", "calculation", two, false, {kDone}, {}},
      {"DBCALSMP", "calculation", two, false, {u8"recv 1: 1 byte: 00 (0)"}, {}},
      {"TRVCLOS2", "calculation", two, false, {kDone}, {}},
      // On the sample survey's network sheet these answer 1 (with no
      // set-up message): their result for it.
      {"TRVCLOS1", "calculation", two, false, {u8"result 1: a failure"}, {}},
      {"CRDCHECK", "calculation", two, false, {u8"result 1: a failure"}, {}},
      {"SAMPLCAL", "calculation", two, false, {u8"recv 1: 1 byte: 09 (9)"}, {}},  // its second sheet's number
      // Entity 1 of an empty drawing is no parcel.
      {"PCLRDR2", "child", {"entity=1", "sheet=TRVIN:9"}, false, {u8"result 2: the face has fewer than two readable boundary points"}, {}},
      {"DBSQUEEZ",
       "child",
       {std::string("source=") + kDrawing, "target=B:\\DATA\\CENSUSC.DRW"},
       false,
       {u8"result 0: the target was written"},
       {u8"drives/B/DATA/CENSUSC.DRW"},
       {"--drawing", kDrawing}},
      {"XSSHTDRW", "child", {"width=100", "height=50"}, false, {u8"recv 2: 1 byte"}, {}},
  };
}

// The commands on the drawing the host has open: each shows its first
// screen, then the script runs out (the cancel key).
std::vector<Row> command_rows() {
  return {
      {"ATTRCHNG", "command", {}, true, {u8"DSP_TITLE #1 \"属性変更\""}, {}},
      {"CUTTER", "command", {}, true, {u8"DSP_TITLE #1 \"切断\""}, {}},
      {"DRWEXPRT", "command", {}, true, {u8"DSP_TITLE #1 \"製図データ  書き出し\""}, {}},
      {"DRWOPENR", "command", {}, true, {u8"DSP_TITLE #1 \"開く\""}, {}},
      {"FBDBEDIT", "command", {}, true, {u8"DSP_TITLE #1 \"野帳ＤＢシート\""}, {}},
      {"RADTRV3D", "command", {}, true, {u8"DSP_TITLE #1 \"三次元放射自動作成\""}, {}},
      {"SIMAXCHG", "command", {}, true, {u8"DSP_TITLE #1 \"SIMA共通ﾌｫｰﾏｯﾄ読み込み\""}, {}},
      {"STDCHECK", "command", {}, true, {u8"DSP_TITLE #1 \"製図基準図面編集\""}, {}},
      {"SVTXEDIT", "command", {}, true, {u8"DSP_TITLE #1 \"測量文字編集\""},
       {u8"drives/B/FLSVC/K2/SVTXEDIT.INF"}},  // its learned settings, kept even when cancelled
      {"TIERRENO", "command", {}, true, {u8"DSP_TITLE #1 \"層番号変更\""}, {}},
      {"TIERTOOL", "command", {}, true, {u8"DSP_TITLE #1 \"層編集\""}, {}},
      {"cabinet/TIERTOOL", "command", {}, true, {u8"DSP_TITLE #1 \"層編集\""}, {}},
      {"SAMPLCMD", "command", {}, false, {u8"end notices: 2"}, {}},
      // The road programs read the road system condition first; the area
      // table its registered types.
      {"XSLEVINP", "command", {}, true, {u8"CON_OPEN"}, {}},
      {"BMELVNOT", "command", {}, true, {u8"CON_OPEN"}, {}},
      {"EARTHVOL", "command", {}, true, {u8"CON_OPEN"}, {}},
      {"AREATABL", "command", {}, true, {u8"CON_OPEN"}, {}, {},
       u8"type 1\ntype 1\nsnapshot type\n"},  // list 1 of table type 1
      {"XSLEVCNV", "child", {"mode=1"}, true, {u8"recv 1: 1 byte"}, {}},
      {"XSOBSSHT", "child", {}, true, {u8"recv 1: 1 byte"}, {}},
  };
}

// The helpers and the stand-ins of outside programs that other programs
// start, with the fields of their records, and the tests' own task
// programs (in the build's program folder too).
std::vector<Row> other_rows() {
  std::vector<Row> rows;
  for (const char* p : {"ANGCALC1", "RADCALC1", "RADENTWR", "TRVCALC1", "TRVENTWR"})
    rows.push_back({p, "stand-in", {"sheet=TRVIN:5"}, false, {kDone}, {u8"run/calctasks.log"}});
  for (const char* p : {"FBOOKHST", "TRIALHST", "XYPTHOST"}) rows.push_back({p, "stand-in", {}, false, {kDone}, {}});
  std::vector<Row> more = {
      {"HWYSIMCV", "stand-in", {"file=B:\\DATA\\A.SIM"}, false, {kDone}, {u8"run/HWYSIMCV.LOG"}},
      {"EVOLCALC", "stand-in", {"distance=20"}, false, {u8"result 1: the station has no existing-ground cross section"},
       {u8"run/EVOLCALC.LOG"}},
      {"XSCALC01", "stand-in", {"flag=1"}, false, {u8"recv 1: 1 byte"}, {u8"run/xstasks.log"}},
      {"XSDRAW01", "stand-in", {"distance=20"}, false, {u8"recv 4: 2 bytes"}, {u8"run/xstasks.log"}},
      {"SYMBPICK", "stand-in", {}, false, {u8"recv 3: 1 byte"}, {u8"run/xstasks.log"}},
      {"TBLMAINT", "stand-in", {"kind=1"}, false, {u8"recv 1: 41 bytes"}, {}},
      {"LOTSHIFT", "stand-in", {}, false, {u8"recv 1: 28 bytes"}, {u8"run/LOTSHIFT.LOG"}},
      {"OPTPICK", "stand-in", {"mode=1", "first=2", "second=3"}, false, {u8"task ended with code 0"},
       {u8"drives/C/TEMP/OPTPICK.LOG"}},
      // The console samples: their first window.
      {"CODESAMP", "sample", {"request=CKU 1"}, false, {u8"DSP_TITLE #1 \"地区リスト\"", u8"recv 1: 24 bytes"}, {}},
      {"CONSAMPL", "sample", {}, false, {u8"DSP_TITLE #1 \"コンソール見本\""}, {}},
      {"INPSAMPL", "sample", {}, false, {u8"DSP_TITLE_AND_BUTTON #1 \"測点入力\""}, {}},
      {"PNTSAMPL", "sample", {}, false, {u8"DSP_TITLE #1 \"点と距離\""}, {}},
      // The conditions window of page 0, left at once by the script's end.
      {"CNDWORK", "helper", {"page=1"}, false, {u8"DSP_TITLE #1 \"共通\"", u8"result 1: left with key 7 or 8"}, {}},
      {"SECLNDRW", "helper", {}, true, {u8"task ended with code 0"}, {}},
      {"SAMPLCA1", "fixture", {"sheet=TRVIN:5"}, false, {u8"recv 1: 1 byte"}, {}},
      {"SAMPLPCL", "fixture", {"entity=1", "sheet=TRVIN:9"}, false, {u8"recv 1: 1 byte"}, {}},
      {"SAMPLTHR", "fixture", {}, false, {u8"task ended with code 70"}, {}},  // its error taken at the task's end
      {"DBCALGRP", "fixture", {}, true, {u8"3 elements"}, {}},
      {"DRAWOUT", "fixture", {}, true, {u8"12 elements"}, {}},
      {"DZWTASK", "fixture", {}, true, {u8"3 elements"}, {}},
      {"ENTTASK", "fixture", {}, true, {u8"entity 1 figure 1"}, {}},
      {"NMRECTSK", "fixture", {}, true, {u8"DSP_TITLE #1 \"同一名称選択\""}, {}},
      {"SEIKASMP", "fixture", {}, true, {u8"10 elements"}, {}},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

std::vector<Row> all_rows() {
  std::vector<Row> all;
  for (auto rows : {list_rows(), calculation_rows(), command_rows(), other_rows()})
    all.insert(all.end(), rows.begin(), rows.end());
  return all;
}

// What a run must never say: the set-up errors of the programs and the
// host's own complaints.
const char8_t* const kSetUpErrors[] = {
    u8"設定されていません", u8"登録されていません", u8"フォルダがありません", u8"作成できません",
    u8"書き込めません",     u8"qorhost:",           u8"ended by the host",
};

// A file below `root` named as the workspace names it: each part of the
// name matched without regard to case. Empty when there is none.
fs::path find_file(const fs::path& root, const fs::path& name) {
  fs::path at = root;
  auto lower = [](std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return t;
  };
  for (const fs::path& part : name) {
    std::error_code ec;
    fs::path found;
    for (const auto& e : fs::directory_iterator(at, ec))
      if (lower(e.path().filename().string()) == lower(part.string())) found = e.path();
    if (found.empty()) return {};
    at = found;
  }
  return at;
}

class Census : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped workspace whole, sample survey included, made once.
    auto r = ws_.init(ws_.shipped());
    ASSERT_EQ(r.code, 0) << r.out;
  }

  struct Started {
    const Row* row;
    fs::path dir;
    pid_t pid = -1;
  };

  // Starts the row's task on its own copy of the workspace.
  Started start(const Row& row) {
    Started s{&row, ws_.dir() / row.program};
    fs::create_directories(s.dir / "ws");
    fs::copy(ws_.root(), s.dir / "ws", fs::copy_options::recursive);
    qortest::write_file(s.dir / "script.txt", reinterpret_cast<const char*>(row.script));
    const std::string qorhost = ws_.bin() + "/qorhost";
    const std::string root = (s.dir / "ws").string();
    if (!row.before.empty()) {
      std::vector<std::string> argv{qorhost, "--workspace", root};
      argv.insert(argv.end(), row.before.begin(), row.before.end());
      const pid_t p = qor::proc::spawn(argv, {});
      if (qor::proc::wait(p, 10000) != 0) qor::proc::terminate(p);
    }
    std::vector<std::string> argv{qorhost, "--workspace", root};
    if (row.lend) argv.insert(argv.end(), {"--drawing", kDrawing});
    if (!folder_of(row).empty()) argv.insert(argv.end(), {"--bin", ws_.bin() + "/" + folder_of(row)});
    argv.insert(argv.end(), {"run", name_of(row)});
    argv.insert(argv.end(), row.args.begin(), row.args.end());
    argv.insert(argv.end(), {"--timeout", "10000"});
    const int fd = ::open((s.dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    qor::proc::SpawnOptions opt;
    opt.stdout_fd = fd;
    opt.stderr_fd = fd;
    opt.env = {{"QOR_CONSOLE_SCRIPT", (s.dir / "script.txt").string()},
               {"QOR_CONSOLE_RECORD", (s.dir / "record.txt").string()},
               {"LC_ALL", "C.UTF-8"}};
    s.pid = qor::proc::spawn(argv, opt);
    ::close(fd);
    return s;
  }

  // The rows started side by side, a few at a time, and each checked.
  void census(const std::vector<Row>& rows) {
    std::vector<Started> running;
    auto finish = [&](Started& s) {
      const Row& row = *s.row;
      SCOPED_TRACE(row.program);
      const int code = qor::proc::wait(s.pid, 14000);
      if (code < 0) qor::proc::terminate(s.pid);
      const std::string out = qortest::read_file(s.dir / "out.txt");
      const std::string record = fs::exists(s.dir / "record.txt") ? qortest::read_file(s.dir / "record.txt") : "";
      EXPECT_GE(code, 0) << "hangs\n" << out;
      for (const char8_t* e8 : kSetUpErrors) {
        const std::string e = reinterpret_cast<const char*>(e8);
        EXPECT_EQ(out.find(e), std::string::npos) << e << "\n" << out;
        EXPECT_EQ(record.find(e), std::string::npos) << e << "\n" << record.substr(0, 2000);
      }
      for (const char8_t* r8 : row.reach) {
        const std::string r = reinterpret_cast<const char*>(r8);
        EXPECT_TRUE(out.find(r) != std::string::npos || record.find(r) != std::string::npos)
            << "never reached: " << r << "\n" << out << record.substr(0, 2000);
      }
      for (const char8_t* f : row.files) {
        const fs::path made = find_file(s.dir / "ws", fs::path(f));
        const fs::path shipped = find_file(ws_.root(), fs::path(f));
        EXPECT_FALSE(made.empty()) << "not written: " << fs::path(f);
        if (!made.empty() && !shipped.empty()) {
          EXPECT_NE(qortest::read_file(made), qortest::read_file(shipped)) << "not written: " << made;
        }
      }
      fs::remove_all(s.dir);
    };
    for (const Row& row : rows) {
      running.push_back(start(row));
      if (running.size() == 8) {
        for (Started& s : running) finish(s);
        running.clear();
      }
    }
    for (Started& s : running) finish(s);
  }

  qortest::HostWorkspace ws_;
};

// Every executable of the build's program folder and its subfolders that
// carries the task start-up is a task program, and has its row; every row
// names an executable of the build (a helper may start without the
// start-up skeleton).
TEST(CensusTable, EveryTaskProgramOfTheBuildHasARow) {
  const std::string bin = qortest::HostWorkspace().bin();
  ASSERT_FALSE(bin.empty());
  std::set<std::string> rows, tasks;
  for (const Row& r : all_rows()) EXPECT_TRUE(rows.insert(r.program).second) << r.program << " twice";
  for (const auto& e : fs::recursive_directory_iterator(bin)) {
    if (!e.is_regular_file() || ::access(e.path().c_str(), X_OK) != 0) continue;
    if (e.path().filename().string().find(".so") != std::string::npos) continue;
    if (qortest::read_file(e.path()).find(std::string("TASKHEAD\0", 9)) != std::string::npos)
      tasks.insert(fs::relative(e.path(), bin).string());
  }
  for (const std::string& t : tasks) EXPECT_TRUE(rows.count(t)) << t << ": a task program without a row";
  for (const std::string& r : rows)
    EXPECT_TRUE(tasks.count(r) || ::access((fs::path(bin) / r).c_str(), X_OK) == 0) << r << ": a row of no program";
}

TEST_F(Census, ListTasks) { census(list_rows()); }
TEST_F(Census, CalculationTasks) { census(calculation_rows()); }
TEST_F(Census, CommandTasks) { census(command_rows()); }
TEST_F(Census, OtherTasks) { census(other_rows()); }

}  // namespace
