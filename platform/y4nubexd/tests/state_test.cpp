// Shared state of the session, task start-up support and file services.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "qcore/session.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

class State : public ::testing::Test {
 protected:
  void TearDown() override { nubex::reset_process_state(); }
  qortest::TempWorkspace ws;
};

qor::PStr P(std::string_view s) { return qor::PStr(s); }

// ------------------------------------------------------------ system memory

TEST_F(State, SystemMemorySlotsKeepWhatIsPut) {
  uint8_t slot[9] = {1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  ASSERT_EQ(SYS_MEM_PUT(0xFC10, slot, 9), 0);
  uint8_t got[9] = {};
  ASSERT_EQ(SYS_MEM_GET(0xFC10, got, 9), 0);
  EXPECT_EQ(0, std::memcmp(got, slot, 9));
  // A read that runs off the end of the space copies what is there.
  uint8_t tail[4] = {7, 7, 7, 7};
  EXPECT_EQ(SYS_MEM_GET(0xFFFE, tail, 4), 3);
  EXPECT_EQ(tail[2], 7);
  EXPECT_EQ(SYS_MEM_GET(0x10000, tail, 1), 4);
  EXPECT_EQ(SYS_MEM_GET(-1, tail, 1), 4);
}

// The last database error is one word that its reports write without the
// lock: puts and gets of system memory around it, while reports change it,
// give and see it whole (the report's code or the put's bytes, never a mix);
// a put over part of it changes those bytes only; a take of it clears its
// first byte when that is odd and gives what it cleared.
TEST_F(State, DatabaseErrorWordStaysWholeBesideCopiesOfSystemMemory) {
  constexpr int32_t kWord = 0xF9F0;
  uint8_t put[16];
  std::memset(put, 0x11, sizeof put);
  std::atomic<bool> stop{false};
  std::thread reports([&] {
    for (int i = 0; !stop.load(); ++i) SETNUBEXDBERROR(i % 2 ? 2 : 3);
  });
  int mixed = 0;
  for (int i = 0; i < 20000; ++i) {
    if (SYS_MEM_PUT(kWord - 8, put, 16) != 0) ++mixed;
    uint8_t got[16] = {};
    if (SYS_MEM_GET(kWord - 6, got, 12) != 0) ++mixed;
    uint32_t w = 0;
    std::memcpy(&w, got + 6, 4);
    if (w != 2 && w != 3 && w != 0x11111111u) ++mixed;
    if (got[0] != 0x11 || got[11] != 0x11) ++mixed;
  }
  stop = true;
  reports.join();
  EXPECT_EQ(mixed, 0);

  SETNUBEXDBERROR(0x0203);
  const uint8_t high = 0x7F;
  ASSERT_EQ(SYS_MEM_PUT(kWord + 1, &high, 1), 0);
  int32_t code = 0;
  ASSERT_EQ(SYS_MEM_GET(kWord, &code, 4), 0);
  EXPECT_EQ(code, 0x7F03);
  SETNUBEXDBERROR(3);
  int32_t taken = 0;
  ASSERT_EQ(nubex::sysmem_take(kWord, &taken, 4), 0);
  EXPECT_EQ(taken, 3);
  ASSERT_EQ(SYS_MEM_GET(kWord, &code, 4), 0);
  EXPECT_EQ(code, 0);
  SETNUBEXDBERROR(2);
  ASSERT_EQ(nubex::sysmem_take(kWord, &taken, 4), 0);
  EXPECT_EQ(taken, 2);
  ASSERT_EQ(SYS_MEM_GET(kWord, &code, 4), 0);
  EXPECT_EQ(code, 2);
}

// Two host sessions of one workspace: each has system memory of its own,
// which starts as the workspace's; what is kept for later runs (the common
// areas) is the workspace's in every session.
TEST_F(State, EachHostSessionHasSystemMemoryOfItsOwn) {
  struct Session {
    explicit Session(const char* key) { qor::set_session_key(key); }
    ~Session() { qor::set_session_key(nullptr); }
  };
  const uint8_t left[2] = {1, 7};
  ASSERT_EQ(SYS_MEM_PUT(0xFC50, left, 2), 0);  // outside any session
  const uint8_t area = 0x5A;
  uint8_t got[2] = {};
  {
    Session a("100-1");
    ASSERT_EQ(SYS_MEM_GET(0xFC50, got, 2), 0);
    EXPECT_EQ(got[1], 7) << "a session starts with the workspace's memory";
    const uint8_t mine[2] = {1, 9};
    ASSERT_EQ(SYS_MEM_PUT(0xFC50, mine, 2), 0);
    ASSERT_EQ(AP_COM_AREA_PUT(0, 10, &area, 1), 0);
  }
  {
    Session b("200-2");
    ASSERT_EQ(SYS_MEM_GET(0xFC50, got, 2), 0);
    EXPECT_EQ(got[1], 7) << "another session's memory is not seen";
    uint8_t a = 0;
    ASSERT_EQ(AP_COM_AREA_GET(0, 10, &a, 1), 0);
    EXPECT_EQ(a, area);
  }
  {
    Session a("100-1");
    ASSERT_EQ(SYS_MEM_GET(0xFC50, got, 2), 0);
    EXPECT_EQ(got[1], 9);
  }
  ASSERT_EQ(SYS_MEM_GET(0xFC50, got, 2), 0);
  EXPECT_EQ(got[1], 7) << "a session's memory never reaches the workspace's";
  EXPECT_TRUE(std::filesystem::exists(qor::Workspace::run_dir() / "sessions" / "100-1" / "nubex.state"));
}

TEST_F(State, CommonAreasAreSeparate) {
  int32_t a = 10000, b = 20000, got = 0;
  ASSERT_EQ(AP_COM_AREA_PUT(0, 100, &a, 4), 0);
  ASSERT_EQ(AP_COM_AREA_PUT(1, 100, &b, 4), 0);
  AP_COM_AREA_GET(0, 100, &got, 4);
  EXPECT_EQ(got, 10000);
  AP_COM_AREA_GET(1, 100, &got, 4);
  EXPECT_EQ(got, 20000);
  EXPECT_EQ(AP_COM_AREA_GET(2, 0, &got, 4), 4);
}

TEST_F(State, CommandStateIsKeptPerCommandNumber) {
  uint8_t state[4] = {9, 9, 9, 9};
  PUT_CRNT_CMDNO(2811);
  EXPECT_NE(CDI_LOAD(state, 4), 0);  // nothing stored yet: left as it was
  EXPECT_EQ(state[0], 9);
  uint8_t mine[4] = {3, 0, 1, 0};
  ASSERT_EQ(CDI_SAVE(1, mine), 0);
  PUT_CRNT_CMDNO(2812);
  uint16_t other = 0x5555;
  CDI_LOAD(&other, 2);
  EXPECT_EQ(other, 0x5555);
  PUT_CRNT_CMDNO(2811);
  uint8_t back[4] = {};
  EXPECT_EQ(CDI_LOAD(back, 4), 0);
  EXPECT_EQ(0, std::memcmp(back, mine, 4));
}

TEST_F(State, FlagWordSetClearedAndTested) {
  SFLGRST(-1);
  SFLGSET(8);
  SFLGSET(0x100);
  EXPECT_EQ(SFLGTEST(), 0x108);
  SFLGRST(8);
  EXPECT_EQ(SFLGTEST(), 0x100);
  SFLGRST(0x100);
  EXPECT_EQ(SFLGTEST(), 0);
}

TEST_F(State, PathSlotsAndHeadlessWindow) {
  auto p = P("B:\\LAYERS\\");
  SETPATHNAME(150, p.raw());
  qor::PStr got;
  GETPATHNAME(150, got.raw());
  EXPECT_EQ(got.view(), "B:\\LAYERS\\");
  GETPATHNAME(151, got.raw());
  EXPECT_EQ(got.len, 0);
  uint8_t info[120];
  std::memset(info, 0xAA, sizeof info);
  EXPECT_EQ(GET_WINDOW_INFO(info), 0);
  EXPECT_EQ(info[8], 0);
  EXPECT_EQ(REP_CAD_VERSION(), 260);
  EXPECT_EQ(GETWINDOWCOLORTYPE(), 0);
}

TEST_F(State, RubberBandValuesAreResetToTheirUnsetPatterns) {
  double x = 1, y = 2, a = 3;
  RABER_INIT(&x, &y, &a);
  uint8_t bx[8], by[8], ba[8];
  std::memcpy(bx, &x, 8);
  std::memcpy(by, &y, 8);
  std::memcpy(ba, &a, 8);
  EXPECT_EQ(bx[0], 0xFF);
  EXPECT_EQ(by[0], 0xFE);
  EXPECT_EQ(ba[0], 0xFD);
  EXPECT_EQ(ba[7], 0xFF);
}

// ------------------------------------------------------------ task start-up

TEST_F(State, TaskStartFillsRecordAndCommandHandOverWorks) {
  char self[8];
  int32_t seg = 0, mutex = 0;
  uint8_t rec[kTaskRecordSize];
  ASSERT_EQ(TASKH2_START(self, &seg, &mutex, rec), 0);
  int16_t no = qor::ld_i16(rec);
  EXPECT_GT(no, 0);
  EXPECT_EQ(qor::ld_i16(self), no);
  EXPECT_EQ(nubex::own_task_no(), no);
  int32_t sem = qor::ld_i32(rec + kTaskRecordSemaphore);
  EXPECT_NE(sem, 0);

  // The host writes the command kind; the task sees it through MAKEP.
  uint8_t* area = nubex::task_command_area(no);
  ASSERT_NE(area, nullptr);
  qor::st_i16(area + kTaskCmdKind, 3);
  int16_t kind = 0;
  MOVMEM(MAKEP(seg, kTaskCmdKind), &kind, 2);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(MAKEP(seg, 256), nullptr);

  // Counter under the task mutex.
  ASSERT_EQ(MUTEXLOCK(mutex), 0);
  int16_t counter = 32767;
  MOVMEM(&counter, MAKEP(seg, kTaskCmdCounters + 2 * (kind - 1)), 2);
  ASSERT_EQ(MUTEXFREE(mutex), 0);

  // The command event by name, signalled by the host.
  int32_t ev = 0;
  std::string name = "SEM_CMD_" + std::to_string(no);
  ASSERT_EQ(OPENSEM(name.c_str(), &ev), 0);
  int32_t again = 0;
  OPENSEM(name.c_str(), &again);
  EXPECT_EQ(again, ev);
  EXPECT_FALSE(nubex::event_wait(ev, 0));
  std::thread host([&] {
    nubex::event_signal(ev);
    // The base system's side: wait until the task raised its semaphore,
    // set the flag, clear the semaphore.
    while (!nubex::semaphore_is_set(nubex::task_semaphore(no))) usleep(1000);
    area[kTaskCmdFlag] = 1;
    nubex::semaphore_clear(nubex::task_semaphore(no));
  });
  EXPECT_TRUE(nubex::event_wait(ev, 5000));
  nubex::event_reset(ev);
  SEMSET(sem);
  EXPECT_EQ(SEMWAIT(sem), 0);
  host.join();
  EXPECT_EQ(area[kTaskCmdFlag], 1);
  bool found = false;
  for (auto& t : nubex::tasks()) found |= t.task_no == no && t.pid == getpid();
  EXPECT_TRUE(found);
  TERMNATE();
  for (auto& t : nubex::tasks()) EXPECT_NE(t.task_no, no);
}

TEST_F(State, TaskMutexOfAHolderThatDiedCanBeTakenAgain) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  char self[8];
  int32_t seg = 0, mutex = 0;
  uint8_t rec[kTaskRecordSize];
  ASSERT_EQ(TASKH2_START(self, &seg, &mutex, rec), 0);
  TCB tcb;
  pid_t pid = 0;
  nubex::TaskStart start;
  start.program = "A:NUBTASK.EXE";
  ASSERT_EQ(nubex::start_task(start, &tcb, &pid), 0);
  P_SEND(&tcb, "MUTEX   ", 8);
  P_SEND(&tcb, &mutex, 4);
  uint8_t ok = 0;
  ASSERT_EQ(P_RECV(&tcb, &ok, 1), 0);
  EXPECT_EQ(ok, 1);
  qor::proc::wait(pid, 5000);
  EXPECT_EQ(MUTEXLOCK(mutex), 0);  // would wait for ever on a plain mutex
  EXPECT_EQ(MUTEXFREE(mutex), 0);
  TERMNATE();
}

