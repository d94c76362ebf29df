// The census of build/bin: every executable has its row in executables.tsv
// and answers --help and -h in an empty folder, with no display and no
// workspace: exit 0 at once, a usage in the terminal's encoding on standard
// output, nothing on standard error, nothing written in the folder it
// stands in or in its home folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

struct Row {
  std::string path, kind, start, reach;
};

std::vector<Row> table() {
  std::vector<Row> rows;
  std::ifstream in(std::string(CENSUS_TABLE));
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream s(line);
    for (std::string c; std::getline(s, c, '\t');) f.push_back(c);
    EXPECT_EQ(f.size(), 4u) << line;
    f.resize(4);
    rows.push_back({f[0], f[1], f[2], f[3]});
  }
  return rows;
}

fs::path bin() {
  const char* b = std::getenv("QOR_BIN");
  return b ? fs::path(b) : fs::path();
}

// The executables below build/bin (shared libraries of its subfolders are
// not).
std::set<std::string> executables() {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(bin())) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string();
    if (name.find(".so") != std::string::npos) continue;
    if (::access(e.path().c_str(), X_OK) != 0) continue;
    out.insert(fs::relative(e.path(), bin()).string());
  }
  return out;
}

bool valid_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

TEST(Census, EveryExecutableHasItsRowAndEveryRowItsExecutable) {
  ASSERT_FALSE(bin().empty()) << "QOR_BIN is not set";
  std::set<std::string> rows;
  const std::set<std::string> kinds = {"task", "server", "tool", "qt", "host", "test"};
  for (const Row& r : table()) {
    EXPECT_TRUE(rows.insert(r.path).second) << "two rows for " << r.path;
    EXPECT_TRUE(kinds.count(r.kind)) << r.path << ": kind " << r.kind;
    EXPECT_FALSE(r.start.empty() || r.reach.empty()) << r.path;
    if (r.kind == "task") {
      EXPECT_EQ(r.start.rfind("qorhost --workspace W run ", 0), 0u) << r.path;
    }
  }
  const std::set<std::string> found = executables();
  for (const std::string& e : found) EXPECT_TRUE(rows.count(e)) << e << " has no row in executables.tsv";
  for (const std::string& r : rows) EXPECT_TRUE(found.count(r)) << r << " of executables.tsv is not in build/bin";
}

// The README's table of programs ("## The programs"): a row for every
// executable of build/bin and none for a program that is not there, each
// row with its five cells filled and a link to notes that exist.
TEST(Census, TheReadmeTableHasARowForEveryExecutable) {
  const fs::path readme = fs::path(CENSUS_README);
  std::ifstream in(readme);
  ASSERT_TRUE(in) << readme;
  std::set<std::string> rows;
  bool in_table = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_table = line == "## The programs";
    if (!in_table || line.rfind("| `", 0) != 0) continue;
    const size_t end = line.find('`', 3);
    ASSERT_NE(end, std::string::npos) << line;
    const std::string name = line.substr(3, end - 3);
    EXPECT_TRUE(rows.insert(name).second) << "two rows for " << name;
    // The cells, a "\|" inside one not counted as a border.
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
        cell += "\\|";
        ++i;
      } else if (line[i] == '|') {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell += line[i];
      }
    }
    ASSERT_EQ(cells.size(), 5u) << line;
    for (const auto& c : cells) EXPECT_NE(c.find_first_not_of(' '), std::string::npos) << name << ": an empty cell";
    const size_t link = cells[4].find("(docs/");
    ASSERT_NE(link, std::string::npos) << line;
    const std::string doc = cells[4].substr(link + 1, cells[4].find(')', link) - link - 1);
    EXPECT_TRUE(fs::exists(readme.parent_path() / doc)) << name << ": " << doc;
  }
  const std::set<std::string> found = executables();
  for (const std::string& e : found) EXPECT_TRUE(rows.count(e)) << e << " has no row in README.md";
  for (const std::string& r : rows) EXPECT_TRUE(found.count(r)) << r << " of README.md is not in build/bin";
}

// One start of `path [flag]` in folders of its own.
struct Start {
  Row row;
  std::string flag;  // empty: none
  std::string workspace;  // QOR_WORKSPACE (empty: none)
  std::unique_ptr<qortest::TempDir> dir;
  fs::path here, home, out, err;
  pid_t pid = -1;
  int code = -1;
};

