// The message board in a session: slot takes, point names and cut-in
// answers; two processes posting and taking the slots at the same time;
// the host tasks against the stand-in host programs, including a host
// that is killed or never answers.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "y4appkit/testsupport/host_tasks_internal.h"
#include "qcore/clock.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/message_board.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

// An ENAME: length byte and 40 characters.
struct Name {
  uint8_t b[41] = {};
  explicit Name(const std::string& s = "") {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
};

void put_slot(int32_t slot, uint8_t flag, const void* value, int n) {
  std::vector<uint8_t> image(size_t(n) + 1);
  image[0] = flag;
  std::memcpy(image.data() + 1, value, size_t(n));
  ASSERT_EQ(SYS_MEM_PUT(slot, image.data(), n + 1), 0);
}

uint8_t slot_flag(int32_t slot) {
  uint8_t f = 0xEE;
  SYS_MEM_GET(slot, &f, 1);
  return f;
}

// Posts an application message of `kind` with byte 1 and the mark.
void post(uint8_t kind, uint8_t byte1, char mark) {
  uint8_t m[256] = {};
  m[0] = kind;
  m[1] = byte1;
  m[255] = uint8_t(mark);
  MSG_AP(m);
}

TEST(MessageBoard, SlotTakes) {
  qortest::TempWorkspace ws;
  // Each slot: a flag byte 0 leaves the caller's value; flag 3 hands over
  // the value with flag 3 and is written back with flag 0 (value kept); a
  // second take finds bit 0 clear.
  struct Slot {
    const char* what;
    int32_t offset;
    int size;
    std::function<uint8_t(void*)> take;
  } slots[] = {
      {"GETM_EID", 0xFCD0, 4, [](void* v) { uint8_t f = 0xEE; GETM_EID(static_cast<int32_t*>(v), &f); return f; }},
      {"GETM_ANG", 0xFC00, 8, [](void* v) { uint8_t f = 0xEE; GETM_ANG(static_cast<double*>(v), &f); return f; }},
      {"GET_MESSAGE_LENGTH", 0xFC10, 8,
       [](void* v) { uint8_t f = 0xEE; GET_MESSAGE_LENGTH(static_cast<double*>(v), &f); return f; }},
      {"GETM_AP", 0xFCE0, 256, [](void* v) { uint8_t f = 0xEE; GETM_AP(static_cast<uint8_t*>(v), &f); return f; }},
  };
  for (const Slot& s : slots) {
    std::vector<uint8_t> value(size_t(s.size)), got(size_t(s.size), 0x55), keep = got;
    for (int i = 0; i < s.size; ++i) value[size_t(i)] = uint8_t(0x10 + i);
    put_slot(s.offset, 0, value.data(), s.size);
    EXPECT_EQ(s.take(got.data()), 0) << s.what;
    EXPECT_EQ(got, keep) << s.what << ": untouched when nothing waits";
    EXPECT_EQ(slot_flag(s.offset), 0) << s.what;

    put_slot(s.offset, 3, value.data(), s.size);
    EXPECT_EQ(s.take(got.data()), 3) << s.what;
    EXPECT_EQ(got, value) << s.what;
    std::vector<uint8_t> image(size_t(s.size) + 1);
    SYS_MEM_GET(s.offset, image.data(), s.size + 1);
    EXPECT_EQ(image[0], 0) << s.what;
    EXPECT_TRUE(std::equal(value.begin(), value.end(), image.begin() + 1)) << s.what;
    EXPECT_EQ(s.take(got.data()) & 1, 0) << s.what << ": taken once";
  }

  uint8_t area[256], back[256] = {};
  for (int i = 0; i < 256; ++i) area[i] = uint8_t(255 - i);
  MSG_AP(area);
  uint8_t flag = 0;
  GETM_AP(back, &flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(std::memcmp(area, back, 256), 0);
}

TEST(MessageBoard, PointNamesAndCutIn) {
  qortest::TempWorkspace ws;
  uint8_t m[256];
  // The mark of a point-name post: "X" only after a refusal.
  struct Mark {
    int before;  // -1 empty board, else the kind posted first
    char before_mark;
    char want;
  } marks[] = {{-1, 0, 'I'}, {3, 'X', 'X'}, {1, 'X', 'X'}, {3, 'I', 'I'}, {2, 'I', 'I'}};
  for (const Mark& c : marks) {
    CLR_MESSAGE_APAREA();
    if (c.before >= 0) post(uint8_t(c.before), 0, c.before_mark);
    PUT_MBD_ZPNT_NAME(Name("P12").b);
    ASSERT_TRUE(GET_MESSAGE_APAREA(m)) << c.before;
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(m[255], uint8_t(c.want)) << c.before;
  }

  // An empty name neither takes nor posts.
  post(3, 0, 'X');
  PUT_MBD_ZPNT_NAME(Name().b);
  ASSERT_TRUE(GET_MESSAGE_APAREA(m));
  EXPECT_EQ(m[0], 3);

  // Names come back only from their own kind; every read takes the message.
  Name got("keep");
  PUT_MBD_TPNT_NAME(Name("A1").b, Name().b, Name("A3").b);
  EXPECT_FALSE(REP_MBD_ZPNT_NAME(got.b));
  EXPECT_EQ(got.str(), "keep");
  EXPECT_EQ(slot_flag(0xFCE0), 0);
  PUT_MBD_ZPNT_NAME(Name("P7").b);
  EXPECT_TRUE(REP_MBD_ZPNT_NAME(got.b));
  EXPECT_EQ(got.str(), "P7");
  Name n1, n2, n3;
  PUT_MBD_TPNT_NAME(Name("A1").b, Name().b, Name("A3").b);
  EXPECT_TRUE(REP_MBD_TPNT_NAME(n1.b, n2.b, n3.b));
  EXPECT_EQ(n1.str() + "," + n2.str() + "," + n3.str(), "A1,,A3");
  EXPECT_FALSE(GET_MBD_ZPNT_NAME(got.b));

  // Cut-in answers: an empty board allows; kind 3 by its byte 1; others by
  // the mark; the refusal post.
  struct Cut {
    int kind;
    uint8_t byte1;
    char mark;
    bool want;
  } cuts[] = {{-1, 0, 0, true}, {3, 0, 'I', false}, {3, 1, 'X', true},
              {1, 0, 'X', false}, {2, 0, 'I', true}, {0, 0, 0, false}};
  for (const Cut& c : cuts) {
    if (c.kind >= 0) post(uint8_t(c.kind), c.byte1, c.mark);
    EXPECT_EQ(REP_MBD_CUT_ARI(), c.want) << c.kind << " " << int(c.byte1);
    EXPECT_EQ(slot_flag(0xFCE0), 0);
  }
  PUT_MBD_YCUT_NASI();
  EXPECT_FALSE(REP_MBD_CUT_ARI());

  // An empty figure slot: false, nothing changed.
  int32_t entity = -5, figure = -6;
  EXPECT_FALSE(GET_MBD_EID(nullptr, &entity, &figure, got.b));
  EXPECT_EQ(entity, -5);
  EXPECT_EQ(figure, -6);
  EXPECT_EQ(got.str(), "P7");
}

// Two processes each post values 1..N on a slot of their own (a value only
// when the slot is empty) and both take from both slots: every posted value
// is taken exactly once, by one of them.
TEST(MessageBoard, ConcurrentPostsAndTakesLoseNothing) {
  qortest::TempWorkspace ws;
  constexpr int kValues = 3000;
  struct Shared {
    std::atomic<int> taken[2];
    int32_t values[2][2 * kValues];
  };
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* shared = new (mem) Shared{};
  const int32_t slots[2] = {0xFCD0, 0xFC00};
  uint8_t zero[9] = {};
  SYS_MEM_PUT(slots[0], zero, 5);
  SYS_MEM_PUT(slots[1], zero, 9);

  auto take = [&](int which) {
    uint8_t flag = 0;
    int32_t v = 0;
    if (which == 0) {
      GETM_EID(&v, &flag);
    } else {
      double a = 0;
      GETM_ANG(&a, &flag);
      v = int32_t(a);
    }
    if (flag & 1) {
      const int k = shared->taken[which].fetch_add(1);
      if (k < 2 * kValues) shared->values[which][k] = v;
    }
  };
  auto work = [&](int own) {
    const int64_t until = qor::now_ms() + 60000;
    int next = 1;
    while (qor::now_ms() < until) {
      if (next <= kValues && slot_flag(slots[own]) == 0) {
        if (own == 0) {
          uint8_t image[5] = {1};
          qor::st_i32(image + 1, next);
          SYS_MEM_PUT(slots[0], image, 5);
        } else {
          uint8_t image[9] = {1};
          const double a = next;
          std::memcpy(image + 1, &a, 8);
          SYS_MEM_PUT(slots[1], image, 9);
        }
        ++next;
      }
      take(0);
      take(1);
      if (shared->taken[0] >= kValues && shared->taken[1] >= kValues) break;
    }
  };
  pid_t pids[2];
  for (int p = 0; p < 2; ++p) {
    pids[p] = fork();
    ASSERT_GE(pids[p], 0);
    if (pids[p] == 0) {
      work(p);
      _exit(0);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int s = 0; s < 2; ++s) {
    ASSERT_EQ(shared->taken[s].load(), kValues) << "slot " << s;
    std::vector<int> seen(kValues + 1, 0);
    for (int k = 0; k < kValues; ++k) {
      const int32_t v = shared->values[s][k];
      ASSERT_TRUE(v >= 1 && v <= kValues) << v;
      ++seen[size_t(v)];
    }
    for (int v = 1; v <= kValues; ++v) EXPECT_EQ(seen[size_t(v)], 1) << "slot " << s << " value " << v;
  }
  munmap(mem, sizeof(Shared));
}

TEST(ReferenceMode, WordsKeptAcrossEnd) {
  OFF_REF_PMAKE();
  EXPECT_EQ(appkit::ref_point_making(), 1);
  STT_REF_JPS(2);
  EXPECT_EQ(appkit::ref_mode(), 2);
  EXPECT_EQ(appkit::ref_point_making(), 0);
  OFF_REF_PMAKE();
  END_REF_JPS();
  EXPECT_EQ(appkit::ref_mode(), 2);
  EXPECT_EQ(appkit::ref_point_making(), 1);
  ON_REF_PMAKE();
  EXPECT_EQ(appkit::ref_point_making(), 0);
}

class HostTasks : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    log_ = host_.dir() / "calls.log";
    ::setenv("QOR_CALL_LOG", log_.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QOR_CALL_LOG");
    ::unsetenv("QOR_HOST_HOLD");
    appkit::set_host_answer_wait(30 * 60 * 1000);
  }
  // The log once it holds `last` (the host writes it after the caller's
  // send; bounded wait).
  std::string log_until(const std::string& last) { return qortest::file_once_holding(log_, last); }
  qortest::HostWorkspace host_;
  fs::path log_;
};

TEST_F(HostTasks, WakeWorkSleep) {
  struct Case {
    const char* what;
    int32_t (*call)();
    const char* log;
  } cases[] = {
      {"AP_YACHOU_TASK", [] { return AP_YACHOU_TASK(); }, "FBOOKHST -1\nFBOOKHST 1\nFBOOKHST -2\n"},
      {"AP_ZAHYO_TASK", [] { return AP_ZAHYO_TASK(); }, "XYPTHOST -1\nXYPTHOST 1\nXYPTHOST -2\n"},
      {"WAKEUP_YACHOU, SLEEP_YACHOU", [] { return WAKEUP_YACHOU() | SLEEP_YACHOU(); },
       "FBOOKHST -1\nFBOOKHST -2\n"},
      // The trial host does not answer its sleep: a receive would wait out
      // the (short) answer wait and fail with 6.
      {"trial host", [] { return appkit::wakeup_study() | appkit::sleep_study(); },
       "TRIALHST -1\nTRIALHST -2\n"},
  };
  appkit::set_host_answer_wait(5000);
  for (const Case& c : cases) {
    fs::remove(log_);
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(log_until(std::string(c.log).substr(std::string(c.log).rfind(' '))), c.log) << c.what;
  }
}

TEST_F(HostTasks, HostThatNeverAnswersOrIsKilledGivesAnError) {
  ::setenv("QOR_HOST_HOLD", "1", 1);
  // Never answers: the bounded answer wait runs out (6), and the host,
  // closed, ends.
  appkit::set_host_answer_wait(300);
  EXPECT_EQ(AP_YACHOU_TASK(), 6);
  EXPECT_NE(log_until("holding").find("FBOOKHST 1\nFBOOKHST holding "), std::string::npos);

  // Killed while the caller waits for its answer: status 1 at once.
  fs::remove(log_);
  appkit::set_host_answer_wait(10 * 60 * 1000);
  auto run = std::async(std::launch::async, [] { return AP_YACHOU_TASK(); });
  const std::string text = log_until("holding ");
  const size_t at = text.find("holding ");
  ASSERT_NE(at, std::string::npos) << text;
  const pid_t pid = pid_t(std::stol(text.substr(at + 8)));
  ASSERT_GT(pid, 1);
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_EQ(run.get(), 1);
}

}  // namespace
