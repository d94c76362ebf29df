#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "fixture.h"
#include "formutil_core/shared_mirror.h"
#include "qcore/owner.h"

using namespace formutest;

namespace {

std::vector<std::string> listed(const formu::Folders& f) {
  std::vector<std::string> out;
  for (const auto& e : formu::ReadFormList(f.user + "USERFORM.ini")) out.push_back(e.file);
  return out;
}

}  // namespace

TEST(SharedMirror, PullTakesOverAnotherWorkstationsDeletion) {
  Forms w(true);
  fs::create_directories(Forms::host(w.f.shared));
  ASSERT_TRUE(Forms::make(w.f.user + "ONE.CFD", "一", 14, true));
  ASSERT_TRUE(Forms::make(w.f.user + "TWO.CFD", "二", 14, true));
  RecordingUi ui;
  {
    formu::SharedSession s(w.f, ui);
    ASSERT_TRUE(s.Pull());  // an empty shared folder takes nothing away
    EXPECT_TRUE(fs::exists(Forms::host(s.LockPath())));
    s.Refresh();
    EXPECT_FALSE(fs::exists(Forms::host(s.LockPath())));
  }
  EXPECT_EQ(listed(w.f), (std::vector<std::string>{"ONE.CFD", "TWO.CFD"}));
  ASSERT_TRUE(fs::exists(Forms::host(w.f.shared + "TWO.CFD")));

  // Another workstation deletes TWO and adds THREE.
  fs::remove(Forms::host(w.f.shared + "TWO.CFD"));
  ASSERT_TRUE(Forms::make(w.f.shared + "THREE.CFD", "三", 1, false));
  formu::SharedSession s(w.f, ui);
  ASSERT_TRUE(s.Pull());
  s.Refresh();
  EXPECT_EQ(listed(w.f), (std::vector<std::string>{"ONE.CFD", "THREE.CFD"}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST(SharedMirror, MissingSharedFolderOrSettingKeepsLocalForms) {
  Forms w(true);
  ASSERT_TRUE(Forms::make(w.f.user + "ONE.CFD", "一", 14, true));
  RecordingUi ui;
  {
    formu::SharedSession s(w.f, ui);
    EXPECT_FALSE(s.Pull());
    s.Refresh();
  }
  EXPECT_EQ(ui.messages, std::vector<int>{16});
  EXPECT_TRUE(fs::exists(Forms::host(w.f.user + "ONE.CFD")));
  EXPECT_FALSE(fs::exists(Forms::host(w.f.shared)));  // not made silently
  EXPECT_FALSE(fs::exists(Forms::host("D:\\UFUSING.LOG")));

  qor::reg::delete_value(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "COMMON_SYSCAB_USERINF");
  const formu::Folders f = formu::ReadFolders();
  EXPECT_TRUE(f.shared.empty());
  formu::SharedSession s(f, ui);
  EXPECT_FALSE(s.Pull());
  s.Refresh();
  EXPECT_TRUE(fs::exists(Forms::host(w.f.user + "ONE.CFD")));
}

namespace {

// "<tag>@<host> <boot>" of a process on this machine.
std::string lock_of(const qor::Owner& o) {
  const std::string self = formu::LockText();
  return qor::owner_tag(o) + self.substr(self.find('@'));
}

}  // namespace

TEST(SharedMirror, HeldLockTimesOutAndStaleLockIsTakenOver) {
  Forms w(true);
  fs::create_directories(Forms::host(w.f.shared));
  RecordingUi ui;
  // Held by a live process of this machine (this one's parent), and by a
  // process of another machine or a lock of unknown make: none is taken,
  // and the person is told who holds it.
  const std::string live = lock_of(qor::running_owner(getppid()));
  for (const std::string& held : {live, std::string("4242-1@other-ws 0f00"), std::string("4242-1")}) {
    SCOPED_TRACE(held);
    qortest::write_file(Forms::host("D:\\UFUSING.LOG"), held);
    ui.messages.clear();
    ui.names.clear();
    {
      formu::SharedSession s(w.f, ui);
      s.SetLockWait(1);
      EXPECT_FALSE(s.Pull());
      s.Refresh();
    }
    EXPECT_EQ(ui.messages, std::vector<int>{16});
    ASSERT_EQ(ui.names.size(), 1u);
    EXPECT_NE(ui.names[0], "");
    EXPECT_EQ(qortest::read_file(Forms::host("D:\\UFUSING.LOG")), held);  // not ours to remove
  }
  EXPECT_NE(formu::MessageText(16, "other-ws (4242)").find("other-ws (4242) が使用中です。"), std::string::npos);

  // Left by a process of this machine that no longer runs.
  qor::Owner dead = qor::self_owner();
  dead.start += 1;
  qortest::write_file(Forms::host("D:\\UFUSING.LOG"), lock_of(dead));
  formu::SharedSession s(w.f, ui);
  s.SetLockWait(1);
  EXPECT_TRUE(s.Pull());
  s.Refresh();
  EXPECT_FALSE(fs::exists(Forms::host("D:\\UFUSING.LOG")));
}

// An empty lock file is what a holder that died as it made the lock left:
// once it has stood a few seconds it is taken over, where it held every
// change for twelve hours. The lock taken holds its text from the moment
// it is there, and nothing else is left beside it.
TEST(SharedMirror, AnEmptyLockIsTakenOverAndOursHoldItsText) {
  Forms w(true);
  fs::create_directories(Forms::host(w.f.shared));
  RecordingUi ui;
  const fs::path lock = Forms::host("D:\\UFUSING.LOG");
  qortest::write_file(lock, "");
  const timespec stood[2] = {{std::time(nullptr) - formu::kEmptyLockAge - 5, 0},
                             {std::time(nullptr) - formu::kEmptyLockAge - 5, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, lock.c_str(), stood, 0), 0);
  formu::SharedSession s(w.f, ui);
  s.SetLockWait(1);
  ASSERT_TRUE(s.Pull());
  EXPECT_EQ(qortest::read_file(lock), formu::LockText());
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(lock.parent_path()))
    if (e.path().filename().string().rfind("UFUSING", 0) == 0) beside.push_back(e.path().filename().string());
  EXPECT_EQ(beside, std::vector<std::string>{"UFUSING.LOG"});
  s.Refresh();
  EXPECT_FALSE(fs::exists(lock));
  EXPECT_EQ(ui.messages, std::vector<int>{});
}

TEST(SharedMirror, OnlyThisMachineJudgesItsHolders) {
  qor::Owner dead = qor::self_owner();
  dead.start += 1;
  const std::string self = formu::LockText();
  const std::string machine = self.substr(self.find('@') + 1);
  const std::string host = machine.substr(0, machine.rfind(' '));
  const long young = 5, old = formu::kLockStaleAge + 1;
  struct Case {
    std::string text;
    long age;
    formu::LockState state;
    std::string holder;
  } cases[] = {
      {self, young, formu::LockState::kHeld, host + " (" + std::to_string(getpid()) + ")"},
      {self, old, formu::LockState::kHeld, host + " (" + std::to_string(getpid()) + ")"},  // alive, however old
      {lock_of(dead), young, formu::LockState::kAbandoned, host + " (" + std::to_string(dead.pid) + ")"},
      // The same process id and start of an earlier boot of this machine.
      {qor::owner_tag(qor::self_owner()) + "@" + host + " another-boot", young, formu::LockState::kAbandoned,
       host + " (" + std::to_string(getpid()) + ")"},
      // A dead-looking process of another machine is never judged here.
      {qor::owner_tag(dead) + "@other-ws 0f00", young, formu::LockState::kHeld,
       "other-ws (" + std::to_string(dead.pid) + ")"},
      {"4242-1@other-ws 0f00", old, formu::LockState::kAbandoned, "other-ws (4242)"},
      {"4242-1", young, formu::LockState::kHeld, "4242-1"},
      {"", young, formu::LockState::kHeld, ""},  // being written
      {"", formu::kEmptyLockAge + 1, formu::LockState::kAbandoned, ""},  // its maker died making it
      {"4242-1", old, formu::LockState::kAbandoned, "4242-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " age " + std::to_string(c.age));
    std::string holder;
    EXPECT_EQ(formu::ProbeLock(c.text, c.age, formu::kLockStaleAge, holder), c.state);
    EXPECT_EQ(holder, c.holder);
  }
}

// A user-form list that cannot be made anew (its name is taken by a
// folder) is message 20 with its name; the lock goes all the same.
TEST(SharedMirror, AListThatCannotBeRebuiltIsSaid) {
  Forms w(true);
  fs::create_directories(Forms::host(w.f.shared));
  ASSERT_TRUE(Forms::make(w.f.user + "ONE.CFD", "一", 14, true));
  fs::create_directories(Forms::host(w.f.user + "USERFORM.ini") / "kept");
  RecordingUi ui;
  formu::SharedSession s(w.f, ui);
  ASSERT_TRUE(s.Pull());
  s.Refresh();
  EXPECT_EQ(ui.messages, std::vector<int>{20});
  EXPECT_EQ(ui.names, std::vector<std::string>{w.f.user + "USERFORM.ini"});
  EXPECT_FALSE(fs::exists(Forms::host(s.LockPath())));
  EXPECT_TRUE(fs::is_directory(Forms::host(w.f.user + "USERFORM.ini") / "kept"));
}
