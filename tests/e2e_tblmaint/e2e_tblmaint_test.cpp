// MOT_RDB_JKN against the stand-in TBLMAINT run as a task: the four
// messages, the name of the first record of the kind's table when run
// headless without a script, the empty name for a kind without a table,
// and no endless wait for a program that never answers or ends meanwhile.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "y4appkit/testsupport/host_tasks_internal.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/kind_table.h"
#include "y4appkit/sheet_input.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

class TableReference : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    log_ = host_.dir() / "call.log";
    ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
    ::unsetenv("QOR_CONSOLE_SCRIPT");
    flsvc::set_folder(12, "B:\\ENV");
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    qortest::write_suite_file("B:\\ENV\\KINDNAME.INF", "E_KND,204,画地,3\r\nE_KND,101,測点\r\n"
                                 "E_TBL,3,画地情報,KAKUCHI.DEF\r\n");
    qortest::write_suite_file("B:\\SHEET\\KAKUCHI.DEF", "SELECT->1\r\n画地情報.DBZ,\"Ｎｏ\"\r\n");
    fs::create_directories(qor::host_path("B:\\WORK").path);
    ASSERT_EQ(qortest::make_kind_table({23, 7}), 0);
    ASSERT_TRUE(host_.serve({"ELMSRV", flsvc::kServerName}, {{"QOR_LENT_DRAWING", ""}}));
  }
  void TearDown() override {
    ::unsetenv("QOR_HOST_HOLD");
    ::unsetenv("QOR_CALL_LOG");
    appkit::set_host_answer_wait(30 * 60 * 1000);
  }
  std::string log_until(const std::string& last) { return qortest::file_once_holding(log_, last); }
  std::string choose(int16_t kind, const std::string& shown) {
    uint8_t name[41] = {};
    qor::pstr_set(name, shown, 40);
    MOT_RDB_JKN(nullptr, kind, name);
    return std::string(qor::pstr_view(name));
  }

  qortest::HostWorkspace host_;
  fs::path log_;
};

}  // namespace

TEST_F(TableReference, FirstRecordOfTheKindsTableOrNothing) {
  EXPECT_EQ(choose(204, "    99#X"), "     7#");  // key order: 7 before 23
  EXPECT_NE(log_until("answer").find("TBLMAINT 1 204     99#X\nTBLMAINT answer      7#"),
            std::string::npos)
      << qortest::read_file(log_);
  EXPECT_EQ(choose(101, "    99#X"), "");
}

TEST_F(TableReference, ProgramThatNeverAnswersOrEndsGivesNoName) {
  // The process id the held program logs once it holds.
  auto held_pid = [&] {
    const std::string text = log_until("holding ");
    const size_t at = text.find("holding ");
    return at == std::string::npos ? pid_t(0) : pid_t(std::stol(text.substr(at + 8)));
  };
  ::setenv("QOR_HOST_HOLD", "1", 1);
  appkit::set_host_answer_wait(300);
  EXPECT_EQ(choose(204, "    99#X"), "");
  // That program still holds (on a loaded machine it may only now be
  // getting there): end it, so the log below is the next program's own.
  // It may also have seen its channel close and ended already, and been
  // reaped by its starter's next look at its children: then it is gone.
  const pid_t first = held_pid();
  ASSERT_GT(first, 1);
  const int killed = ::kill(first, SIGKILL);
  ASSERT_TRUE(killed == 0 || errno == ESRCH) << std::strerror(errno);

  // Ended while the caller waits: no name at once.
  fs::remove(log_);
  // Longer than the minute allowed below, so an answer that only came with
  // the wait's end fails; short enough that a failed step never holds the
  // test until its time limit.
  appkit::set_host_answer_wait(90 * 1000);
  auto run = std::async(std::launch::async, [&] { return choose(204, "    99#X"); });
  const pid_t pid = held_pid();
  ASSERT_GT(pid, 1);
  ASSERT_NE(pid, first);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(run.get(), "");
}
