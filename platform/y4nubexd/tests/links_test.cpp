// Task channels and server links over both transports.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/session.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

int64_t now_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// A workspace whose program folder "A:" is the build's bin folder.
class Base : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("QOR_BIN");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  }
  void TearDown() override { nubex::reset_process_state(); }
  qortest::TempWorkspace ws;
};

// Answers each request (one or two messages: a 2-byte code, then a body
// when the code is 2) with the client's tag, the code and the body.
struct TwoPartSession : nubex::RequestSession {
  std::string tag;
  explicit TwoPartSession(std::string t) : tag(std::move(t)) {}
  int parts(const nubex::Bytes& first) override { return qor::ld_i16(first.data()) == 2 ? 2 : 1; }
  void handle(std::vector<nubex::Bytes>& req, nubex::Reply& reply) override {
    nubex::Bytes out(tag.begin(), tag.end());
    for (auto& m : req) out.insert(out.end(), m.begin(), m.end());
    reply.send(out);
  }
};

std::shared_ptr<nubex::Server> two_part_server() {
  return nubex::make_server(
      [](const nubex::ClientInfo& c) { return std::make_unique<TwoPartSession>(c.tag); });
}

std::string str(const nubex::Bytes& b) { return std::string(b.begin(), b.end()); }

// ------------------------------------------------------------ task channels

TEST_F(Base, ChildReceivesThreeMessagesExactlyAndAnswersOneByte) {
  TCB tcb;
  ASSERT_EQ(TSKOPEN(&tcb, "A:NUBTASK.EXE  ", " "), 0);
  uint8_t kind = 0xFF;
  int32_t value = 0x01020304;
  EXPECT_EQ(P_SEND(&tcb, "SUM     ", 8), 0);
  EXPECT_EQ(P_SEND(&tcb, &kind, 1), 0);
  EXPECT_EQ(P_SEND(&tcb, &value, 4), 0);
  uint8_t answer = 0;
  EXPECT_EQ(P_RECV(&tcb, &answer, 1), 0);
  uint8_t sum = 0;
  for (char c : std::string("SUM     ")) sum = static_cast<uint8_t>(sum + c);
  sum = static_cast<uint8_t>(sum + 0xFF + 1 + 2 + 3 + 4);
  EXPECT_EQ(answer, sum);
  EXPECT_EQ(TSKCLS(&tcb), 0);
}

