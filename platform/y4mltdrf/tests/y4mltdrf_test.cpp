// Multi-user drawings from the workspace settings, and their lock held by
// one live process at a time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4mltdrf/y4mltdrf.h"

namespace {

class MultiUser : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(qor::Workspace::settings_dir() / "multiuser.ini")
        << "[MULTIUSER]\n1=1,G:\\SHARE\\PLAN.001\n2=2, G:\\SHARE\\SITE.001\n3=G:\\SHARE\\BAD.001\n";
  }
  static qor::PStr p(std::string_view s) { return qor::PStr(s); }
  qortest::TempWorkspace ws;
};

TEST_F(MultiUser, KindsComeFromTheSettings) {
  struct Case {
    const char* path;
    bool multi;
    int32_t kind;
  } cases[] = {
      {"G:\\SHARE\\PLAN.001", true, 1},
      {"g:/share/plan.001", true, 1},  // another spelling of the same file
      {"G:\\SHARE\\SITE.001", true, 2},
      {"G:\\SHARE\\BAD.001", false, 0},  // an entry without a kind
      {"G:\\SHARE\\OTHER.001", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MULTIUSERUSEDRAFT(p(c.path).raw()), c.multi) << c.path;
    EXPECT_EQ(MULTIUSERKINDGET(p(c.path).raw()), c.kind) << c.path;
  }
}

TEST_F(MultiUser, OneLiveProcessHoldsTheLock) {
  const qor::PStr plan = p("G:\\SHARE\\PLAN.001");
  EXPECT_FALSE(MULTIUSERLOCK(p("G:\\SHARE\\OTHER.001").raw()));
  ASSERT_TRUE(MULTIUSERLOCK(plan.raw()));
  EXPECT_TRUE(MULTIUSERLOCK(plan.raw()));  // this process holds it already

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  pid_t child = ::fork();
  if (child == 0) {
    char got = MULTIUSERLOCK(plan.raw()) ? 'y' : 'n';
    MULTIUSERLOCKFREE(plan.raw());  // not its lock: nothing happens
    (void)!::write(fds[1], &got, 1);
    ::_exit(0);
  }
  char got = 0;
  ASSERT_EQ(::read(fds[0], &got, 1), 1);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(got, 'n');
  EXPECT_TRUE(MULTIUSERLOCK(plan.raw()));
  MULTIUSERLOCKFREE(plan.raw());

  // a holder that ended without releasing does not keep the drawing
  child = ::fork();
  if (child == 0) ::_exit(MULTIUSERLOCK(plan.raw()) ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(MULTIUSERLOCK(plan.raw()));
  MULTIUSERLOCKFREE(plan.raw());
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
