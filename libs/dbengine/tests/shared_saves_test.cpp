// One drawing saved by several processes at once (the engine and the
// drawing-file access library), and closes of processes that only read it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "fixture.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;
namespace fs = std::filesystem;
using Elements = std::map<int32_t, std::vector<uint8_t>>;

namespace {

constexpr const char* kPlan = "B:\\PLAN.DWG";
constexpr int kElements = 24;

// The elements writer `w` leaves after round `r`: kinds, layers and lengths
// are always the same (spread over several pages), the bytes its own.
Elements state(int w, int r) {
  Elements out;
  for (int i = 1; i <= kElements; ++i)
    out[i] = element(int16_t(1 + i % 9), int16_t(i), size_t(40 * i), uint8_t(61 * w + 7 * r + i));
  return out;
}

enum class By { Engine, Access };

// Opens the drawing, writes every element of `want` over the element of
// its number (same length, in place) and closes the drawing.
void rewrite(By by, const Elements& want) {
  if (by == By::Engine) {
    Caller c = slot3();
    c.open(kPlan);
    for (const auto& [n, bytes] : want) {
      c.seek(n);
      c.write(bytes);
    }
    c.cmd(12);
    ZUMEN_CLOSE_X3(c.blk.dbcb());
    return;
  }
  dfa_dbcb cb{};
  if (db_open_long(&cb, kPlan) != 0) return;
  for (const auto& [n, bytes] : want) {
    db_seek(&cb, n);
    db_put(&cb, bytes.data(), int16_t(bytes.size()));
  }
  db_head(&cb);
  db_close(&cb);
}

// The elements as the engine reads them (slot 1), opened and closed.
Elements engine_elements() {
  Caller c = slot1();
  c.open(kPlan);
  Elements got = c.walk();
  ZUMEN_CLOSE_X1(c.blk.dbcb());
  return got;
}


// A process of its own that runs a writer's rounds when told: it reads a
// round number from one pipe, rewrites the drawing to its state of that
// round and answers on the other.
struct Writer {
  pid_t pid = -1;
  int go = -1, done = -1;

  Writer(By by, int w) {
    int a[2], b[2];
    if (::pipe(a) != 0 || ::pipe(b) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(a[1]);
      ::close(b[0]);
      int32_t r = 0;
      while (::read(a[0], &r, sizeof r) == ssize_t(sizeof r)) {
        rewrite(by, state(w, r));
        if (::write(b[1], &r, sizeof r) != ssize_t(sizeof r)) break;
      }
      ::_exit(0);
    }
    ::close(a[0]);
    ::close(b[1]);
    go = a[1];
    done = b[0];
  }
  // Tells the process to end (once every writer started after it was told
  // too: those hold copies of its pipe).
  void stop() {
    if (go >= 0) ::close(go);
    go = -1;
  }
  ~Writer() {
    stop();
    if (done >= 0) ::close(done);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
  }
  bool start(int32_t r) { return ::write(go, &r, sizeof r) == ssize_t(sizeof r); }
  bool finished() {
    int32_t r = 0;
    return ::read(done, &r, sizeof r) == ssize_t(sizeof r);
  }
};

struct SharedSaves : ::testing::Test {
  qortest::TempWorkspace ws;
  fs::path plan() { return ws.drive('B') / "PLAN.DWG"; }

  // The drawing holding writer 0's state of round 0.
  void make_drawing() {
    write_file(plan(), new_drawing());
    Caller c = slot3();
    c.open(kPlan);
    for (const auto& [n, bytes] : state(0, 0)) c.append(bytes);
    c.cmd(12);
    ZUMEN_CLOSE_X3(c.blk.dbcb());
    ASSERT_TRUE(file_elements(plan()) == state(0, 0));
  }
  // Names in the drawing's folder other than the drawing.
  std::vector<std::string> strays() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(ws.drive('B')))
      if (e.path().filename() != "PLAN.DWG") out.push_back(e.path().filename().string());
    return out;
  }
};

}  // namespace