TEST_F(Base, ProgramNamesMapCaseInsensitivelyWithOrWithoutDrive) {
  for (const char* name : {"A:NUBTASK.EXE", "a:nubtask.exe", "NUBTASK.EXE", "A:NUBTASK", "A:\\NUBTASK.EXE"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(nubex::program_path(name).empty());
  }
  EXPECT_TRUE(nubex::program_path("A:NOSUCH.EXE").empty());
  // Only the program folder: no other drive, no root, no climbing out.
  qortest::write_file(ws.drive('B') / "EVIL", "#!/bin/sh\n");
  qor::fs::permissions(ws.drive('B') / "EVIL", qor::fs::perms::owner_all);
  for (const char* name : {"B:EVIL", "A:..\\..\\B\\EVIL", "..\\B\\EVIL", "C:\\TEMP\\X.EXE"})
    EXPECT_TRUE(nubex::program_path(name).empty()) << name;
  TCB tcb;
  EXPECT_EQ(TSKOPEN(&tcb, "A:NOSUCH.EXE   ", " "), 5);
}

TEST_F(Base, MessagesKeepTheirBoundariesAndLengths) {
  TCB tcb;
  ASSERT_EQ(TSKOPEN(&tcb, "A:NUBTASK.EXE", " "), 0);
  P_SEND(&tcb, "ECHO    ", 8);
  std::vector<nubex::Bytes> sent{{}, {1}, nubex::Bytes(2562, 0x5C), {0, 0, 0}};
  for (auto& m : sent) ASSERT_EQ(P_SEND(&tcb, m.data(), static_cast<int32_t>(m.size())), 0);
  for (auto& m : sent) {
    nubex::Bytes got;
    ASSERT_EQ(nubex::receive(&tcb, got, 5000), 0);
    EXPECT_EQ(got, m);
  }
  // A receive of another length copies what fits and says so.
  uint8_t big[4] = {9, 9, 9, 9};
  P_SEND(&tcb, "\x01\x02", 2);
  EXPECT_EQ(P_RECV(&tcb, big, 4), 3);
  EXPECT_EQ(big[0], 1);
  EXPECT_EQ(big[1], 2);
  EXPECT_EQ(big[2], 9);
  P_SEND(&tcb, "abcdef", 6);
  char small[3] = {};
  EXPECT_EQ(P_RECV(&tcb, small, 3), 3);
  EXPECT_EQ(std::string(small, 3), "abc");
  TSKCLS(&tcb);
}

TEST_F(Base, ChildThatDiesGivesAnErrorAtOnce) {
  TCB tcb;
  pid_t pid = 0;
  nubex::TaskStart start;
  start.program = "A:NUBTASK.EXE";
  ASSERT_EQ(nubex::start_task(start, &tcb, &pid), 0);
  P_SEND(&tcb, "DIE     ", 8);
  P_SEND(&tcb, "x", 1);
  int64_t t0 = now_ms();
  nubex::Bytes got;
  EXPECT_EQ(nubex::receive(&tcb, got, 5000), 1);
  EXPECT_LT(now_ms() - t0, 1000);
  uint8_t b;
  EXPECT_EQ(P_RECV(&tcb, &b, 1), 1);
  EXPECT_EQ(P_SEND(&tcb, "y", 1), 1);
  EXPECT_EQ(tcb.RC, 1);
  TSKCLS(&tcb);
}

TEST_F(Base, CalledWithoutAnOpenRecordIsRefused) {
  TCB tcb;
  std::memset(&tcb, 0xFF, sizeof tcb);
  uint8_t b = 0;
  EXPECT_EQ(P_SEND(&tcb, &b, 1), 4);
  EXPECT_EQ(P_RECV(&tcb, &b, 1), 4);
  EXPECT_EQ(TSKCLS(&tcb), 4);
  EXPECT_EQ(SRVUNLNK(&tcb), 4);
  // A process that was not started as a task has no channel.
  EXPECT_EQ(CTSKOPN(&tcb), 1);
}

TEST_F(Base, TaskTypeAndSystemMemoryReachTheTask) {
  for (int32_t type : {1, 0, 7}) {
    TCB tcb;
    nubex::TaskStart start;
    start.program = "A:NUBTASK.EXE";
    start.task_type = type;
    ASSERT_EQ(nubex::start_task(start, &tcb), 0);
    P_SEND(&tcb, "TYPE    ", 8);
    int32_t got = -5;
    EXPECT_EQ(P_RECV(&tcb, &got, 4), 0);
    EXPECT_EQ(got, type);
    TSKCLS(&tcb);
  }
  {
    // What the task was handed is not passed on to programs it starts.
    TCB tcb;
    nubex::TaskStart start;
    start.program = "A:NUBTASK.EXE";
    start.task_type = 1;
    ASSERT_EQ(nubex::start_task(start, &tcb), 0);
    P_SEND(&tcb, "ENV     ", 8);
    uint8_t clean = 0;
    EXPECT_EQ(P_RECV(&tcb, &clean, 1), 0);
    EXPECT_EQ(clean, 1);
    TSKCLS(&tcb);
  }
  uint8_t slot[82] = {1, 5, 'H', 'E', 'L', 'L', 'O'};
  ASSERT_EQ(SYS_MEM_PUT(0xFC50, slot, 82), 0);
  TCB tcb;
  ASSERT_EQ(TSKOPEN(&tcb, "A:NUBTASK.EXE", " "), 0);
  P_SEND(&tcb, "SYSMEM  ", 8);
  uint8_t got[82] = {};
  EXPECT_EQ(P_RECV(&tcb, got, 82), 0);
  EXPECT_EQ(0, std::memcmp(got, slot, 82));
  TSKCLS(&tcb);
}

// -------------------------------------------------------------- in process

TEST_F(Base, InProcessServerAnswersThroughTheSameCalls) {
  nubex::register_server("TWOPART ", two_part_server());
  TCB link;
  ASSERT_EQ(SRVLNK(&link, "CLIENT1 ", "TWOPART"), 0);
  ASSERT_EQ(SRVLCK(&link), 0);
  int16_t code = 2;
  EXPECT_EQ(P_SEND(&link, &code, 2), 0);
  nubex::Bytes none;
  EXPECT_EQ(nubex::receive(&link, none), 6);  // no reply before the body
  EXPECT_EQ(C_SEND(&link, "body", 4), 0);
  char reply[14];
  EXPECT_EQ(C_RECV(&link, reply, 14), 0);
  EXPECT_EQ(std::string(reply, 14), std::string("CLIENT1 \x02\x00" "body", 14));
  EXPECT_EQ(SRVUNLCK(&link), 0);
  EXPECT_EQ(SRVUNLNK(&link), 0);
  nubex::unregister_server("TWOPART");
}

// The tag is a fixed 8-character field: a full field is taken byte for byte
// (0xFF filler too), a shorter text ends at its zero byte and is padded.
TEST_F(Base, LinkTagIsReadAsAnEightCharacterField) {
  nubex::register_server("TWOPART", two_part_server());
  struct Case {
    std::string given;  // the caller's bytes
    std::string seen;   // the tag the server gets
  } cases[] = {
      {std::string("ME\0XXXXX", 8), "ME      "},
      {std::string(8, '\xFF'), std::string(8, '\xFF')},
      {"        ", "        "},
  };
  for (const auto& c : cases) {
    TCB link;
    ASSERT_EQ(SRVLNK(&link, c.given.data(), "TWOPART"), 0);
    int16_t code = 1;
    ASSERT_EQ(P_SEND(&link, &code, 2), 0);
    char reply[10];
    ASSERT_EQ(P_RECV(&link, reply, 10), 0);
    EXPECT_EQ(std::string(reply, 8), c.seen);
    SRVUNLNK(&link);
  }
  nubex::unregister_server("TWOPART");
}

TEST_F(Base, UnknownServerIsNotRunning) {
  TCB link;
  EXPECT_EQ(SRVLNKC(&link, "NOSUCH  "), 2);
  EXPECT_EQ(SRVLNK2(&link, "NOSUCH"), 2);
  EXPECT_EQ(link.RC, 2);
}

TEST_F(Base, EndNoticeReachesNubexEvenWithoutAHost) {
  int before = nubex::end_notices();
  TCB link;
  ASSERT_EQ(SRVLNK2(&link, "Nubex   "), 0);
  int16_t notice = 40;
  EXPECT_EQ(P_SEND(&link, &notice, 2), 0);
  EXPECT_EQ(nubex::end_notices(), before + 1);
}

TEST_F(Base, InProcessLockKeepsOtherThreadsOut) {
  nubex::register_server("TWOPART", two_part_server());
  TCB a, b;
  ASSERT_EQ(SRVLNK(&a, "A       ", "TWOPART"), 0);
  ASSERT_EQ(SRVLNK(&b, "B       ", "TWOPART"), 0);
  ASSERT_EQ(SRVLCK(&a), 0);
  std::atomic<bool> b_sent{false};
  std::thread t([&] {
    int16_t code = 1;
    P_SEND(&b, &code, 2);
    b_sent = true;
  });
  usleep(50000);
  EXPECT_FALSE(b_sent);  // waits for the lock
  SRVUNLCK(&a);
  t.join();
  EXPECT_TRUE(b_sent);
  nubex::Bytes got;
  EXPECT_EQ(nubex::receive(&b, got), 0);
  EXPECT_EQ(str(got), std::string("B       \x01\x00", 10));
  nubex::unregister_server("TWOPART");
}

// ------------------------------------------------------------- over a socket

// An answer larger than a message may be never reaches the client cut short
// or not at all: its link ends (status 1 at once) and the next client is
// served as before.
TEST_F(Base, OversizedAnswerOverTheSocketEndsThatLink) {
  struct Big : nubex::Session {
    void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
      size_t n = length == 4 ? static_cast<size_t>(qor::ld_i32(data)) : 1;
      reply.send(nubex::Bytes(n, 'b'));
    }
  };
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("BIGANSWR",
                             nubex::make_server([](const nubex::ClientInfo&) { return std::make_unique<Big>(); })));
  for (int32_t size : {128 * 1024 + 1, 200000, 4 << 20}) {
    TCB link;
    ASSERT_EQ(SRVLNK2(&link, "BIGANSWR"), 0);
    ASSERT_EQ(P_SEND(&link, &size, 4), 0);
    nubex::Bytes got;
    EXPECT_EQ(nubex::receive(&link, got, 3000), 1) << size << ": " << got.size() << " bytes";
    SRVUNLNK(&link);
  }
  TCB link;
  ASSERT_EQ(SRVLNK2(&link, "BIGANSWR"), 0);
  int32_t fits = 128 * 1024;
  ASSERT_EQ(P_SEND(&link, &fits, 4), 0);
  nubex::Bytes got;
  EXPECT_EQ(nubex::receive(&link, got, 3000), 0);
  EXPECT_EQ(got.size(), static_cast<size_t>(fits));
  SRVUNLNK(&link);
}