void begin(Start& s) {
  s.dir = std::make_unique<qortest::TempDir>();
  s.here = s.dir->path() / "here";
  s.home = s.dir->path() / "home";
  fs::create_directories(s.here);
  fs::create_directories(s.home);
  s.out = s.dir->path() / "out";
  s.err = s.dir->path() / "err";
  qor::proc::SpawnOptions o;
  o.cwd = s.here.string();
  o.env = {{"LC_ALL", "C.UTF-8"}, {"DISPLAY", ""},       {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""},
           {"QOR_WORKSPACE", s.workspace}, {"HOME", s.home.string()}, {"XDG_RUNTIME_DIR", s.home.string()}};
  o.stdin_fd = ::open("/dev/null", O_RDONLY);
  o.stdout_fd = ::open(s.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  o.stderr_fd = ::open(s.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv{(bin() / s.row.path).string()};
  if (!s.flag.empty()) argv.push_back(s.flag);
  s.pid = qor::proc::spawn(argv, o);
  ::close(o.stdin_fd);
  ::close(o.stdout_fd);
  ::close(o.stderr_fd);
}

// Twelve at a time: a start that ends makes room for the next. With
// `retry`, a start that has not ended after 2 s is tried once more before
// it counts as a hang (a loaded machine may be slow to load a program);
// without, it is ended there (code -1).
void run_all(std::vector<Start>& starts, bool retry) {
  constexpr size_t kAtOnce = 12;
  std::vector<size_t> running;
  std::vector<int64_t> began(starts.size());
  std::vector<bool> retried(starts.size());
  for (size_t next = 0; next < starts.size() || !running.empty();) {
    while (running.size() < kAtOnce && next < starts.size()) {
      begin(starts[next]);
      began[next] = qor::now_ms();
      running.push_back(next++);
    }
    for (auto it = running.begin(); it != running.end();) {
      Start& s = starts[*it];
      const int code = s.pid > 0 ? qor::proc::wait(s.pid, 0) : -2;
      if (code == -1 && qor::now_ms() - began[*it] < 2000) {
        ++it;
        continue;
      }
      if (code == -1) {
        qor::proc::terminate(s.pid, 200);
        if (retry && !retried[*it]) {
          retried[*it] = true;
          begin(s);
          began[*it] = qor::now_ms();
          ++it;
          continue;
        }
      }
      s.code = code;
      it = running.erase(it);
    }
    qor::sleep_ms(2);
  }
}

// Every executable with `flag`, checked as the head of this file says.
void help_of_every_executable(const char* flag) {
  ASSERT_FALSE(bin().empty()) << "QOR_BIN is not set";
  std::vector<Start> starts;
  for (const Row& r : table()) {
    Start s;
    s.row = r;
    s.flag = flag;
    starts.push_back(std::move(s));
  }
  run_all(starts, true);
  for (Start& s : starts) {
    SCOPED_TRACE(s.row.path + " " + s.flag);
    const std::string name = fs::path(s.row.path).filename().string();
    const std::string out = qortest::read_file(s.out), err = qortest::read_file(s.err);
    EXPECT_NE(s.code, -1) << "still running after 2 s";
    EXPECT_EQ(s.code, 0) << err;
    EXPECT_NE(out.find("usage: "), std::string::npos) << out;
    EXPECT_NE(out.find(name), std::string::npos) << out;
    EXPECT_TRUE(valid_utf8(out)) << out;
    if (s.row.kind == "task") {
      EXPECT_NE(out.find("qorhost --workspace W run " + name), std::string::npos) << out;
    }
    EXPECT_EQ(err, "");
    EXPECT_TRUE(fs::is_empty(s.here)) << "wrote into the current folder: " << fs::directory_iterator(s.here)->path();
    EXPECT_TRUE(fs::is_empty(s.home)) << "wrote into the home folder: " << fs::directory_iterator(s.home)->path();
  }
}

TEST(Census, HelpOfEveryExecutableAtOnceWithItsUsageAndNothingWritten) { help_of_every_executable("--help"); }

TEST(Census, TheShortFormToo) { help_of_every_executable("-h"); }

// Started without arguments and without a workspace (as a person might,
// in the folder they stand in), a program may refuse, wait or fail, but it
// leaves nothing in that folder: its locks and work files belong to a
// workspace. The programs with a window need a display and are left out.
TEST(Census, ABareStartWritesNothingInTheCurrentFolder) {
  ASSERT_FALSE(bin().empty()) << "QOR_BIN is not set";
  std::vector<Start> starts;
  for (const Row& r : table()) {
    if (r.kind == "qt") continue;
    Start s;
    s.row = r;
    starts.push_back(std::move(s));
  }
  run_all(starts, false);
  for (Start& s : starts) {
    SCOPED_TRACE(s.row.path);
    EXPECT_NE(s.code, -2) << "not started";
    EXPECT_TRUE(fs::is_empty(s.here)) << "wrote into the current folder: " << fs::directory_iterator(s.here)->path();
    EXPECT_TRUE(fs::is_empty(s.home)) << "wrote into the home folder: " << fs::directory_iterator(s.home)->path();
  }
}

// Every file and folder below `root` with its size and time of change.
std::map<std::string, std::pair<uintmax_t, int64_t>> tree(const fs::path& root) {
  std::map<std::string, std::pair<uintmax_t, int64_t>> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::error_code ec;
    const uintmax_t size = e.is_regular_file(ec) ? e.file_size(ec) : 0;
    out[fs::relative(e.path(), root).string()] = {size, e.last_write_time(ec).time_since_epoch().count()};
  }
  return out;
}

// A task program started from a shell, without the host or another task
// to start it (no task channel), says what it is and how a person starts
// it, on standard error, and ends at once with a code other than 0; it
// touches neither the workspace it would work in nor the folder it stands
// in.
TEST(Census, ATaskProgramStartedBareSaysHowToStartItAndDoesNothing) {
  ASSERT_FALSE(bin().empty()) << "QOR_BIN is not set";
  qortest::TempDir ws_dir;
  const fs::path ws = ws_dir.path() / "W";
  {
    qor::proc::SpawnOptions o;
    o.stdout_fd = ::open("/dev/null", O_WRONLY);
    const pid_t pid = qor::proc::spawn({(bin() / "qorhost").string(), "--workspace", ws.string(), "--init"}, o);
    ::close(o.stdout_fd);
    ASSERT_EQ(qor::proc::wait(pid, 10000), 0);
  }
  const auto before = tree(ws);
  std::vector<Start> starts;
  for (const Row& r : table()) {
    if (r.kind != "task") continue;
    Start s;
    s.row = r;
    s.workspace = ws.string();
    starts.push_back(std::move(s));
  }
  ASSERT_FALSE(starts.empty());
  run_all(starts, true);
  for (Start& s : starts) {
    SCOPED_TRACE(s.row.path);
    const std::string name = fs::path(s.row.path).filename().string();
    const std::string out = qortest::read_file(s.out), err = qortest::read_file(s.err);
    EXPECT_NE(s.code, -1) << "still running after 2 s";
    EXPECT_GT(s.code, 0) << err;
    EXPECT_EQ(err.rfind(name + ": a task program of the suite", 0), 0u) << err;
    EXPECT_NE(err.find("qorhost --workspace W run " + name), std::string::npos) << err;
    // A program of a subfolder is started with --bin naming its folder.
    const fs::path folder = fs::path(s.row.path).parent_path();
    EXPECT_EQ(err.find(" --bin ") != std::string::npos, !folder.empty()) << err;
    if (!folder.empty()) {
      EXPECT_NE(err.find(" --bin " + fs::canonical(bin() / folder).string() + "\n"), std::string::npos) << err;
    }
    EXPECT_EQ(out, "");
    EXPECT_TRUE(fs::is_empty(s.here)) << "wrote into the current folder: " << fs::directory_iterator(s.here)->path();
    EXPECT_TRUE(fs::is_empty(s.home)) << "wrote into the home folder: " << fs::directory_iterator(s.home)->path();
  }
  const auto after = tree(ws);
  for (const auto& [path, stamp] : after) {
    const auto it = before.find(path);
    EXPECT_TRUE(it != before.end() && it->second == stamp) << "the workspace changed: " << path;
  }
  for (const auto& [path, stamp] : before) EXPECT_TRUE(after.count(path)) << "the workspace lost: " << path;
}

}  // namespace
