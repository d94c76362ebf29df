// Drawing locks and the binder mark in the session's state: seen by another
// process, one lock for every spelling of a path, kept after the locker ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cad_et/y4cad_et.h"

namespace {

bool locking(std::string_view path) { return CADZUMENLOCKING(qor::PStr(path).raw()); }
int32_t lock(std::string_view path) { return CADZUMENLOCK(qor::PStr(path).raw()); }
int32_t unlock(std::string_view path) { return CADZUMENUNLOCK(qor::PStr(path).raw()); }

// Runs `f` in a child process; its answer is the child's exit code.
template <class F>
int in_child(F f) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(f());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CadEt, LocksAreSharedByTheSessionsProcesses) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(locking("B:\\SET\\PLAN.001"));
  EXPECT_EQ(lock("B:\\SET\\PLAN.001"), 0);
  // every spelling of the path names the same lock
  EXPECT_TRUE(locking("b:/set/plan.001"));
  EXPECT_FALSE(locking("B:\\SET\\PLAN.002"));
  // another process sees it, and its unlock holds for everybody
  EXPECT_EQ(in_child([] { return locking("B:\\SET\\PLAN.001") ? 1 : 0; }), 1);
  EXPECT_EQ(in_child([] { return unlock("B:\\SET\\PLAN.001") == 0 ? 1 : 0; }), 1);
  EXPECT_FALSE(locking("B:\\SET\\PLAN.001"));
  // a lock taken by a process that has ended stays until it is released
  EXPECT_EQ(in_child([] { return lock("B:\\SET\\表.001") == 0 ? 1 : 0; }), 1);
  EXPECT_TRUE(locking("B:\\SET\\表.001"));
  EXPECT_EQ(unlock("B:\\SET\\表.001"), 0);
  EXPECT_EQ(unlock("B:\\SET\\表.001"), 0);  // not locked: nothing to do
  EXPECT_FALSE(locking("B:\\SET\\表.001"));
}

TEST(CadEt, EmptyAndInvalidPathsAreRefused) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(lock(""), -1);
  EXPECT_FALSE(locking(""));
  EXPECT_FALSE(CADZUMENLOCKING(nullptr));
  EXPECT_EQ(CADBINDERLOCK(qor::PStr("").raw()), -1);
}

TEST(CadEt, BinderMarkIsTheLastFolderGiven) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(y4cad_et::current_binder(), "");
  EXPECT_EQ(CADBINDERLOCK(qor::PStr("D:\\layset").raw()), 0);
  EXPECT_EQ(CADBINDERLOCK(qor::PStr("D:\\ｺﾐｭﾆｹｰｼｮﾝ\\樹").raw()), 0);
  EXPECT_EQ(in_child([] { return y4cad_et::current_binder() == "D:\\ｺﾐｭﾆｹｰｼｮﾝ\\樹" ? 1 : 0; }), 1);
}

}  // namespace