TEST_F(Base, FourConcurrentClientsOfALockedSocketServerGetTheirOwnReplies) {
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("TWOPART", two_part_server()));
  std::vector<std::thread> clients;
  std::atomic<int> wrong{0};
  for (int c = 0; c < 4; ++c) {
    clients.emplace_back([&, c] {
      TCB link;
      std::string tag = "CLIENT" + std::to_string(c) + " ";
      if (SRVLNK(&link, tag.c_str(), "TWOPART") != 0) {
        ++wrong;
        return;
      }
      for (int i = 0; i < 200; ++i) {
        SRVLCK(&link);
        int16_t code = 2;
        P_SEND(&link, &code, 2);
        std::string body = std::to_string(c * 1000 + i);
        P_SEND(&link, body.data(), static_cast<int32_t>(body.size()));
        nubex::Bytes got;
        int32_t r = nubex::receive(&link, got, 5000);
        SRVUNLCK(&link);
        if (r != 0 || str(got) != tag + std::string("\x02\x00", 2) + body) ++wrong;
      }
      SRVUNLNK(&link);
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(wrong, 0);
}

TEST_F(Base, ServerInAnotherTaskAnswersOverTheSocket) {
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("TWOPART", two_part_server()));
  TCB tcb;
  ASSERT_EQ(TSKOPEN(&tcb, "A:NUBTASK.EXE", " "), 0);
  P_SEND(&tcb, "SERVER  ", 8);
  P_SEND(&tcb, "TWOPART ", 8);
  uint8_t count = 1;
  P_SEND(&tcb, &count, 1);
  int16_t code = 1;
  P_SEND(&tcb, &code, 2);
  nubex::Bytes got;
  ASSERT_EQ(nubex::receive(&tcb, got, 5000), 0);
  EXPECT_EQ(str(got), std::string("        \x01\x00", 10));
  TSKCLS(&tcb);
}

TEST_F(Base, FourClientTasksOfALockedServerGetTheirOwnReplies) {
  // Each request is two messages. The server keeps one request buffer for
  // all its clients, as a server task reading one queue does: only the
  // lock keeps the two parts of one client together.
  struct Shared {
    nubex::Bytes pending;
    int parts = 0;
  };
  struct Slow : nubex::Session {
    std::shared_ptr<Shared> shared;
    void message(const uint8_t* d, size_t n, nubex::Reply& reply) override {
      shared->pending.insert(shared->pending.end(), d, d + n);
      if (++shared->parts < 2) return;
      usleep(1000);
      reply.send(shared->pending);
      shared->pending.clear();
      shared->parts = 0;
    }
  };
  auto shared = std::make_shared<Shared>();
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("SLOWSRV", nubex::make_server([shared](const nubex::ClientInfo&) {
    auto s = std::make_unique<Slow>();
    s->shared = shared;
    return s;
  })));
  for (int round = 0; round < 5; ++round) {
    TCB tasks[4];
    for (int c = 0; c < 4; ++c) {
      ASSERT_EQ(TSKOPEN(&tasks[c], "A:NUBTASK.EXE", " "), 0);
      P_SEND(&tasks[c], "SERVER  ", 8);
      P_SEND(&tasks[c], "SLOWSRV ", 8);
      uint8_t count = 2;
      P_SEND(&tasks[c], &count, 1);
    }
    // The four send their two parts at about the same time.
    for (int c = 0; c < 4; ++c) P_SEND(&tasks[c], "head", 4);
    for (int c = 0; c < 4; ++c) {
      std::string body = "-client" + std::to_string(c);
      P_SEND(&tasks[c], body.data(), static_cast<int32_t>(body.size()));
    }
    for (int c = 0; c < 4; ++c) {
      nubex::Bytes got;
      ASSERT_EQ(nubex::receive(&tasks[c], got, 10000), 0);
      EXPECT_EQ(str(got), "head-client" + std::to_string(c));
      TSKCLS(&tasks[c]);
    }
  }
}

