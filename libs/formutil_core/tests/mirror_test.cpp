#include <gtest/gtest.h>

#include <unistd.h>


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

TEST(SharedMirror, HeldLockTimesOutAndStaleLockIsTakenOver) {
  Forms w(true);
  fs::create_directories(Forms::host(w.f.shared));
  RecordingUi ui;
  // Held by a live process (this one's parent).
  const std::string live = qor::owner_tag(qor::running_owner(getppid()));
  qortest::write_file(Forms::host("D:\\UFUSING.LOG"), live);
  {
    formu::SharedSession s(w.f, ui);
    s.SetLockWait(1);
    EXPECT_FALSE(s.Pull());
    s.Refresh();
  }
  EXPECT_EQ(ui.messages, std::vector<int>{16});
  EXPECT_EQ(qortest::read_file(Forms::host("D:\\UFUSING.LOG")), live);  // not ours to remove

  // Left by a process that no longer runs.
  qor::Owner dead = qor::self_owner();
  dead.start += 1;
  qortest::write_file(Forms::host("D:\\UFUSING.LOG"), qor::owner_tag(dead));
  formu::SharedSession s(w.f, ui);
  s.SetLockWait(1);
  EXPECT_TRUE(s.Pull());
  s.Refresh();
  EXPECT_FALSE(fs::exists(Forms::host("D:\\UFUSING.LOG")));
}
