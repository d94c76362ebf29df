#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "qcore/process.h"
#include "qortest/tempdir.h"

using namespace qor;

TEST(Process, RunsFromAnArgumentVector) {
  // The argument reaches the program as one word; no shell sees it.
  EXPECT_EQ(proc::run({"/bin/sh", "-c", "exit 7"}), 7);
  qortest::TempDir d;
  int fd = ::open((d.path() / "out").c_str(), O_CREAT | O_WRONLY, 0644);
  proc::SpawnOptions o;
  o.stdout_fd = fd;
  o.env = {{"QOR_X", "1"}};
  EXPECT_EQ(proc::run({"printf", "%s|%s", "a; rm -rf /tmp/none", "$QOR_X"}, o), 0);
  ::close(fd);
  EXPECT_EQ(qortest::read_file(d.path() / "out"), "a; rm -rf /tmp/none|$QOR_X");
  EXPECT_EQ(proc::run({"/nonexistent/program"}), -1);
}

TEST(Process, TimeoutAndTerminate) {
  pid_t pid = proc::spawn({"sleep", "30"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(proc::wait(pid, 20), -1);
  proc::terminate(pid);
  EXPECT_EQ(proc::wait(pid, 0), -1);  // already reaped
  EXPECT_EQ(proc::run({"/bin/sh", "-c", "kill -9 $$"}), 128 + 9);
}

// A wait with a time limit gives what the process ended with once it ends
// inside the limit, and -1 for a process that is not a child of this one.
TEST(Process, AWaitWithALimitTellsTheEnd) {
  int sig = -1;
  pid_t pid = proc::spawn({"/bin/sh", "-c", "sleep 0.2; exit 5"});
  ASSERT_GT(pid, 0);
  EXPECT_EQ(proc::wait(pid, 10000, &sig), 5);
  EXPECT_EQ(sig, 0);
  pid = proc::spawn({"/bin/sh", "-c", "sleep 0.2; kill -9 $$"});
  EXPECT_EQ(proc::wait(pid, 10000, &sig), 128 + 9);
  EXPECT_EQ(sig, 9);
  EXPECT_EQ(proc::wait(1, 50), -1);
}

TEST(Process, ASignalIsToldFromAnExitCode) {
  int sig = -1;
  pid_t pid = proc::spawn({"/bin/sh", "-c", "kill -9 $$"});
  EXPECT_EQ(proc::wait(pid, -1, &sig), 128 + 9);
  EXPECT_EQ(sig, 9);
  pid = proc::spawn({"/bin/sh", "-c", "exit 137"});
  EXPECT_EQ(proc::wait(pid, -1, &sig), 137);
  EXPECT_EQ(sig, 0);
}