TEST_F(State, StoppedMainTaskWaitsAtItsNextCallUntilStarted) {
  std::atomic<int> step{0};
  std::atomic<bool> go{false};
  std::thread main_task([&] {
    double x, y, a;
    RABER_INIT(&x, &y, &a);
    step = 1;
    while (!go) usleep(1000);
    uint8_t b[2];
    SYS_MEM_GET(0xF800, b, 2);  // stops here while the main task is stopped
    step = 2;
  });
  while (step != 1) usleep(1000);
  StopMainTask();
  go = true;
  usleep(50000);
  EXPECT_EQ(step, 1);
  // Other threads are not stopped.
  uint8_t b[2];
  EXPECT_EQ(SYS_MEM_GET(0xF800, b, 2), 0);
  StartMainTask();
  main_task.join();
  EXPECT_EQ(step, 2);
}

TEST_F(State, SuspendedMainTaskStaysStoppedAfterStartMainTask) {
  auto step = std::make_shared<std::atomic<int>>(0);
  std::thread main_task([step] {
    double x, y, a;
    RABER_INIT(&x, &y, &a);
    *step = 1;
    while (*step == 1) usleep(1000);
    uint8_t b[2];
    SYS_MEM_GET(0xF800, b, 2);
    *step = 3;
  });
  while (*step != 1) usleep(1000);
  StopMainTask();
  nubex::suspend_main_task();
  *step = 2;
  StartMainTask();  // the ending routine's call: the main task stays put
  usleep(50000);
  EXPECT_EQ(*step, 2);
  nubex::reset_process_state();  // lets it go, for the tests that follow
  main_task.join();
  EXPECT_EQ(*step, 3);
}

