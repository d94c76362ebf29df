// Task programs built on the framework, run as tasks of a session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/clock.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using qor::now_ms;
using qor::sleep_ms;

// The newline that ends a text adds no empty last element, so a log ending in one compares
// directly with the list of its entries. An empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

// A 28-byte sheet record with its sheet number, as one message line.
std::string sheet_rec(int32_t sheet) {
  // The line holds 24 zero bytes and then the number in the four bytes st_i32 writes: 24 + 4 = 28,
  // the length the tasks log as "C_RECV 28". Negative numbers pass too; -1 becomes FF FF FF FF.
  std::string s = "hex";
  for (int i = 0; i < 24; ++i) s += " 00";
  uint8_t b[4];
  qor::st_i32(b, sheet);
  char h[8];
  for (uint8_t c : b) {
    std::snprintf(h, sizeof h, " %02X", c);
    s += h;
  }
  return s + "\n";
}

// Each test gets its own host workspace with one drawing file in it. The sample tasks append what
// they do to the file named by QOR_CALL_LOG, and the tests compare that log line by line, so the
// order of calls is part of what is checked.
class Framework : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = host_.dir() / "calls.log";
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    qortest::write_file(qor::Workspace::drive_root('B') / "DRAW" / "LENT.DRW", "drawing");
  }

  // qorhost with the call log and the lent drawing in its environment.
  qortest::Run host(std::vector<std::string> args, bool lent = true) {
    // Both variables are set on every run; without a lent drawing the name is empty rather than
    // left out, so a value in the tester's own environment cannot reach the task.
    return host_.host(args, {{"QOR_CALL_LOG", log_.string()},
                             {"QOR_LENT_DRAWING", lent ? "B:\\DRAW\\LENT.DRW" : ""}});
  }
  // Sends the message lines of `msgs` to the program, waits for one answer and returns what
  // qorhost printed. The answer is found there as "recv 1: ...", the calls of the task through
  // calls().
  qortest::Run run_task(const std::string& program, const std::string& msgs, bool lent = true) {
    fs::path f = host_.write("send.msg", msgs);
    // The log of an earlier run in the same test goes first, so that calls() holds this run alone.
    fs::remove(log_);
    return host({"run", program, "--send", f.string(), "--recv", "1", "--timeout", "10000"}, lent);
  }
  std::vector<std::string> calls() { return lines(qortest::read_file(log_)); }

  qortest::HostWorkspace host_;
  fs::path log_;
};

TEST_F(Framework, CalculationChildLinksWorksAnswersAndUnlinksInOrder) {
  // These values come back in the log: the two records of selection 7 as "selected 2" and the form
  // of sheet 5 as "form 4". The two sheet records sent below carry the numbers 5 and 7.
  oplogsrv::fill_selection(7, {11, 12});
  flsvc::Sheet sh;
  sh.form = 4;
  flsvc::put_sheet(5, sh);
  auto r = run_task("A:SAMPLCAL.EXE", "text8 HGTCHECK\n" + sheet_rec(5) + sheet_rec(7));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 07 (7)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  // The answer goes out before PGM_END and the unlinking, and the libraries are unlinked in the
  // reverse of their link order: OPRC, SDBM, EFADB on the way in, EFADB, SDBM, OPRC on the way
  // out.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "CTSKOPN", "C_RECV 8", "C_RECV 28", "C_RECV 28", "DB_OPEN ********",
                         "DB_OPEN_SKL", "SET_DBCB", "OPRC_LNK", "SET_OCB", "SDBM_LNK", "SET_SDBM",
                         "EFADB_LNK", "SET_EDB", "CAL_AP3 5 7 db_id 9", "WORK selected 2 form 4",
                         "C_SEND 1", "PGM_END", "EFADB_UNLNK", "SDBM_UNLNK", "OPRC_UNLNK",
                         "DEL_OCB"}));
}

