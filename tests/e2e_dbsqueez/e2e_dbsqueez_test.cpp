// The compaction task started by the host with one request record: the
// answer's result, the file it makes (or not), and a stop request raised
// while it copies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "dump.h"
#include "qcore/clock.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The 165-byte request as one hex message line.
std::string request(const std::string& source, const std::string& target, uint8_t mode) {
  uint8_t rec[165] = {};
  rec[0] = uint8_t(source.size());
  std::memcpy(rec + 1, source.data(), source.size());
  rec[81] = uint8_t(target.size());
  std::memcpy(rec + 82, target.data(), target.size());
  rec[162] = mode;
  qor::st_i16(rec + 163, 77);  // the parent does not clear the result
  std::string line = "hex";
  char h[4];
  for (uint8_t b : rec) {
    std::snprintf(h, sizeof h, " %02X", b);
    line += h;
  }
  return line + "\n";
}

// The result field of the answer the host printed; -999 without one.
int result_of(const std::string& out) {
  const std::string head = "recv 1: 165 bytes:";
  size_t at = out.find(head);
  if (at == std::string::npos) return -999;
  std::vector<int> bytes;
  const char* p = out.c_str() + at + head.size();
  for (int i = 0; i < 165; ++i) {
    unsigned v = 0;
    int used = 0;
    if (std::sscanf(p, " %2x%n", &v, &used) != 1) return -999;
    bytes.push_back(int(v));
    p += used;
  }
  return int16_t(uint16_t(bytes[163] | (bytes[164] << 8)));
}

std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::vector<Bytes> in_order(const drawfix::Elements& e) {
  std::vector<Bytes> out;
  for (const auto& [n, b] : e) out.push_back(b);
  return out;
}

class DbSqueeze : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = host_.init();
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(host_.open());
  }

  void make(const std::string& path, int16_t size_class, int lines, bool with_deleted) {
    drawfix::Builder b(path, size_class);
    std::vector<int32_t> numbers;
    for (int i = 0; i < lines; ++i) numbers.push_back(b.line(i % 100, i / 100, i % 100 + 1, i / 100));
    b.polyline({{0, 0}, {5, 5}, {9, 0}});
    b.text(1, 1, "測点ＡＢ");
    if (with_deleted)
      for (size_t i = 0; i < numbers.size(); i += 3) db_iddel(&b.cb(), numbers[i]);
    b.close();
    uint8_t db[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(db, path.c_str()), 0);
    uint8_t block[72] = {};
    qor::st_f64(block + 16, 1.0);
    qor::st_f64(block + 24, 1.0);
    DEF_LAYER_EX(db, 1, "L1", 1, 0, 0, block, 1);
    SET_PFRAME(db, 0, 0, 420, 297);
    qor::PStr v("V2");
    DEF_VFIELD(db, 2, v.raw(), block);
    DB_CLOSE(db);
  }

  qortest::Run run(const std::string& req, const qortest::Env& env = {}) {
    return host_.host({"run", "DBSQUEEZ", "--send", host_.write("req.msg", req).string(), "--recv", "165"}, env);
  }

  bool exists(const std::string& suite) { return fs::exists(qor::host_path(suite).path); }
  std::string bytes_of(const std::string& suite) { return qortest::read_file(qor::host_path(suite).path); }
  void put(const std::string& suite, const std::string& bytes) {
    fs::create_directories(qor::host_path(suite).path.parent_path());
    qortest::write_file(qor::host_path(suite).path, bytes);
  }
  // The run with its standard error caught as well.
  qortest::Run run_caught(const std::string& req) {
    qortest::RunOptions o;
    o.err = qortest::Err::Capture;
    return qortest::run_program(
        host_.argv({"run", "DBSQUEEZ", "--send", host_.write("req.msg", req).string(), "--recv", "165"}), o);
  }

  qortest::HostWorkspace host_;
};