TEST_F(State, NamedSegmentsAreSharedAndTaskTypeIsPrivate) {
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(GETSHRSEG("SHAREMEM_TQDSTATE", &a, 0), 0);
  ASSERT_EQ(GETSHRSEG("SHAREMEM_TQDSTATE", &b, 0), 0);
  static_cast<uint8_t*>(a)[5] = 42;
  EXPECT_EQ(static_cast<uint8_t*>(b)[5], 42);
  EXPECT_EQ(FREESEG(a), 0);
  EXPECT_EQ(FREESEG(b), 0);
  EXPECT_NE(FREESEG(b), 0);
  void* t = nullptr;
  ASSERT_EQ(GETSHRSEG("SHAREMEM_TASK_TYPE", &t, 0), 0);
  EXPECT_EQ(*static_cast<int32_t*>(t), 0);  // not started as a task
  FREESEG(t);
  nubex::set_task_type(1);
  ASSERT_EQ(GETSHRSEG("SHAREMEM_TASK_TYPE", &t, 0), 0);
  EXPECT_EQ(*static_cast<int32_t*>(t), 1);
  FREESEG(t);
  nubex::set_task_type(0);
}

// -------------------------------------------------------------- file services

TEST_F(State, CopyDeleteSizeAndDate) {
  qortest::write_file(ws.drive('B') / "DATA" / "a.dbf", "12345");
  auto src = P("B:\\DATA\\A.DBF"), dst = P("B:\\DATA\\COPY.DBF"), none = P("B:\\DATA\\NONE.DBF");
  int32_t r = -1;
  FILECOPY(src.raw(), dst.raw(), &r);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(FILESIZE(dst.raw()), 5);
  int16_t y = 0, m = 0, d = 0;
  EXPECT_TRUE(FILEDATE(dst.raw(), &y, &m, &d));
  EXPECT_GE(y, 2000);
  FILECOPY(none.raw(), dst.raw(), &r);
  EXPECT_EQ(r, 1103);
  EXPECT_EQ(FILESIZE(none.raw()), 0);
  EXPECT_EQ(FILEDEL(dst.raw()), 0);
  EXPECT_NE(FILEDEL(dst.raw()), 0);
  EXPECT_FALSE(FILEDATE(dst.raw(), &y, &m, &d));
}