TEST_F(Framework, AnswerByteOfTheResult) {
  struct Case {
    int32_t result;
    bool lent;
    const char* answer;
  };
  // The number of the second sheet record serves as the result of the work. One byte goes back,
  // its low one: 513 is 2 * 256 + 1 and answers 1, -1 answers 255. 256 has a low byte of 0, which
  // would read as success, so it answers 255 instead.
  for (auto c : {Case{256, true, "FF (255)"}, Case{-1, true, "FF (255)"}, Case{0, true, "00 (0)"},
                 Case{513, true, "01 (1)"}, Case{3, false, "03 (3)"}}) {
    auto r = run_task("A:SAMPLCAL.EXE", "text8 CAL_AP\n" + sheet_rec(1) + sheet_rec(c.result), c.lent);
    EXPECT_NE(r.out.find(std::string("recv 1: 1 byte: ") + c.answer), std::string::npos)
        << c.result << "\n" << r.out;
    auto log = calls();
    // Without a lent drawing the first open fails; the task must then skip the skeleton but still
    // run its work and answer, as the case with result 3 shows.
    bool skl = std::find(log.begin(), log.end(), "DB_OPEN_SKL") != log.end();
    EXPECT_EQ(skl, c.lent) << "the skeleton is opened only after a good open";
    EXPECT_NE(std::find(log.begin(), log.end(), "SET_DBCB"), log.end()) << "blocks handed over anyway";
  }
}

TEST_F(Framework, ListChildWalksTheSelectionTheUserPicked) {
  // The value the work adds up lies at offset 7 of the record. The expected answer 42 (2A) is the
  // sum 10 + 32; that the record is also 42 bytes long plays no part.
  std::string rec(42, '\0');
  qor::st_i32(rec.data() + 7, 10);
  int32_t a = oplogsrv::add_record(rec);
  qor::st_i32(rec.data() + 7, 32);
  int32_t b = oplogsrv::add_record(rec);
  oplogsrv::fill_selection(3, {a, b});
  auto r = run_task("A:SAMPLMPE.EXE", "text8 LIST\ni8 3\ni32 77\n");
  EXPECT_NE(r.out.find("recv 1: 1 byte: 2A (42)"), std::string::npos) << r.out;
  // This order differs from the calculation child's: OPRC is linked last here and is still
  // unlinked last, so the unlinking is not the mirror of the linking.
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "CTSKOPN", "C_RECV 8", "C_RECV 1", "C_RECV 4", "DB_OPEN ********",
                         "DB_OPEN_SKL", "SET_DBCB", "SDBM_LNK", "SET_SDBM", "EFADB_LNK", "SET_EDB",
                         "OPRC_LNK", "SET_OCB", "MPE_AP 3 77", "WORK items 2 sum 42", "C_SEND 1",
                         "PGM_END", "EFADB_UNLNK", "SDBM_UNLNK", "OPRC_UNLNK", "DEL_OCB"}));
  // Selection kind 255 reaches the work procedure as -1.
  run_task("A:SAMPLMPE.EXE", "text8 LIST\nu8 255\ni32 1\n");
  auto log = calls();
  EXPECT_NE(std::find(log.begin(), log.end(), "MPE_AP -1 1"), log.end());
}

TEST_F(Framework, ParcelReaderLinksInItsOwnOrder) {
  // The answer is made of both messages: entity 40 and sheet 2 give 42, which is 2A. A message
  // lost or read in the wrong order would change it.
  auto r = run_task("A:SAMPLPCL.EXE", "text8 PCLRDR\ni32 40\n" + sheet_rec(2));
  EXPECT_NE(r.out.find("recv 1: 1 byte: 2A (42)"), std::string::npos) << r.out;
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "CTSKOPN", "C_RECV 8", "C_RECV 4", "C_RECV 28", "DB_OPEN ********",
                         "DB_OPEN_SKL", "SET_DBCB", "OPRC_LNK", "SET_OCB", "EFADB_LNK", "SET_EDB",
                         "SDBM_LNK", "SET_SDBM", "READ_ENTITY 40 2", "C_SEND 1", "PGM_END",
                         "SDBM_UNLNK", "EFADB_UNLNK", "OPRC_UNLNK", "DEL_OCB"}));
}

TEST_F(Framework, OneRecordChildTakesTagAndOneRecordAndAnswersOneByte) {
  // The sheet number is also the result here. 512 is a multiple of 256, so its low byte is 0 and
  // the answer must be 255, by the same rule as for the child with two records.
  struct Case {
    int32_t sheet;
    const char* answer;
  };
  for (auto c : {Case{5, "05 (5)"}, Case{512, "FF (255)"}}) {
    auto r = run_task("A:SAMPLCA1.EXE", "text8 CAL_AP\n" + sheet_rec(c.sheet));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("recv 1: 1 byte: ") + c.answer), std::string::npos)
        << r.out;
    EXPECT_EQ(calls(), (std::vector<std::string>{
                           "CTSKOPN", "C_RECV 8", "C_RECV 28", "DB_OPEN ********", "DB_OPEN_SKL",
                           "SET_DBCB", "OPRC_LNK", "SET_OCB", "SDBM_LNK", "SET_SDBM",
                           "EFADB_LNK", "SET_EDB", "CAL_AP " + std::to_string(c.sheet),
                           "C_SEND 1", "PGM_END", "EFADB_UNLNK", "SDBM_UNLNK", "OPRC_UNLNK",
                           "DEL_OCB"}));
  }
}