TEST_F(DbSqueeze, ModeThreeOnASmallDrawingAnswersOneAndMakesNoFile) {
  make("B:\\SRC.DRW", 0, 10, false);
  auto r = run(request("B:\\SRC.DRW", "B:\\WORK.DRW", 3));
  ASSERT_EQ(r.code, 4) << r.out;  // the host: the task answered a failure
  EXPECT_EQ(result_of(r.out), 1) << r.out;
  EXPECT_FALSE(exists("B:\\WORK.DRW"));
  // The task ends without the command-end notice.
  EXPECT_EQ(r.out.find("end notices: 1"), std::string::npos) << r.out;
}

// A source that is no drawing at all (foreign bytes, a drawing cut off in
// its head or its page map) is refused with a line naming it before
// anything is made; the source stays byte for byte.
TEST_F(DbSqueeze, ASourceThatIsNoDrawingIsRefusedBeforeAnythingIsMade) {
  make("B:\\SRC.DRW", 0, 300, false);
  const std::string drawing = bytes_of("B:\\SRC.DRW");
  std::string random(20480, '\0');
  uint32_t x = 12345;
  for (char& c : random) c = char((x = x * 1103515245u + 12345u) >> 24);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"random bytes", random},
      {"the first half of a drawing", drawing.substr(0, drawing.size() / 2)},
      {"the head page alone", drawing.substr(0, 2048)},
      {"a short file", "not a drawing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("B:\\IN\\BAD.DRW", c.bytes);
    for (uint8_t mode : {uint8_t(0), uint8_t(2), uint8_t(4)}) {
      auto r = run_caught(request("B:\\IN\\BAD.DRW", "B:\\OUT\\N.DRW", mode));
      EXPECT_EQ(r.code, 4) << r.out << r.err;
      EXPECT_EQ(result_of(r.out), 1) << r.out;
      EXPECT_NE(r.err.find(utf8(u8"DBSQUEEZ: 図面 B:\\IN\\BAD.DRW は図面ファイルではありません。")), std::string::npos)
          << r.err;
      EXPECT_FALSE(exists("B:\\OUT\\N.DRW"));
      EXPECT_FALSE(exists("B:\\OUT"));
      EXPECT_EQ(bytes_of("B:\\IN\\BAD.DRW"), c.bytes);
    }
  }
  auto r = run_caught(request("B:\\IN\\NONE.DRW", "B:\\OUT\\N.DRW", 0));
  EXPECT_EQ(result_of(r.out), 1) << r.out;
  EXPECT_NE(r.err.find(utf8(u8"図面 B:\\IN\\NONE.DRW がありません。")), std::string::npos) << r.err;
  EXPECT_FALSE(exists("B:\\IN\\NONE.DRW"));
  EXPECT_FALSE(exists("B:\\OUT\\N.DRW"));
}

// A target that is the source, by its name, in another case, or through a
// link, is refused: the source stays as it was.
TEST_F(DbSqueeze, ATargetThatIsTheSourceIsRefused) {
  make("B:\\SRC.DRW", 0, 30, true);
  const std::string before = bytes_of("B:\\SRC.DRW");
  fs::create_hard_link(qor::host_path("B:\\SRC.DRW").path, qor::host_path("B:\\").path / "HARD.DRW");
  fs::create_symlink(qor::host_path("B:\\SRC.DRW").path, qor::host_path("B:\\").path / "SOFT.DRW");
  for (const char* target : {"B:\\SRC.DRW", "b:\\src.drw", "B:\\.\\Src.Drw", "B:\\HARD.DRW", "B:\\SOFT.DRW"}) {
    SCOPED_TRACE(target);
    for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
      auto r = run_caught(request("B:\\SRC.DRW", target, mode));
      EXPECT_EQ(r.code, 4) << r.out << r.err;
      EXPECT_EQ(result_of(r.out), 1) << r.out;
      EXPECT_NE(r.err.find(utf8(u8"は元の図面 B:\\SRC.DRW と同じファイルです。")), std::string::npos) << r.err;
      EXPECT_EQ(bytes_of("B:\\SRC.DRW"), before);
    }
  }
}