TEST_F(Base, AnswerThatArrivesBeforeTheLockIsKept) {
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("TWOPART", two_part_server()));
  TCB link;
  ASSERT_EQ(SRVLNK(&link, "EARLY   ", "TWOPART"), 0);
  int16_t code = 1;
  P_SEND(&link, &code, 2);  // answered at once, before the lock is granted
  usleep(20000);
  ASSERT_EQ(SRVLCK(&link), 0);
  char reply[10];
  EXPECT_EQ(P_RECV(&link, reply, 10), 0);
  EXPECT_EQ(std::string(reply, 10), std::string("EARLY   \x01\x00", 10));
  SRVUNLCK(&link);
}

// The lock travels with the next message: nested locks hold until the last
// unlock, and a reply received into a buffer of another length is cut (or
// the buffer beyond it left alone) as on a task channel.
TEST_F(Base, NestedLockOverTheSocketHoldsOtherClientsUntilTheLastUnlock) {
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("TWOPART", two_part_server()));
  TCB a, b;
  ASSERT_EQ(SRVLNK(&a, "A       ", "TWOPART"), 0);
  ASSERT_EQ(SRVLNK(&b, "B       ", "TWOPART"), 0);
  ASSERT_EQ(SRVLCK(&a), 0);
  ASSERT_EQ(SRVLCK(&a), 0);
  int16_t code = 1;
  ASSERT_EQ(P_SEND(&a, &code, 2), 0);
  char reply[12];
  std::memset(reply, '#', sizeof reply);
  EXPECT_EQ(P_RECV(&a, reply, 12), 3);
  EXPECT_EQ(std::string(reply, 12), std::string("A       \x01\x00##", 12));
  EXPECT_EQ(SRVUNLCK(&a), 0);  // one lock still held
  ASSERT_EQ(P_SEND(&b, &code, 2), 0);
  nubex::Bytes got;
  EXPECT_EQ(nubex::receive(&b, got, 200), 6);
  ASSERT_EQ(P_SEND(&a, &code, 2), 0);
  EXPECT_EQ(P_RECV(&a, reply, 4), 3);
  EXPECT_EQ(std::string(reply, 4), "A   ");
  EXPECT_EQ(SRVUNLCK(&a), 0);
  EXPECT_EQ(nubex::receive(&b, got, 5000), 0);
  EXPECT_EQ(str(got), std::string("B       \x01\x00", 10));
  // A lock that no message took is given up without the server.
  EXPECT_EQ(SRVLCK(&a), 0);
  EXPECT_EQ(SRVUNLCK(&a), 0);
  ASSERT_EQ(P_SEND(&b, &code, 2), 0);
  EXPECT_EQ(nubex::receive(&b, got, 5000), 0);
}