// A copy is the source byte for byte, across many buffers' worth of bytes,
// and replaces a longer file of the target's name whole.
TEST_F(State, CopyIsTheSourceByteForByte) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>((i * 131 + i / 7) & 0xFF));
  qortest::write_file(ws.drive('B') / "DATA" / "src.bin", bytes);
  qortest::write_file(ws.drive('B') / "DATA" / "dst.bin", std::string(400000, 'x'));
  auto src = P("B:\\DATA\\SRC.BIN"), dst = P("B:\\DATA\\DST.BIN");
  int32_t r = -1;
  FILECOPY(src.raw(), dst.raw(), &r);
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(qortest::read_file(ws.drive('B') / "DATA" / "dst.bin") == bytes);
}

// Copies to one target from several threads (or processes) at once: every
// copy succeeds and a reader only ever sees one whole source.
TEST_F(State, ConcurrentCopiesToOneTargetEachSucceedWhole) {
  const size_t size = 1 << 20;
  qortest::write_file(ws.drive('B') / "DATA" / "x.dat", std::string(size, 'x'));
  qortest::write_file(ws.drive('B') / "DATA" / "y.dat", std::string(size, 'y'));
  std::atomic<int> failures{0}, torn{0};
  std::atomic<bool> done{false};
  auto copier = [&](const char* source) {
    auto src = P(source), dst = P("B:\\DATA\\TARGET.DAT");
    for (int i = 0; i < 40; ++i) {
      int32_t r = -1;
      FILECOPY(src.raw(), dst.raw(), &r);
      if (r != 0) ++failures;
    }
  };
  std::thread reader([&] {
    auto target = ws.drive('B') / "DATA" / "TARGET.DAT";
    while (!done) {
      std::error_code ec;
      if (!qor::fs::exists(target, ec)) continue;
      std::string b = qortest::read_file(target);
      if (b.size() != size || b.find_first_not_of(b[0]) != std::string::npos) ++torn;
    }
  });
  std::thread a(copier, "B:\\DATA\\X.DAT"), b(copier, "B:\\DATA\\Y.DAT");
  a.join();
  b.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
}