// The source is only read: a compaction in every mode (and one stopped by
// the user, below) leaves its file byte for byte.
TEST_F(DbSqueeze, TheSourceIsNeverWrittenBack) {
  make("B:\\SRC.DRW", 1, 300, true);
  const std::string before = bytes_of("B:\\SRC.DRW");
  for (uint8_t mode : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(4)}) {
    SCOPED_TRACE(int(mode));
    fs::remove(qor::host_path("B:\\WORK.DRW").path);
    auto r = run(request("B:\\SRC.DRW", "B:\\WORK.DRW", mode));
    EXPECT_EQ(result_of(r.out), mode == 1 ? 1 : 0) << r.out;
    EXPECT_EQ(bytes_of("B:\\SRC.DRW"), before);
  }
}

// A drawing of every composite kind, with deleted and damaged elements,
// compacts to its live elements, renumbered and with kept numbers.
TEST_F(DbSqueeze, CompactsToTheLiveElements) {
  std::vector<int32_t> live;
  {
    drawfix::Builder b("B:\\SRC.DRW", 1);
    live = dbsqtest::composite_fixture(b);
  }
  uint8_t db[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(db, "B:\\SRC.DRW"), 0);
  uint8_t block[72] = {};
  qor::st_f64(block + 16, 1.0);
  qor::st_f64(block + 24, 1.0);
  DEF_LAYER_EX(db, 1, "L1", 1, 0, 0, block, 1);
  DB_CLOSE(db);
  auto before = drawfix::read_elements("B:\\SRC.DRW");
  const std::string file = bytes_of("B:\\SRC.DRW");
  std::sort(live.begin(), live.end());
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(mode));
    fs::remove(qor::host_path("B:\\WORK.DRW").path);
    auto r = run(request("B:\\SRC.DRW", "B:\\WORK.DRW", mode));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(result_of(r.out), 0) << r.out;
    auto after = drawfix::read_elements("B:\\WORK.DRW");
    EXPECT_EQ(dbsqtest::canon_all(after), dbsqtest::canon_all(before, live));
    std::vector<int32_t> numbers;
    for (auto& [n, b] : after) numbers.push_back(n);
    EXPECT_EQ(bytes_of("B:\\SRC.DRW"), file);  // damaged records and all, only read
    if (mode == 2)
      EXPECT_EQ(numbers, live);
    else
      EXPECT_EQ(numbers.back(), int32_t(live.size()));
  }
}

TEST_F(DbSqueeze, ModeZeroCompactsWithOneViewField) {
  make("B:\\SRC.DRW", 1, 300, true);
  auto before = drawfix::read_elements("B:\\SRC.DRW");
  auto r = run(request("B:\\SRC.DRW", "B:\\WORK.DRW", 0));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(result_of(r.out), 0) << r.out;
  EXPECT_EQ(GET_DB_SIZE_FNM("B:\\WORK.DRW"), 8000);
  auto after = drawfix::read_elements("B:\\WORK.DRW");
  EXPECT_EQ(in_order(after), in_order(before));
  EXPECT_EQ(after.rbegin()->first, int32_t(after.size()));
  uint8_t t[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(t, "B:\\WORK.DRW"), 0);
  std::vector<int16_t> fields;
  for (int16_t i = 1; i <= 4; ++i) {
    DBCAL_VFIELD rec{};
    REP_VFIELD(t, i, &rec);
    if (rec.number > 0) fields.push_back(rec.number);
  }
  DB_CLOSE(t);
  EXPECT_EQ(fields, std::vector<int16_t>{1});
}