TEST_F(Base, LockOfALinkWhoseServerHasEndedAnswersOne) {
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("TWOPART", two_part_server()));
  TCB link;
  ASSERT_EQ(SRVLNK2(&link, "TWOPART"), 0);
  listener.stop();
  EXPECT_EQ(SRVLCK(&link), 1);
  EXPECT_EQ(SRVUNLCK(&link), 1);
  EXPECT_EQ(P_SEND(&link, "x", 1), 1);
}

// The process id is kept between calls; a child made by fork has its own:
// the parent's records are not its own, and its links name it to the server.
TEST_F(Base, ChildMadeByForkIsNotTakenForItsParent) {
  struct Who : nubex::Session {
    pid_t pid;
    explicit Who(pid_t p) : pid(p) {}
    void message(const uint8_t*, size_t, nubex::Reply& reply) override { reply.send(&pid, sizeof pid); }
  };
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("WHO", nubex::make_server([](const nubex::ClientInfo& c) {
    return std::make_unique<Who>(c.pid);
  })));
  auto who = [](TCB* link) {
    pid_t pid = 0;
    if (P_SEND(link, "?", 1) != 0 || P_RECV(link, &pid, sizeof pid) != 0) return pid_t(-1);
    return pid;
  };
  TCB parent;
  ASSERT_EQ(SRVLNK2(&parent, "WHO"), 0);
  ASSERT_EQ(who(&parent), ::getpid());
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fails = 0;
    if (P_SEND(&parent, "?", 1) != 4) fails |= 1;
    TCB own;
    if (SRVLNK2(&own, "WHO") != 0 || who(&own) != ::getpid()) fails |= 2;
    ::_exit(fails);
  }
  int st = 0;
  ASSERT_EQ(::waitpid(child, &st, 0), child);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0) << "1: the parent's record was taken, 2: the child's link named another process";
  EXPECT_EQ(who(&parent), ::getpid());
}