// A copy onto a full disk answers 1102 (disk full), not a plain write error.
// The full disk is a small memory file system of a child process's own.
TEST_F(State, CopyOntoAFullDiskAnswersDiskFull) {
  qortest::write_file(ws.drive('B') / "DATA" / "big.dat", std::string(256 * 1024, 'z'));
  qor::fs::create_directories(ws.drive('C') / "FULL");
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", (ws.drive('C') / "FULL").c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    auto src = P("B:\\DATA\\BIG.DAT"), dst = P("C:\\FULL\\BIG.DAT");
    int32_t r = -1;
    FILECOPY(src.raw(), dst.raw(), &r);
    ::_exit(r == 1102 ? 0 : r == 1101 ? 1 : 2);
  }
  int code = qor::proc::wait(pid, 10000);
  if (code < 0) qor::proc::terminate(pid);
  if (code == 77) GTEST_SKIP() << "no private memory file system here";
  EXPECT_EQ(code, 0) << "1: answered 1101";
}

TEST_F(State, SearchListsMatchingFilesOnce) {
  for (const char* n : {"ONE.SIM", "two.sim", "THREE.TXT"}) qortest::write_file(ws.drive('B') / "SIMA" / n, "x");
  qor::PStr name = P("\\SIMA\\*.SIM");
  int32_t r = -1;
  std::vector<std::string> found;
  for (int16_t first = 1;; first = 0) {
    FILESRCH('B', name.raw(), first, &r);
    if (r != 0) break;
    found.push_back(name.str());
  }
  FILESRCH_END();
  EXPECT_EQ(found, (std::vector<std::string>{"ONE.SIM", "two.sim"}));
}

TEST_F(State, DrivesAndWorkNames) {
  EXPECT_TRUE(DEVREADY('B'));
  EXPECT_FALSE(DEVREADY('Q'));
  auto p = P("Q:\\X.DAT");
  EXPECT_FALSE(L_DEVREADY(p.raw()));
  EXPECT_GT(DEV_USE_REST_UNIT('B'), 0);
  EXPECT_EQ(DEV_USE_REST_UNIT('Q'), 0);
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    qor::PStr n;
    GET_WFNM(n.raw());
    EXPECT_LE(n.len, 22);
    names.insert(n.str());
  }
  EXPECT_EQ(names.size(), 50u);
}