// The host raises the stop request while the task copies; the console
// answers the question with 1.
TEST_F(DbSqueeze, StopRequestDuringTheCopyAnswersOne) {
  make("B:\\SRC.DRW", 2, 60000, false);
  const std::string source = bytes_of("B:\\SRC.DRW");
  fs::path script = host_.write("stop.script", "type 1\n");
  fs::path out = host_.dir() / "stop.txt";
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  opt.env = {{"QOR_CONSOLE_SCRIPT", script.string()}};
  auto argv = host_.argv({"run", "DBSQUEEZ", "--send",
                          host_.write("req.msg", request("B:\\SRC.DRW", "B:\\WORK.DRW", 2)).string(), "--recv",
                          "165", "--timeout", "60000"});
  pid_t pid = qor::proc::spawn(argv, opt);
  ::close(fd);
  ASSERT_GT(pid, 0);
  int code = -1;
  for (int i = 0; i < 30000; ++i) {
    // The host session's only task is the compaction task.
    qortest::InSession in(qortest::running_host_session());
    for (const auto& t : nubex::tasks()) nubex::set_task_flags(t.task_no, 8, 0);
    code = qor::proc::wait(pid, 2);
    if (code >= 0) break;
  }
  if (code < 0) qor::proc::terminate(pid);
  std::string text = qortest::read_file(out);
  ASSERT_EQ(code, 4) << text;  // the host: the task answered a failure
  EXPECT_EQ(result_of(text), 1) << text;
  EXPECT_LT(drawfix::read_elements("B:\\WORK.DRW").size(), 60002u);
  EXPECT_EQ(bytes_of("B:\\SRC.DRW"), source);
}

// Compactions killed at moments of their copy (the task and its host)
// leave no target, or one that is whole when the copy had ended: it is made
// under a temporary name, which a later run removes.
TEST_F(DbSqueeze, AKilledCompactionLeavesNoTarget) {
  make("B:\\SRC.DRW", 2, 20000, false);
  const size_t whole = drawfix::read_elements("B:\\SRC.DRW").size();
  int killed = 0;
  const fs::path req = host_.write("req.msg", request("B:\\SRC.DRW", "B:\\WORK.DRW", 2));
  for (int delay : {0, 20, 40, 60, 90, 150}) {
    SCOPED_TRACE(delay);
    qor::proc::SpawnOptions opt;
    opt.stdout_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t host = qor::proc::spawn(
        host_.argv({"run", "DBSQUEEZ", "--send", req.string(), "--recv", "165", "--timeout", "60000"}), opt);
    ::close(opt.stdout_fd);
    ASSERT_GT(host, 0);
    // The session's only running task is the compaction task. A task of an
    // earlier round may linger unreaped (its host was killed), and kill(pid,
    // 0) still reaches such a zombie: only a running owner counts.
    pid_t task = 0;
    for (int i = 0; i < 1000 && task == 0; ++i) {
      qortest::InSession in(qortest::running_host_session());
      for (const auto& t : nubex::tasks())
        if (qor::running_owner(t.pid).start != 0) task = t.pid;
      if (task == 0) qor::sleep_ms(5);
    }
    ASSERT_GT(task, 0);
    qor::sleep_ms(delay);
    ::kill(task, SIGKILL);
    ::kill(host, SIGKILL);
    qor::proc::wait(host, 5000);
    for (int i = 0; i < 200 && qor::running_owner(task).start != 0; ++i) qor::sleep_ms(5);
    if (!exists("B:\\WORK.DRW")) {
      ++killed;
      continue;
    }
    EXPECT_EQ(drawfix::read_elements("B:\\WORK.DRW").size(), whole);
    fs::remove(qor::host_path("B:\\WORK.DRW").path);
  }
  EXPECT_GT(killed, 0);
  auto r = host_.host({});
  ASSERT_EQ(r.code, 0) << r.out;
  for (auto& e : fs::directory_iterator(qor::host_path("B:\\").path))
    EXPECT_EQ(e.path().filename().string().find("~SQ"), std::string::npos) << e.path();
}

}  // namespace