TEST_F(Base, FailingServerEndsOnlyThatLink) {
  struct Throws : nubex::Session {
    void message(const uint8_t* d, size_t n, nubex::Reply& reply) override {
      if (n == 4 && std::memcmp(d, "FAIL", 4) == 0) throw std::runtime_error("bad request");
      reply.send(d, n);
    }
  };
  auto server = nubex::make_server([](const nubex::ClientInfo&) { return std::make_unique<Throws>(); });
  nubex::Listener listener;
  ASSERT_TRUE(listener.start("THROWS", server));
  nubex::register_server("THROWIN", server);
  for (const char* name : {"THROWS", "THROWIN"}) {
    SCOPED_TRACE(name);
    TCB bad, good;
    ASSERT_EQ(SRVLNK2(&bad, name), 0);
    ASSERT_EQ(SRVLNK2(&good, name), 0);
    P_SEND(&bad, "FAIL", 4);
    char r[2];
    EXPECT_NE(P_RECV(&bad, r, 2), 0);
    P_SEND(&good, "ok", 2);
    EXPECT_EQ(P_RECV(&good, r, 2), 0);
  }
  nubex::unregister_server("THROWIN");
}

TEST_F(Base, SecondListenerOfOneNameIsRefused) {
  nubex::Listener a, b;
  ASSERT_TRUE(a.start("TWOPART", two_part_server()));
  EXPECT_FALSE(b.start("TWOPART", two_part_server()));
  a.stop();
  EXPECT_FALSE(nubex::server_running("TWOPART"));
}