TEST_F(State, ByteFilesReadWriteSeek) {
  auto name = P("C:\\TEMP\\BYTES.BIN");
  int32_t h = 0;
  ASSERT_EQ(PAS_REWRITE(&h, name.raw()), 0);
  EXPECT_EQ(PAS_WRITE(h, "BMxxxx", 6), 0);
  EXPECT_EQ(PAS_CLOSE(h), 0);
  EXPECT_NE(PAS_CLOSE(h), 0);
  ASSERT_EQ(PAS_RESET(&h, name.raw()), 0);
  char buf[4] = {};
  EXPECT_EQ(PAS_SEEK(h, 2), 0);
  EXPECT_EQ(PAS_READ(h, buf, 4), 0);
  EXPECT_EQ(std::string(buf, 4), "xxxx");
  EXPECT_NE(PAS_READ(h, buf, 1), 0);  // end of file
  PAS_CLOSE(h);
  auto missing = P("C:\\TEMP\\NONE.BIN");
  EXPECT_NE(PAS_RESET(&h, missing.raw()), 0);
}

TEST_F(State, RecordFilesByRecordNumber) {
  auto name = P("B:\\GRJYOKEN.FIL");
  RECFILE f;
  ASSERT_EQ(RECF_UPDATE(&f, name.raw(), 4), 0);  // made when missing
  EXPECT_EQ(RECF_WRITE(&f, "AAAA"), 0);
  EXPECT_EQ(RECF_WRITE(&f, "BBBB"), 0);
  EXPECT_EQ(RECF_SEEK(&f, 0), 0);
  EXPECT_EQ(RECF_WRITE(&f, "CCCC"), 0);
  EXPECT_EQ(RECF_CLOSE(&f), 0);
  EXPECT_EQ(RECF_CLOSE(&f), 4);
  ASSERT_EQ(RECF_RESET(&f, name.raw(), 4), 0);
  char rec[4];
  EXPECT_EQ(RECF_SEEK(&f, 1), 0);
  EXPECT_EQ(RECF_READ(&f, rec), 0);
  EXPECT_EQ(std::string(rec, 4), "BBBB");
  std::memcpy(rec, "keep", 4);
  EXPECT_EQ(RECF_READ(&f, rec), 100);
  EXPECT_EQ(std::string(rec, 4), "keep");
  EXPECT_EQ(RECF_SEEK(&f, 0), 0);
  EXPECT_EQ(RECF_READ(&f, rec), 0);
  EXPECT_EQ(std::string(rec, 4), "CCCC");
  RECF_CLOSE(&f);
  ASSERT_EQ(RECF_REWRITE(&f, name.raw(), 4), 0);
  RECF_CLOSE(&f);
  EXPECT_EQ(FILESIZE(name.raw()), 0);
  auto none = P("B:\\NONE.FIL");
  EXPECT_NE(RECF_RESET(&f, none.raw(), 4), 0);
  EXPECT_EQ(RECF_READ(&f, rec), 4);
}

TEST_F(State, UpperCasingAndSubstitution) {
  // The trail byte 0x61 of a double-byte character stays as it is.
  qor::PStr s(std::string("ab\x83\x61.tif", 8));
  STR_UPPER_SJIS(s.raw());
  EXPECT_EQ(s.str(), std::string("AB\x83\x61.TIF", 8));
  auto m = P("B:");
  qor::PStr out;
  SUBST_RTN(m.raw(), out.raw());
  EXPECT_EQ(out.view(), "B:\\");
}

