// Owners of work files, the ledger of what they made, and claims of files
// for writing across processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <vector>
#include <string>

#include "qcore/file_replace.h"
#include "qcore/owner.h"
#include "qcore/writer_lock.h"
#include "qortest/tempdir.h"

namespace fs = std::filesystem;
using qortest::write_file;

namespace {

// Runs `body` in a child process made by fork and waits for it; gives the
// child's owner as it ran.
template <class F> qor::Owner in_child(F body) {
  int p[2];
  if (::pipe(p) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    qor::Owner me = qor::self_owner();
    body();
    (void)!::write(p[1], &me, sizeof me);
    ::_exit(0);
  }
  ::close(p[1]);
  qor::Owner child{};
  (void)!::read(p[0], &child, sizeof child);
  ::close(p[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  return child;
}

}  // namespace

TEST(Owner, AProcessIsItsIdAndStartTime) {
  const qor::Owner me = qor::self_owner();
  EXPECT_EQ(me.pid, ::getpid());
  EXPECT_GT(me.start, 0u);
  EXPECT_TRUE(qor::owner_alive(me));
  // The same id with another start time is another process.
  EXPECT_FALSE(qor::owner_alive({me.pid, me.start + 1}));

  qor::Owner gone = in_child([] {});
  EXPECT_GT(gone.pid, 0);
  EXPECT_FALSE(qor::owner_alive(gone));

  qor::Owner back;
  ASSERT_TRUE(qor::parse_owner_tag(qor::owner_tag(me), back));
  EXPECT_EQ(back, me);
  for (const char* bad : {"", "-", "12", "12-", "-34", "1x-2", "1-2-3", "0-5", "12-3 "})
    EXPECT_FALSE(qor::parse_owner_tag(bad, back)) << bad;
}

// What an owner that has ended noted is removed by a later run: files, a
// folder with its contents, what a save left beside a file; a path that a
// running owner noted too stays, and so does everything of a running owner.
TEST(Owner, ALaterRunRemovesWhatDeadOwnersMade) {
  qortest::TempWorkspace ws;
  const fs::path t = ws.root() / "tmp";
  fs::create_directories(t);
  write_file(t / "MINE.WF", "running owner");
  qor::own_path(t / "MINE.WF");
  qor::own_path(t / "SHARED");

  in_child([&] {
    for (const char* n : {"W1.WF", "CN1", "SHARED", "GONE.WF"}) qor::own_path(t / n);
    write_file(t / "W1.WF", "work");
    write_file(t / "W1.WF.~sv.77.3", "half a save");
    write_file(t / "W1.WFX", "another file");
    write_file(t / "CN1" / "00000000.WF", "work");
    write_file(t / "SHARED" / "KEEP.WF", "work");
    write_file(t / "GONE.WF.~sv.77.4", "half a save");
  });

  EXPECT_EQ(qor::remove_paths_of_dead_owners(), 2);
  EXPECT_FALSE(fs::exists(t / "W1.WF"));
  EXPECT_FALSE(fs::exists(t / "W1.WF.~sv.77.3"));
  EXPECT_FALSE(fs::exists(t / "CN1"));
  EXPECT_FALSE(fs::exists(t / "GONE.WF.~sv.77.4"));
  EXPECT_TRUE(fs::exists(t / "W1.WFX"));
  EXPECT_TRUE(fs::exists(t / "SHARED" / "KEEP.WF"));
  EXPECT_TRUE(fs::exists(t / "MINE.WF"));
  // The dead owner's notes went with its files; this process's stay.
  EXPECT_EQ(std::distance(fs::directory_iterator(ws.root() / "run" / "owners"), fs::directory_iterator()), 1);
  EXPECT_EQ(qor::remove_paths_of_dead_owners(), 0);
}

// A workspace copied with what a dead owner noted in it: a run in the copy
// removes the copy's work files, never the original's, also after a ledger
// that an older workspace wrote with host paths of the original.
TEST(Owner, ACopiedWorkspaceRemovesItsOwnWorkFilesOnly) {
  qortest::TempDir t;
  const fs::path w0 = t.path() / "W0", r = t.path() / "R";
  ASSERT_TRUE(qor::Workspace::open(w0));
  const qor::Owner dead = in_child([&] {
    qor::own_path(w0 / "drives" / "B" / "W1.WF");
    qor::own_path(w0 / "run" / "sessions" / "9-9");
  });
  write_file(w0 / "drives" / "B" / "W1.WF", "work");
  write_file(w0 / "drives" / "B" / "W2.WF", "work");
  write_file(w0 / "run" / "sessions" / "9-9" / "windows.lst", "B:\\A.DRW\n");
  const fs::path ledger = fs::path("run") / "owners" / qor::owner_tag(dead);
  EXPECT_EQ(qortest::read_file(w0 / ledger).find(w0.string()), std::string::npos) << qortest::read_file(w0 / ledger);
  qor::Workspace::close();
  fs::copy(w0, r, fs::copy_options::recursive);
  // What an older workspace noted: the original's host paths.
  const std::string old_notes = (w0 / "drives" / "B" / "W2.WF").string() + '\0' + "R" +
                                (w0 / "drives" / "B" / "W2.WF").string() + '\0';
  write_file(r / "run" / "owners" / qor::owner_tag({dead.pid, dead.start + 1}), old_notes);

  ASSERT_TRUE(qor::Workspace::open(r, false));
  EXPECT_EQ(qor::remove_paths_of_dead_owners(), 3);
  qor::Workspace::close();
  for (const char* p : {"drives/B/W1.WF", "drives/B/W2.WF", "run/sessions/9-9"}) {
    EXPECT_FALSE(fs::exists(r / p)) << p;
    EXPECT_TRUE(fs::exists(w0 / p)) << p;
  }
  EXPECT_TRUE(fs::exists(w0 / ledger));
}

// A replacement killed before its rename leaves its temporary beside the
// file it replaces (a drawing, no work file): a later run removes that
// temporary and keeps the file, and keeps the temporary of a replacement
// that is still under way.
TEST(Owner, ALaterRunRemovesWhatAKilledReplacementLeft) {
  qortest::TempWorkspace ws;
  const fs::path t = ws.root() / "data";
  fs::create_directories(t);
  write_file(t / "PLAN.DRW", "the last whole save");
  write_file(t / "OTHER.DRW", "another drawing");
  qor::FileReplacement running;
  ASSERT_TRUE(running.begin(t / "OTHER.DRW", ".~sv"));
  in_child([&] {
    qor::FileReplacement killed;
    if (!killed.begin(t / "PLAN.DRW", ".~sv")) return;
    (void)!::write(killed.fd(), "half", 4);
    ::_exit(0);  // killed: no destructor drops the temporary
  });
  auto names = [&] {
    std::vector<std::string> n;
    for (auto& e : fs::directory_iterator(t)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  };
  ASSERT_EQ(names().size(), 4u);
  qor::remove_paths_of_dead_owners();
  const std::vector<std::string> left = names();
  ASSERT_EQ(left.size(), 3u) << ::testing::PrintToString(left);
  EXPECT_EQ(left[0], "OTHER.DRW");
  EXPECT_EQ(left[1].rfind("OTHER.DRW.~sv.", 0), 0u) << left[1];
  EXPECT_EQ(left[2], "PLAN.DRW");
  EXPECT_EQ(qortest::read_file(t / "PLAN.DRW"), "the last whole save");
}

// A file claimed for writing by one process is refused to another, which
// learns the holder; claims of one process count; the end of the holder
// frees the file.
TEST(WriterLock, AFileIsClaimedByOneProcessAtATime) {
  qortest::TempWorkspace ws;
  const fs::path f = ws.root() / "D.DRW";
  write_file(f, "drawing");
  fs::create_symlink(f, ws.root() / "LINK.DRW");

  int go[2], done[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t child = ::fork();
  if (child == 0) {
    char c = qor::claim_for_writing(f) ? 1 : 0;
    (void)!::write(go[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(go[0], &c, 1), 1);
  ASSERT_EQ(c, 1);
  pid_t holder = 0;
  EXPECT_FALSE(qor::claim_for_writing(ws.root() / "LINK.DRW", &holder)) << "the same file by a link";
  EXPECT_EQ(holder, child);
  EXPECT_TRUE(qor::claim_for_writing(ws.root() / "OTHER.DRW"));
  (void)!::write(done[1], &c, 1);
  int st = 0;
  ::waitpid(child, &st, 0);

  ASSERT_TRUE(qor::claim_for_writing(f, &holder));
  EXPECT_TRUE(qor::claim_for_writing(f)) << "a second open of this process";
  qor::release_writing(f);
  child = ::fork();
  if (child == 0) ::_exit(qor::claim_for_writing(f) ? 1 : 0);
  ::waitpid(child, &st, 0);
  EXPECT_EQ(WEXITSTATUS(st), 0) << "still held after one of two releases";
  qor::release_writing(f);
  child = ::fork();
  if (child == 0) ::_exit(qor::claim_for_writing(f) ? 1 : 0);
  ::waitpid(child, &st, 0);
  EXPECT_EQ(WEXITSTATUS(st), 1);
  qor::release_writing(ws.root() / "OTHER.DRW");
}