// A work whose free-format list lost a line: the error window says so and
// the answer is a failure although the work answered 0.
TEST_F(Framework, AListThatLostLinesIsSaidAndAnswersAFailure) {
  // The sheet number -7 makes the sample lose a line of its list. The console script takes a
  // snapshot of the error window, which is read back from the record file, so this run calls the
  // host directly with the two console variables.
  const fs::path record = host_.dir() / "console.txt";
  const fs::path f = host_.write("send.msg", "text8 CAL_AP\n" + sheet_rec(-7));
  auto r = host_.host({"run", "A:SAMPLCA1.EXE", "--send", f.string(), "--recv", "1", "--timeout", "10000"},
                      {{"QOR_CONSOLE_SCRIPT", host_.write("script.txt", "snapshot error\n").string()},
                       {"QOR_CONSOLE_RECORD", record.string()}});
  EXPECT_NE(r.out.find("recv 1: 1 byte: 01 (1)"), std::string::npos) << r.out;
  EXPECT_NE(qortest::read_file(record).find(reinterpret_cast<const char*>(u8"リストが書き込めません。")),
            std::string::npos)
      << qortest::read_file(record);
}

TEST_F(Framework, CrashingChildGivesTheHostAnErrorNotAHang) {
  int64_t t0 = now_ms();
  // The number -999 in the first sheet record makes the sample crash before it can answer. The
  // host must then report a status in place of the answer byte and fail itself.
  auto r = run_task("A:SAMPLCAL.EXE", "text8 CAL_AP\n" + sheet_rec(-999) + sheet_rec(1));
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.out.find("recv 1: status 1"), std::string::npos) << r.out;
  // The limit lies below the 10000 ms that run_task gives the host, so a run that merely timed out
  // would fail here.
  EXPECT_LT(now_ms() - t0, 9000) << "an answer came before the host's time-out";
}