TEST_F(State, NameAndStringServices) {
  struct Case {
    std::string path, name, folder, ext;
  };
  for (const Case& c : std::vector<Case>{{"B:\\DATA\\X.DAT", "X.DAT", "B:\\DATA\\", "DAT"},
                                         {"B:X.TUF", "X.TUF", "B:", "TUF"},
                                         {"NOEXT", "NOEXT", "", ""},
                                         // 0x5C as the trail byte of a double-byte character
                                         {std::string("B:\\\x95\x5C.A", 7), std::string("\x95\x5C.A", 4),
                                          "B:\\", "A"}}) {
    SCOPED_TRACE(c.path);
    auto p = P(c.path);
    qor::PStr out;
    G_GET_FILENAME(p.raw(), out.raw());
    EXPECT_EQ(out.str(), c.name);
    G_GET_PATHNAME(p.raw(), out.raw());
    EXPECT_EQ(out.str(), c.folder);
    G_GET_FILEEXT(p.raw(), out.raw());
    EXPECT_EQ(out.str(), c.ext);
  }
  auto s = P("  ab  ");
  G_STRIML(s.raw());
  EXPECT_EQ(s.str(), "ab  ");
  G_STRIMR(s.raw());
  EXPECT_EQ(s.str(), "ab");
  auto sub = P("AB"), text = P("xxAB"), none = P("ZZ");
  EXPECT_EQ(G_POS(sub.raw(), text.raw()), 3);
  EXPECT_EQ(G_POS(none.raw(), text.raw()), 0);
  // A match across two double-byte characters is no match.
  auto mid = P(std::string("\x82\xA0", 2)), dbl = P(std::string("\x82\x82\xA0\x41", 4));
  EXPECT_EQ(G_POS(mid.raw(), dbl.raw()), 0);
  auto cut = P(std::string("ab\x82\xA0", 4));
  G_STRCUT(cut.raw(), 3);
  EXPECT_EQ(cut.str(), "ab");
  EXPECT_TRUE(G_IS2BYTELEFT(0x82));
  EXPECT_FALSE(G_IS2BYTELEFT(0xA0));
  qor::PStr unit;
  UNITTOUNITSTR(512, unit.raw());
  EXPECT_EQ(unit.str(), "512KB");
  UNITTOUNITSTR(20480, unit.raw());
  EXPECT_EQ(unit.str(), "20MB");
}

TEST_F(State, FolderAndFileTests) {
  auto dir = P("B:\\NEW\\SUB"), file = P("B:\\NEW\\SUB\\F.TXT"), root = P("B:\\");
  int32_t r = -1;
  MKDDIR(dir.raw(), &r);
  EXPECT_EQ(r, 0);
  EXPECT_FALSE(L_FSTAT(file.raw()));
  qortest::write_file(ws.drive('B') / "NEW" / "SUB" / "F.TXT", "x");
  EXPECT_TRUE(L_FSTAT(file.raw()));
  EXPECT_FALSE(L_FSTAT(dir.raw()));
  EXPECT_FALSE(L_DEVPROTECT(file.raw()));
  EXPECT_GT(L_DEV_USE_REST_UNIT(file.raw()), 0);
  DIRDEL(dir.raw(), &r);
  EXPECT_NE(r, 0);  // not empty
  FILEDEL(file.raw());
  DIRDEL(dir.raw(), &r);
  EXPECT_EQ(r, 0);
  std::filesystem::remove_all(ws.drive('B'));
  std::filesystem::create_directories(ws.drive('B'));
  DIRDEL(root.raw(), &r);
  EXPECT_NE(r, 0);  // never a drive's root
  EXPECT_TRUE(DEVREADY('B'));
}

// The bracket holds the session's lock file: another holder (here a second
// open of the file, as another process would have) is kept out until the
// outermost FDFREE.
TEST_F(State, DrivesIniMarksProtectionAndFreeSpace) {
  qortest::write_file(ws.root() / "settings" / "drives.ini",
                      "[PROTECT]\nb=1\nC=0\n[FREE]\nB=11\nC=-5\n");
  struct Case {
    const char* name;
    bool is_protected;
    int32_t free_units;  // -1: whatever the host disk has (more than 0)
  } cases[] = {
      {"B:\\OUT.DRF", true, 11},      // key matched case-insensitively
      {"C:\\TEMP\\X.DXF", false, 0},  // a negative figure counts as full
      {"A:\\X.DRF", false, -1},       // unmarked: the host's own answer
      {"Q:\\X.DRF", false, 0},        // not ready: neither mark applies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto n = P(c.name);
    EXPECT_EQ(L_DEVPROTECT(n.raw()), c.is_protected);
    if (c.free_units < 0)
      EXPECT_GT(L_DEV_USE_REST_UNIT(n.raw()), 0);
    else
      EXPECT_EQ(L_DEV_USE_REST_UNIT(n.raw()), c.free_units);
  }
  EXPECT_EQ(DEV_USE_REST_UNIT('b'), 11);
  std::filesystem::remove(ws.root() / "settings" / "drives.ini");
  auto b = P("B:\\OUT.DRF");
  EXPECT_FALSE(L_DEVPROTECT(b.raw())) << "marks are read at every call";
}

