// Command template: the end notice and the opening steps.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "framework/framework.h"
#include "qortest/tempdir.h"
#include "recorder.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/nubex.h"

#include "framework/outside.h"

// The two hooks the program supplies to the skeleton. They just log their names, so a test can
// read from the log which ran and in what order.
extern "C" void COMMAND() { fw::call_log("COMMAND"); }
extern "C" void CANCELAF() { fw::call_log("CANCELAF"); }

namespace {

class Command : public ::testing::Test {
 protected:
  void SetUp() override {
    // No server stands behind this recorder: the end notice is sent without waiting for a reply.
    rec_ = fwtest::record_server("Nubex", nullptr);
    log_ = ws_.root() / ".." / "calls.log";
    ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
    ::unsetenv("QOR_LENT_DRAWING");
    // The host's drawing server, in process.
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
  }
  void TearDown() override {
    // DBCB is shared by the whole process. An open drawing is closed and the id set to -1, so the
    // next test starts with none.
    if (qor::ld_i16(DBCB + kDbcbDbId) >= 0) DB_CLOSE(DBCB);
    qor::st_i16(DBCB + kDbcbDbId, -1);
    ::unsetenv("QOR_CALL_LOG");
    ::unsetenv("QOR_LENT_DRAWING");
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::unregister_server("Nubex");
  }
  void lend() {
    qortest::write_file(ws_.drive('B') / "D.DRW", "x");
    ::setenv("QOR_LENT_DRAWING", "B:\\D.DRW", 1);
    // The server takes the drawing to lend when it starts.
    nubex::unregister_server(y4dbcal::kServerName);
    nubex::reset_process_state();
    nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
  }
  std::vector<std::string> calls() {
    std::vector<std::string> v;
    std::istringstream in(qortest::read_file(log_));
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
  qortest::TempWorkspace ws_;
  std::shared_ptr<fwtest::Recording> rec_;
  std::filesystem::path log_;
};

TEST_F(Command, EndNoticeIsTwoBytesHolding40) {
  COMDTERM();
  auto sent = rec_->take();
  ASSERT_EQ(sent.size(), 1u);
  // 40 is 0x28, stored low byte first.
  EXPECT_EQ(sent[0], (nubex::Bytes{0x28, 0x00}));
}

// With no drawing lent the open leaves a negative id, and COMSTEND sends the notice itself. MAIN
// sends its own at the end whatever happened before, so a failed open gives two in all.
TEST_F(Command, FailedOpenSendsTheNoticeAtOnce) {
  COMSTEND();
  EXPECT_LT(qor::ld_i16(DBCB + kDbcbDbId), 0);
  EXPECT_EQ(rec_->take().size(), 1u);
  MAIN();  // the command loop, then the notice again
  EXPECT_EQ(rec_->take().size(), 1u);

  lend();
  COM_START();
  EXPECT_GE(qor::ld_i16(DBCB + kDbcbDbId), 0);
  EXPECT_TRUE(rec_->take().empty());
}

TEST_F(Command, SkeletonOpensEvenAfterAFailedOpen) {
  Vok_START();
  Vok_END();
  // The notice stands between the two opens because COM_START finishes its failure handling before
  // the skeleton is opened. Vok_END adds no line.
  EXPECT_EQ(calls(), (std::vector<std::string>{"DB_OPEN ********", "COMDTERM", "DB_OPEN_SKL"}));
}

TEST_F(Command, SingleRunTaskRunsTheHooksOnceAndReturns) {
  // TASKHEAD refuses to run without a task channel, so one end of a socket pair plays the
  // starter's.
  int sv[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv), 0);
  nubex::set_task_channel(sv[1]);  // as a starter hands it down
  // Types other than 1 take the single-run path. Type 1 is left out because its start-up thread
  // sleeps for ever and TASKHEAD would not return.
  for (int32_t type : {0, 2, -1}) {
    nubex::set_task_type(type);
    // The log is appended to, so it is removed before each round.
    std::filesystem::remove(log_);
    EXPECT_EQ(TASKHEAD(), 0) << type;
    EXPECT_EQ(calls(), (std::vector<std::string>{"COMMAND", "COMDTERM", "CANCELAF"})) << type;
  }
  nubex::set_task_type(0);
  nubex::set_task_channel(-1);
  ::close(sv[0]);
  ::close(sv[1]);
}

// Started without a starter (no task channel) the skeleton runs no hook
// and ends with 2, whatever the task type.
TEST_F(Command, WithoutAStarterNothingRuns) {
  nubex::set_task_channel(-1);
  // Type 1 can be tried here because the refusal comes before the task type is read.
  for (int32_t type : {0, 1}) {
    nubex::set_task_type(type);
    std::filesystem::remove(log_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(TASKHEAD(), 2) << type;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("qorhost --workspace W run "), std::string::npos) << err;
    EXPECT_TRUE(calls().empty()) << type;
  }
  nubex::set_task_type(0);
}

}  // namespace