// A command loop that throws what nothing in it takes: the task says so on
// standard error and ends with a failure code, not an abort; nothing after
// the throw ran, and the clean-up hooks ran once.
TEST_F(Framework, AnErrorNothingTookEndsTheRunWithAFailureNotAnAbort) {
  // This run bypasses run_task because it needs standard error captured apart from the output and
  // has no messages to send; the old log is therefore removed by hand.
  fs::remove(log_);
  qortest::RunOptions o;
  o.env = {{"QOR_CALL_LOG", log_.string()}, {"QOR_LENT_DRAWING", ""}};
  o.err = qortest::Err::Capture;
  auto r = qortest::run_program(host_.argv({"run", "A:SAMPLTHR.EXE", "--timeout", "10000"}), o);
  EXPECT_NE(r.out.find("task ended with code 70"), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.err.find("SAMPLTHR: the task met an unexpected error (basic_string: construction from null is not "
                       "valid) and ended"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(calls(), (std::vector<std::string>{"COMMAND", "CANCELAF"}));
}

TEST_F(Framework, CommandProgramSendsItsEndNotice) {
  fs::remove(log_);
  auto r = host({"run", "A:SAMPLCMD.EXE", "--timeout", "10000"}, false);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("end notices: 2"), std::string::npos)
      << "no drawing: once from the opening step, once after the command\n" << r.out;
  // The two COMDTERM entries are the two end notices the host counted: one follows the failed
  // open, the other the command that ran without a drawing.
  EXPECT_EQ(calls(), (std::vector<std::string>{"COMMAND", "DB_OPEN ********", "COMDTERM",
                                               "COMMAND_NODRAWING", "COMDTERM", "CANCELAF"}));
}

TEST_F(Framework, ResidentTaskServesTheHostsCommandsUntilTold) {
  fs::remove(log_);
  // Each --command is a kind and the flag the host answers with. The last one, 6:0, has flag bit 0
  // clear, which tells the task to end; without it the task would go on waiting for commands.
  auto r = host({"run", "A:SAMPLCMD.EXE", "--type", "1", "--command", "1:1", "--command", "6:1",
                 "--command", "2:1", "--command", "6:0", "--timeout", "10000"});
  // The sample ends with code 3, which the host takes for a failure (4).
  EXPECT_EQ(r.code, 4) << r.out;
  for (auto l : {"command 1: kind 1 flag 1 taken", "command 2: kind 6 flag 1 taken",
                 "command 4: kind 6 flag 0 taken", "task ended with code 3"})
    EXPECT_NE(r.out.find(l), std::string::npos) << l << "\n" << r.out;
  EXPECT_EQ(r.out.find("end notices"), std::string::npos) << "MAIN never resumed\n" << r.out;
  auto log = calls();
  EXPECT_EQ(std::count(log.begin(), log.end(), "CANCELAF"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "COMMAND_END"), 0);
}

// A resident task that cannot open its command event could never be told to
// end: it reports the trouble, runs its clean-up once and ends with a
// failure code instead of waiting for ever.
TEST_F(Framework, ResidentTaskWithoutItsCommandEventEndsWithAFailure) {
  ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
  ::setenv("QOR_LENT_DRAWING", "B:\\DRAW\\LENT.DRW", 1);
  nubex::Listener drawings;  // with a drawing MAIN keeps working for a minute
  ASSERT_TRUE(drawings.start(y4dbcal::kServerName, y4dbcal::make_server()));
  fs::remove(log_);
  // Every event of the session taken: "SEM_CMD_<n>" cannot be made.
  int32_t h = 0;
  // Each name is new, so each call uses up one more event until OPENSEM refuses. The assertion
  // only bounds the loop should no refusal come.
  for (int i = 0; OPENSEM(("TAKEN_" + std::to_string(i)).c_str(), &h) == 0; ++i)
    ASSERT_LT(i, 100000);

  fs::path err = host_.dir() / "task.err";
  // The task inherits descriptor 2, so it is pointed at a file just for the start and put back
  // right after. The check of `started` waits until then, since a failing assertion returns at
  // once and would leave this process writing to the file.
  int saved = ::dup(2);
  int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, 2);  // the task inherits it
  ::close(fd);
  nubex::TaskStart start;
  start.program = "A:SAMPLCMD.EXE";
  start.task_type = 1;
  start.own_id = "TESTHOST";
  TCB tcb{};
  pid_t pid = 0;
  int32_t started = nubex::start_task(start, &tcb, &pid);
  ::dup2(saved, 2);
  ::close(saved);
  ASSERT_EQ(started, 0);

  // A negative code means the task is still running after 30 seconds; it is then terminated so
  // that it does not outlive the test. The still-running code would arrive as 3 (259 & 0xFF),
  // which is why exactly 1 is expected.
  int code = qor::proc::wait(pid, 30000);
  if (code < 0) qor::proc::terminate(pid);
  EXPECT_EQ(code, 1) << "a failure, not the still-running code";
  EXPECT_NE(qortest::read_file(err).find("the command event failed"), std::string::npos);
  auto log = calls();
  EXPECT_EQ(std::count(log.begin(), log.end(), "CANCELAF"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "COMMAND_END"), 0) << "MAIN did not run on";
  drawings.stop();
  ::unsetenv("QOR_CALL_LOG");
  ::unsetenv("QOR_LENT_DRAWING");
  nubex::reset_process_state();
}