// Writers in processes of their own save the drawing at the same moment,
// round after round. After every round the drawing opens and holds exactly
// the elements one of them wrote in that round: nothing of two saves mixes
// and no save is cut short. Every round starts all writers of a team at
// once, so that each round is a race of its own (50 a team, each save
// synced).
TEST_F(SharedSaves, SavesAtOnceLeaveOneWritersDrawingWhole) {
  const std::vector<std::vector<By>> teams = {
      {By::Engine, By::Engine},
      {By::Engine, By::Engine, By::Engine},
      {By::Access, By::Access},
      {By::Engine, By::Access, By::Engine},
  };
  constexpr int kRounds = 50;
  for (size_t t = 0; t < teams.size(); ++t) {
    SCOPED_TRACE("team " + std::to_string(t));
    make_drawing();
    std::vector<std::unique_ptr<Writer>> writers;
    for (size_t w = 0; w < teams[t].size(); ++w) {
      writers.push_back(std::make_unique<Writer>(teams[t][w], int(w) + 1));
      ASSERT_GT(writers.back()->pid, 0);
    }
    int bad_rounds = 0;
    for (int32_t r = 1; r <= kRounds && bad_rounds < 3; ++r) {
      for (auto& w : writers) ASSERT_TRUE(w->start(r));
      for (auto& w : writers) ASSERT_TRUE(w->finished());
      Elements got = file_elements(plan());
      int matches = 0;
      for (size_t w = 0; w < writers.size(); ++w) matches += got == state(int(w) + 1, r);
      if (matches != 1 || engine_elements() != got) {
        ++bad_rounds;
        ADD_FAILURE() << "round " << r << ": the drawing is no writer's (" << got.size() << " elements)";
      }
    }
    for (auto& w : writers) w->stop();
    writers.clear();
    EXPECT_TRUE(strays().empty()) << "a temporary stayed: " << strays().front();
  }
}

// A process that only reads the drawing (opened before another's save,
// closed after it) writes nothing at its close, so the other's save stays:
// the engine and the access library as reader and as writer.
TEST_F(SharedSaves, ReadOnlyCloseKeepsAnotherProcesssSave) {
  struct Case {
    By reader, writer;
  } cases[] = {{By::Engine, By::Engine}, {By::Engine, By::Access}, {By::Access, By::Engine}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(int(k.reader)) + "/" + std::to_string(int(k.writer)));
    make_drawing();
    // The access library's close always stores its definition tables: the
    // first one brings a drawing the engine made into that form.
    dfa_dbcb first{};
    ASSERT_EQ(db_open_long(&first, kPlan), 0);
    db_close(&first);
    struct stat before {};
    ASSERT_EQ(::stat(plan().c_str(), &before), 0);
    // The reader opens and reads everything; the writer saves meanwhile.
    Caller c = slot1();
    dfa_dbcb cb{};
    if (k.reader == By::Engine) {
      c.open(kPlan);
      EXPECT_TRUE(c.walk() == state(0, 0));
    } else {
      ASSERT_EQ(db_open_long(&cb, kPlan), 0);
      EXPECT_TRUE(drawfix::walk(cb) == state(0, 0));
    }
    rewrite(k.writer, state(1, 1));
    struct stat saved {};
    ASSERT_EQ(::stat(plan().c_str(), &saved), 0);
    EXPECT_NE(saved.st_ino, before.st_ino) << "the writer replaced the drawing";
    if (k.reader == By::Engine) ZUMEN_CLOSE_X1(c.blk.dbcb());
    else db_close(&cb);

    struct stat after {};
    ASSERT_EQ(::stat(plan().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, saved.st_ino) << "the reader wrote nothing";
    EXPECT_TRUE(file_elements(plan()) == state(1, 1)) << "the writer's save stays";

  }
}

// A walk to the end prepares an append slot; when that slot is the last one
// of a directory page the next directory page is allocated at once. Closing
// without using the slot gives both back: the file is not written.
TEST_F(SharedSaves, WalkToTheEndOfAFullDirectoryPageWritesNothing) {
  write_file(plan(), new_drawing());
  Caller c = slot3();
  c.open(kPlan);
  // Five directory pages come with a new drawing; the slot after 634
  // elements (numbers skip every 128th entry) is the last one of the fifth.
  for (int i = 1; i <= 634; ++i) c.append(element(1, 1, 4, uint8_t(i)));
  c.cmd(12);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  auto bytes = read_file(plan());
  struct stat before {};
  ASSERT_EQ(::stat(plan().c_str(), &before), 0);

  Caller r = slot1();
  r.open(kPlan);
  EXPECT_EQ(r.walk().size(), 634u);
  ZUMEN_CLOSE_X1(r.blk.dbcb());
  struct stat after {};
  ASSERT_EQ(::stat(plan().c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the reader wrote nothing";
  EXPECT_TRUE(read_file(plan()) == bytes);
}