// Removable media: a drive not ready, a disk of fixed capacity, the disks
// of a drive set one after the other.
TEST_F(State, DrivesIniSimulatesRemovableMedia) {
  for (const char* d : {"FD1", "FD2"}) std::filesystem::create_directories(ws.root() / d);
  qortest::write_file(ws.root() / "FD1" / "A.001", std::string(3000, 'x'));  // 3 units
  qortest::write_file(ws.root() / "settings" / "drives.ini",
                      "[NOTREADY]\nD=1\n[CAPACITY]\nB=1440\n[DISKS]\nB=FD1;FD2\n");
  EXPECT_FALSE(DEVREADY('D'));
  auto d = P("D:\\X.001");
  EXPECT_FALSE(L_DEVREADY(d.raw()));
  EXPECT_EQ(DEV_USE_REST_UNIT('D'), 0);
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  EXPECT_TRUE(L_FSTAT(P("B:\\A.001").raw()));
  EXPECT_EQ(DEV_USE_REST_UNIT('B'), 1437);
  EXPECT_EQ(DEVREST('B'), 1437 * 1024);
  ASSERT_TRUE(qor::Workspace::next_disk('B'));
  EXPECT_FALSE(L_FSTAT(P("B:\\A.001").raw()));
  EXPECT_EQ(DEV_USE_REST_UNIT('B'), 1440);
  EXPECT_FALSE(qor::Workspace::next_disk('B')) << "the last disk is in";
}

TEST_F(State, FullFileNameCheckAndRename) {
  for (const char* ok : {"B:\\DATA\\DRAFT.001", "DRAFT.001", "\\SUB\\図面.001", "M:DRAFT.0A1"})
    EXPECT_TRUE(FULLFNAME_CHECK(P(ok).raw())) << ok;
  for (const char* bad : {"", "B:", "B:\\", "B:\\A\\\\B.001", "A|B.001", "A?.001", "1:\\A.001", "DRAFT.", "A\"B"})
    EXPECT_FALSE(FULLFNAME_CHECK(P(bad).raw())) << bad;

  qortest::write_file(ws.drive('B') / "OLD.001", "old");
  qortest::write_file(ws.drive('B') / "TAKEN.001", "taken");
  int32_t st = -1;
  FRENAME(P("B:\\OLD.001").raw(), P("B:\\TAKEN.001").raw(), &st);
  EXPECT_EQ(st, 5);
  FRENAME(P("B:\\OLD.001").raw(), P("C:\\TEMP\\NEW.001").raw(), &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(qortest::read_file(ws.drive('C') / "TEMP" / "NEW.001"), "old");
  FRENAME(P("B:\\OLD.001").raw(), P("B:\\X.001").raw(), &st);
  EXPECT_EQ(st, 2);
}

TEST_F(State, FileBracketNests) {
  auto others_kept_out = [&] {
    int fd = ::open((qor::Workspace::run_dir() / "fdhold.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    bool out = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return out;
  };
  EXPECT_FALSE(others_kept_out());
  FDHOLD();
  FDHOLD();
  EXPECT_TRUE(others_kept_out());
  FDFREE();
  EXPECT_TRUE(others_kept_out()) << "the inner FDFREE keeps the bracket";
  FDFREE();
  EXPECT_FALSE(others_kept_out());
  FDFREE();  // one too many does nothing
  EXPECT_FALSE(others_kept_out());
  FDHOLD();
  EXPECT_TRUE(others_kept_out()) << "the bracket still works after it";
  FDFREE();
  EXPECT_FALSE(others_kept_out());
}

}  // namespace