// Two host sessions of one workspace serve one name each for themselves:
// a link of a session reaches its session's server; a process of no
// session, or of a session without that server, reaches the one the
// workspace shares.
TEST_F(Base, EachHostSessionReachesItsOwnServers) {
  struct Reset {
    ~Reset() { qor::set_session_key(nullptr); }
  } reset;
  auto in_session = [](const char* key) { qor::set_session_key(key); };
  auto naming = [](std::string who) {
    struct Named : nubex::Session {
      std::string who;
      void message(const uint8_t*, size_t, nubex::Reply& reply) override { reply.send(who.data(), who.size()); }
    };
    return nubex::make_server([who](const nubex::ClientInfo&) {
      auto s = std::make_unique<Named>();
      s->who = who;
      return s;
    });
  };
  nubex::Listener shared, a, b;
  in_session(nullptr);
  ASSERT_TRUE(shared.start("SESSSRV", naming("workspace")));
  in_session("100-7");
  ASSERT_TRUE(a.start("SESSSRV", naming("host A")));
  in_session("200-9");
  ASSERT_TRUE(b.start("SESSSRV", naming("host B")));
  EXPECT_FALSE(nubex::Listener().start("SESSSRV", naming("again"))) << "one per name in a session";
  auto ask = [&](const char* key) {
    in_session(key);
    TCB link;
    if (SRVLNK2(&link, "SESSSRV") != 0) return std::string("not linked");
    P_SEND(&link, "?", 1);
    nubex::Bytes got;
    nubex::receive(&link, got, 3000);
    SRVUNLNK(&link);
    return str(got);
  };
  EXPECT_EQ(ask("100-7"), "host A");
  EXPECT_EQ(ask("200-9"), "host B");
  EXPECT_EQ(ask(nullptr), "workspace");
  EXPECT_EQ(ask("300-1"), "workspace");
  EXPECT_TRUE(nubex::server_shared("SESSSRV"));
  shared.stop();
  EXPECT_EQ(ask("300-1"), "not linked");
  EXPECT_FALSE(nubex::server_shared("SESSSRV"));
  EXPECT_EQ(ask("100-7"), "host A");
}

// A server that runs already (served by the host) is not taken for the one
// REGSRVOPN started: closing the record leaves the host's server running.
TEST_F(Base, ServerOpenOfANameServedAlreadyLeavesThatServerRunning) {
  nubex::Listener host;
  ASSERT_TRUE(host.start("ECHOSRV", two_part_server()));
  TCB link;
  char own[8];
  std::memset(own, ' ', 8);
  ASSERT_EQ(REGSRVOPN(&link, own, "ECHOSRV ", "A:NUBSRV.EXE   "), 0);
  ASSERT_EQ(SRVLNK(&link, "ME      ", "ECHOSRV "), 0);
  int16_t code = 1;
  P_SEND(&link, &code, 2);
  nubex::Bytes got;
  EXPECT_EQ(nubex::receive(&link, got, 5000), 0);
  EXPECT_EQ(str(got), std::string("ME      ") + std::string("\x01\x00", 2));
  EXPECT_EQ(REGSRVCLS(&link), 0);
  EXPECT_TRUE(host.running());
  EXPECT_TRUE(nubex::server_running("ECHOSRV"));
  // SRVOPEN and SRVCLS likewise.
  ASSERT_EQ(SRVOPEN(&link, "ECHOSRV ", "A:NUBSRV.EXE   "), 0);
  EXPECT_EQ(SRVCLS(&link), 0);
  EXPECT_TRUE(host.running());
}

