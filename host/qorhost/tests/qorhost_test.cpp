// The host does not wait on a task that has already ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Runs qorhost; -1 when it has not ended within `limit_ms` (it is then ended).
int run_host(const std::vector<std::string>& args, const fs::path& out, int limit_ms) {
  std::string bin = std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "";
  std::vector<std::string> argv{bin + "/qorhost"};
  argv.insert(argv.end(), args.begin(), args.end());
  int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  pid_t pid = qor::proc::spawn(argv, opt);
  ::close(fd);
  int code = qor::proc::wait(pid, limit_ms);
  if (code < 0) qor::proc::terminate(pid);
  return code;
}

// A task that ends before it takes the command: the host reports it at once
// instead of waiting out its (long) time-out.
TEST(Qorhost, CommandToATaskThatHasEndedFailsAtOnce) {
  ASSERT_NE(std::getenv("QOR_BIN"), nullptr);
  qortest::TempDir dir;
  std::string ws = (dir.path() / "ws").string();
  fs::path out = dir.path() / "out.txt";
  fs::create_directories(dir.path() / "template");
  ASSERT_EQ(run_host({"--workspace", ws, "--init", "--from", (dir.path() / "template").string(), "--bin",
                      std::getenv("QOR_BIN")},
                     out, 10000),
            0);
  fs::path msgs = dir.path() / "send.msg";
  qortest::write_file(msgs, "text8 DIE\nhex 01\n");
  for (const char* command : {"1:1", "9"}) {
    int code = run_host({"--workspace", ws, "run", "A:NUBTASK.EXE", "--send", msgs.string(), "--command",
                         command, "--timeout", "60000"},
                        out, 8000);
    std::string text = qortest::read_file(out);
    EXPECT_EQ(code, 1) << command << "\n" << text;
    EXPECT_NE(text.find("command 1: the task took no command"), std::string::npos) << text;
    EXPECT_NE(text.find("task ended with code 3"), std::string::npos) << text;
  }
}

}  // namespace
