// The host starts tasks by name, exchanges the starter's messages, and
// leaves no process behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "qcore/paths.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own fixture object, and so its own host_; a test calls init() before anything
// that needs the workspace's files.
class Host : public ::testing::Test {
 protected:
  qortest::Run host(std::vector<std::string> args) { return host_.host(args); }
  // Every call writes under the same name, send.msg, so build the text right where the host is
  // started.
  fs::path messages(const std::string& text) { return host_.write("send.msg", text); }
  // ASSERT_EQ returns from this helper only: after a failed start the failure is recorded, but the
  // calling test still runs on.
  void init() {
    auto r = host_.init();
    ASSERT_EQ(r.code, 0) << r.out;
  }

  qortest::HostWorkspace host_;
  // Initialised from host_, so it must stay declared after it.
  fs::path ws_ = host_.root();
};

TEST_F(Host, InitMakesTheDefaultWorkspaceWithTheProgramFolder) {
  init();
  EXPECT_TRUE(fs::exists(ws_ / "settings" / "registry.ini"));
  EXPECT_TRUE(fs::exists(ws_ / "drives" / "B" / "DATA" / "README.TXT"));
  // Opened in the test process itself, because the nubex calls below run here and not in a host.
  ASSERT_TRUE(qor::Workspace::open(ws_, false));
  EXPECT_FALSE(nubex::program_path("A:NUBTASK.EXE").empty());
  // The session mutex the rubber band opens is made at session start: of a
  // host's own session (gone with it), and the workspace's by `serve`.
  EXPECT_EQ(nubex::open_session_mutex("SEM32_DLLCHK"), nullptr);
  ASSERT_TRUE(host_.serve({"Nubex"}));
  EXPECT_NE(nubex::open_session_mutex("SEM32_DLLCHK"), nullptr);
  qor::Workspace::close();
}

TEST_F(Host, RunsATaskByNameAndPrintsItsAnswer) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send",
                 messages("text8 SUM\nu8 7\n# a comment\ni32 1000\n").string(), "--recv", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  // The answer fits the low byte of the sum of all bytes sent: SUM padded with five spaces gives
  // 405, then 7, then 1000 as E8 03 gives 235; 647 - 512 = 135, hex 87. The # line adds nothing.
  EXPECT_NE(r.out.find("recv 1: 1 byte: 87 (135)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
}

TEST_F(Host, TaskTypeGoesToTheTask) {
  init();
  // The lower-case name must find the same program.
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
  // The broken exchange decides the host's code: 1 here, although the task itself ended with 3.
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("recv 1: status 1 (the task has ended)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 3"), std::string::npos) << r.out;
  // Fails a host that sits waiting for the answer of a dead task.
  EXPECT_LT(r.ms, 5000);
}

TEST_F(Host, ProcessesLeftByATaskAreEndedWithTheHost) {
  init();
  auto r = host({"run", "A:NUBTASK.EXE", "--send", messages("text8 ORPHAN\n").string(), "--recv", "1"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;
  std::string pid_text = qortest::read_file(ws_ / "run" / "NUBSRV.ECHOSRV.pid");
  // Stops here on a missing pid, since std::stoi throws on empty text.
  ASSERT_FALSE(pid_text.empty());
  pid_t pid = std::stoi(pid_text);
  // Signal 0 delivers nothing and only tests whether the pid can be signalled.
  EXPECT_NE(::kill(pid, 0), 0) << "server " << pid << " outlived the host";
  ASSERT_TRUE(qor::Workspace::open(ws_, false));
  EXPECT_FALSE(nubex::server_running("ECHOSRV"));
  qor::Workspace::close();
}

TEST_F(Host, HandsACommandToATaskThroughItsCommandArea) {
  init();
  // In "2:1" the kind comes first and the flag second, as the output line checked below shows.
  auto r = host({"run", "A:NUBTASK.EXE", "--type", "1", "--send", messages("text8 COMMAND\n").string(),
                 "--recv", "1", "--command", "2:1"});
  // The test task ends with the code it counted (12), which the host takes
  // for a failure (4).
  EXPECT_EQ(r.code, 4) << r.out;
  EXPECT_NE(r.out.find("command 1: kind 2 flag 1 taken"), std::string::npos) << r.out;
  // Flag 1, kind 2, the kind's counter 1 (its system memory is the
  // host's session's, gone with it).
  EXPECT_NE(r.out.find("task ended with code 12"), std::string::npos) << r.out;
}

TEST_F(Host, BadCommandLinesAndMessageFilesAreRefused) {
  init();
  // A missing task name, a bad number and an unknown message word all give 2; a well-formed
  // command whose program does not exist gives 3.
  EXPECT_EQ(host({"run"}).code, 2);
  EXPECT_EQ(host({"run", "A:NUBTASK.EXE", "--send", messages("i16 notanumber\n").string()}).code, 2);
  EXPECT_EQ(host({"run", "A:NUBTASK.EXE", "--send", messages("what 1\n").string()}).code, 2);
  auto r = host({"run", "A:NOSUCH.EXE"});
  EXPECT_EQ(r.code, 3);
}

}  // namespace
