// The host starts tasks by name, exchanges the starter's messages, and
// leaves no process behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

struct HostRun {
  int code;
  std::string out;
  int64_t ms;
};

int64_t now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "";
    src_ = std::getenv("QOR_SOURCE") ? std::getenv("QOR_SOURCE") : "";
    ASSERT_FALSE(bin_.empty());
    ws_ = dir_.path() / "ws";
  }

  HostRun host(std::vector<std::string> args) {
    std::vector<std::string> argv{bin_ + "/qorhost", "--workspace", ws_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    fs::path out = dir_.path() / "out.txt";
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    qor::proc::SpawnOptions opt;
    opt.stdout_fd = fd;
    int64_t t0 = now_ms();
    pid_t pid = qor::proc::spawn(argv, opt);
    ::close(fd);
    int code = qor::proc::wait(pid, 30000);
    if (code < 0) qor::proc::terminate(pid);
    return {code, qortest::read_file(out), now_ms() - t0};
  }

  fs::path messages(const std::string& text) {
    fs::path p = dir_.path() / "send.msg";
    qortest::write_file(p, text);
    return p;
  }

  void init() {
    auto r = host({"--init", "--from", src_ + "/share/workspace", "--bin", bin_});
    ASSERT_EQ(r.code, 0) << r.out;
  }

  qortest::TempDir dir_;
  fs::path ws_;
  std::string bin_, src_;
};

TEST_F(Host, InitMakesTheDefaultWorkspaceWithTheProgramFolder) {
  init();
  EXPECT_TRUE(fs::exists(ws_ / "settings" / "registry.ini"));
  EXPECT_TRUE(fs::exists(ws_ / "drives" / "B" / "DATA" / "README.TXT"));
  ASSERT_TRUE(qor::Workspace::open(ws_, false));
  EXPECT_FALSE(nubex::program_path("A:NUBTASK.EXE").empty());
  qor::Workspace::close();
}

TEST_F(Host, RunsATaskByNameAndPrintsItsAnswer) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send",
                 messages("text8 SUM\nu8 7\n# a comment\ni32 1000\n").string(), "--recv", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 87 (135)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
}

TEST_F(Host, TaskTypeGoesToTheTask) {
  init();
  auto r = host({"run", "a:nubtask.exe", "--type", "1", "--send", messages("text8 TYPE\n").string(),
                 "--recv", "4"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 4 bytes: 01 00 00 00 (1)"), std::string::npos) << r.out;
}

TEST_F(Host, EndNoticeGoesToTheHostsNubexServer) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send", messages("text8 NOTICE\n").string(), "--recv", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;
}

TEST_F(Host, ChildThatDiesMidExchangeIsReportedAndNothingIsLeft) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send", messages("text8 DIE\nhex 01\n").string(), "--recv",
                 "1", "--recv", "1"});
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("recv 1: status 1 (the task has ended)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 3"), std::string::npos) << r.out;
  EXPECT_LT(r.ms, 5000);
}

TEST_F(Host, ProcessesLeftByATaskAreEndedWithTheHost) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send", messages("text8 ORPHAN\n").string(), "--recv", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;
  std::string pid_text = qortest::read_file(ws_ / "run" / "NUBSRV.ECHOSRV.pid");
  ASSERT_FALSE(pid_text.empty());
  pid_t pid = std::stoi(pid_text);
  EXPECT_NE(::kill(pid, 0), 0) << "server " << pid << " outlived the host";
  ASSERT_TRUE(qor::Workspace::open(ws_, false));
  EXPECT_FALSE(nubex::server_running("ECHOSRV"));
  qor::Workspace::close();
}

TEST_F(Host, HandsACommandToATaskThroughItsCommandArea) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--type", "1", "--send", messages("text8 COMMAND\n").string(),
                 "--recv", "1", "--command", "2:1"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("command 1: kind 2 flag 1 taken"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 12"), std::string::npos) << r.out;
  ASSERT_TRUE(qor::Workspace::open(ws_, false));
  int16_t counter = 0;
  SYS_MEM_GET(0xF000, &counter, 2);
  EXPECT_EQ(counter, 1);
  qor::Workspace::close();
}

TEST_F(Host, BadCommandLinesAndMessageFilesAreRefused) {
  init();
  EXPECT_EQ(host({"run"}).code, 2);
  EXPECT_EQ(host({"run", "A:NUBTASK.EXE", "--send", messages("i16 notanumber\n").string()}).code, 2);
  EXPECT_EQ(host({"run", "A:NUBTASK.EXE", "--send", messages("what 1\n").string()}).code, 2);
  auto r = host({"run", "A:NOSUCH.EXE"});
  EXPECT_EQ(r.code, 3);
}

}  // namespace