// The resident task's counters, with this test as the host.
class Resident : public Framework {
 protected:
  void SetUp() override {
    Framework::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be asked
    // for here before a task is started on a broken workspace.
    if (HasFatalFailure()) return;
    ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
    ::setenv("QOR_LENT_DRAWING", "B:\\DRAW\\LENT.DRW", 1);
    // The host's drawing, which the task's command loop opens.
    ASSERT_TRUE(drawings_.start(y4dbcal::kServerName, y4dbcal::make_server()));
    fs::remove(log_);
    nubex::TaskStart start;
    start.program = "A:SAMPLCMD.EXE";
    start.task_type = 1;
    start.own_id = "TESTHOST";
    ASSERT_EQ(nubex::start_task(start, &tcb_, &pid_), 0);
    // The task's number is known only once the task table lists its process, so the table is
    // polled for up to 5 seconds (500 times 10 ms). The command area, the semaphore and the event
    // name all depend on that number.
    for (int i = 0; i < 500 && task_ == 0; ++i) {
      for (auto& t : nubex::tasks())
        if (t.pid == pid_) task_ = t.task_no;
      if (!task_) sleep_ms(10);
    }
    ASSERT_NE(task_, 0);
    area_ = nubex::task_command_area(task_);
    sem_ = nubex::task_semaphore(task_);
    ASSERT_NE(area_, nullptr);
    ASSERT_EQ(OPENSEM(("SEM_CMD_" + std::to_string(task_)).c_str(), &event_), 0);
  }
  void TearDown() override {
    // A wait of 0 ms only asks: a negative result means the task still runs and must be ended. A
    // pid_ of 0 means there is none, or that the test has already collected its exit code.
    if (pid_ > 0 && qor::proc::wait(pid_, 0) < 0) qor::proc::terminate(pid_);
    ::unsetenv("QOR_CALL_LOG");
    drawings_.stop();
    ::unsetenv("QOR_LENT_DRAWING");
    nubex::reset_process_state();
    Framework::TearDown();
  }
  // Signals command `kind`; for a served kind, waits for the task's
  // hand-over and answers with `flag`. False when the task did not take it.
  bool command(int16_t kind, uint8_t flag) {
    // The fields used in the command area are the kind at 49 (two bytes), the flag at 51 and from
    // 52 on one 16-bit counter per kind. The kind must be in place before the signal, because the
    // task reads it when it wakes.
    qor::st_i16(area_ + 49, kind);
    nubex::event_signal(event_);
    // The task gives no sign for a kind it does not serve, so the only proof is that its semaphore
    // is still clear after a pause. True then means "ignored", and the flag is not written.
    if (kind < 1 || kind > 6) {
      sleep_ms(200);
      return !nubex::semaphore_is_set(sem_);
    }
    for (int i = 0; i < 500 && !nubex::semaphore_is_set(sem_); ++i) sleep_ms(10);
    if (!nubex::semaphore_is_set(sem_)) return false;
    // The flag goes in before the semaphore is cleared, since clearing it is what lets the task go
    // on and read the flag. The short sleep after it gives the task time to act.
    area_[51] = flag;
    nubex::semaphore_clear(sem_);
    sleep_ms(50);
    return true;
  }
  // Kinds count from 1: kind 1 is at offset 52 and kind 6 at 62. Kind 0 has no counter; its offset
  // would fall on the kind and flag bytes.
  int16_t counter(int kind) { return qor::ld_i16(area_ + 52 + 2 * (kind - 1)); }

  nubex::Listener drawings_;
  TCB tcb_{};
  pid_t pid_ = 0;
  int16_t task_ = 0;
  uint8_t* area_ = nullptr;
  int32_t sem_ = 0, event_ = 0;
};

TEST_F(Resident, CountsServedKindsIgnoresOthersAndEndsOnTheFlag) {
  ASSERT_TRUE(command(1, 1));
  EXPECT_EQ(counter(1), 1);
  ASSERT_TRUE(command(6, 1));
  EXPECT_EQ(counter(6), 1);
  ASSERT_TRUE(command(7, 1)) << "kind 7 is not handed over";
  // The ignored kind 7 must leave all six counters as they were, not only its own place after
  // them.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(counter(k), (k == 1 || k == 6) ? 1 : 0) << k;
  ASSERT_TRUE(command(0, 1));
  // A counter at 32767 wraps.
  qor::st_i16(area_ + 52, 32767);
  // The test wrote the counter from outside, so the wrap to -32768 also shows that the task counts
  // in the shared area and keeps no copy of its own.
  ASSERT_TRUE(command(1, 1));
  EXPECT_EQ(counter(1), -32768);
  EXPECT_EQ(qor::proc::wait(pid_, 0), -1) << "still running";

  // Flag bit 0 clear: the program ends; the cancel hook runs once, MAIN
  // never resumes.
  ASSERT_TRUE(command(6, 0x02));
  // The flag 0x02 is not zero but has bit 0 clear, so the task must test that bit and not the
  // whole byte. An exit status carries eight bits, which turns 259 into 3.
  int code = qor::proc::wait(pid_, 5000);
  EXPECT_EQ(code, 259 & 0xFF) << "the still-running exit code";
  // The exit code has been collected, so TearDown must not wait for this process number or
  // terminate it.
  pid_ = 0;
  auto log = calls();
  EXPECT_EQ(std::count(log.begin(), log.end(), "CANCELAF"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "COMMAND"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "COMMAND_END"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "COMDTERM"), 0);
}

}  // namespace