TEST_F(Base, ServerProgramIsStartedLinkedAndClosed) {
  TCB link;
  char own[8];
  std::memset(own, 0xFF, 8);
  EXPECT_EQ(SRVLNKC(&link, "ECHOSRV "), 2);
  ASSERT_EQ(REGSRVOPN(&link, own, "ECHOSRV ", "NUBSRV.EXE     "), 0);
  ASSERT_EQ(SRVLNK(&link, "ME      ", "ECHOSRV "), 0);
  SRVLCK(&link);
  P_SEND(&link, "ping", 4);
  char reply[7];
  EXPECT_EQ(P_RECV(&link, reply, 7), 0);
  EXPECT_EQ(std::string(reply, 7), "OK:ping");
  SRVUNLCK(&link);
  EXPECT_EQ(SRVUNLNK(&link), 0);
  EXPECT_EQ(P_SEND(&link, "late", 4), 4);  // unlinked: the record only remembers the server
  EXPECT_TRUE(nubex::server_running("ECHOSRV"));
  EXPECT_EQ(REGSRVCLS(&link), 0);
  EXPECT_FALSE(nubex::server_running("ECHOSRV"));

  // SRVOPEN starts it when missing; SRVCLS ends what SRVOPEN started.
  ASSERT_EQ(SRVOPEN(&link, "RELSTOR9", "A:NUBSRV.EXE   "), 0);
  P_SEND(&link, "x", 1);
  char r2[4];
  EXPECT_EQ(P_RECV(&link, r2, 4), 0);
  EXPECT_EQ(SRVCLS(&link), 0);
  EXPECT_FALSE(nubex::server_running("RELSTOR9"));
}

}  // namespace

// A task waiting in SEMWAIT for its starter to clear the semaphore does not
// wait for ever when the starter dies first: SEMWAIT answers 1 and the task
// ends by itself.
TEST(Orphan, TaskInSemaphoreWaitEndsWhenItsStarterDies) {
  const char* bin = std::getenv("QOR_BIN");
  ASSERT_NE(bin, nullptr);
  qortest::TempWorkspace ws;
  ASSERT_TRUE(qor::Workspace::map_drive('A', bin));
  // The task, orphaned, comes back to this process.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t starter = ::fork();
  ASSERT_GE(starter, 0);
  if (starter == 0) {
    // The starter hands a command to the task and dies before clearing the
    // task's semaphore.
    ::close(fds[0]);
    TCB tcb;
    nubex::TaskStart start;
    start.program = "A:NUBTASK.EXE";
    pid_t task = 0;
    if (nubex::start_task(start, &tcb, &task) != 0) ::_exit(1);
    uint8_t one = 0;
    if (P_SEND(&tcb, "COMMAND ", 8) != 0 || P_RECV(&tcb, &one, 1) != 0) ::_exit(1);
    int16_t no = 0;
    for (auto& t : nubex::tasks())
      if (t.pid == task) no = t.task_no;
    uint8_t* area = no ? nubex::task_command_area(no) : nullptr;
    int32_t ev = 0;
    std::string name = "SEM_CMD_" + std::to_string(no);
    if (!area || OPENSEM(name.c_str(), &ev) != 0) ::_exit(1);
    qor::st_i16(area + kTaskCmdKind, 2);
    nubex::event_signal(ev);
    int64_t until = now_ms() + 5000;
    while (!nubex::semaphore_is_set(nubex::task_semaphore(no)) && now_ms() < until) ::usleep(1000);
    (void)!::write(fds[1], &task, sizeof task);
    ::_exit(0);
  }
  ::close(fds[1]);
  pid_t task = 0;
  bool got = ::read(fds[0], &task, sizeof task) == static_cast<ssize_t>(sizeof task);
  ::close(fds[0]);
  int st = 0;
  ::waitpid(starter, &st, 0);
  // Flag 0 (never set) and kind 2: the task ends with code 2.
  int code = got && task > 0 ? qor::proc::wait(task, 5000) : -1;
  if (code < 0 && got && task > 0) qor::proc::terminate(task);
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  ASSERT_TRUE(got);
  EXPECT_EQ(code, 2);
}
