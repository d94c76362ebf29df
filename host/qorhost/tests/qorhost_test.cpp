// The host does not wait on a task that has already ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

// A task that ends before it takes the command: the host reports it at once
// instead of waiting out its (long) time-out.
TEST(Qorhost, CommandToATaskThatHasEndedFailsAtOnce) {
  qortest::HostWorkspace host;
  fs::create_directories(host.dir() / "template");
  auto init = host.init(host.dir() / "template");
  ASSERT_EQ(init.code, 0) << init.out;
  fs::path msgs = host.write("send.msg", "text8 DIE\nhex 01\n");
  for (const char* command : {"1:1", "9"}) {
    // -1 when it has not ended within the limit (it is then ended).
    auto r = host.host({"run", "A:NUBTASK.EXE", "--send", msgs.string(), "--command", command, "--timeout", "60000"},
                       {}, 8000);
    EXPECT_EQ(r.code, 1) << command << "\n" << r.out;
    EXPECT_NE(r.out.find("command 1: the task took no command"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("task ended with code 3"), std::string::npos) << r.out;
  }
}

// A --bin names the program folder "A:" for its run alone: the workspace
// keeps the folder it was made with, and a later run without --bin starts
// the programs of that folder again.
TEST(Qorhost, BinNamesTheProgramFolderForItsRunAlone) {
  qortest::HostWorkspace host;
  fs::create_directories(host.dir() / "template");
  auto init = host.init(host.dir() / "template");
  ASSERT_EQ(init.code, 0) << init.out;
  const fs::path drives = host.root() / "settings" / "drives.ini", elsewhere = host.dir() / "elsewhere";
  fs::create_directories(elsewhere);
  const std::string kept = qortest::read_file(drives);
  fs::path msgs = host.write("send.msg", "text8 DIE\nhex 01\n");
  const std::vector<std::string> run = {"run", "A:NUBTASK.EXE", "--send", msgs.string(), "--timeout", "5000"};
  std::vector<std::string> with_bin = {"--bin", elsewhere.string()};
  with_bin.insert(with_bin.end(), run.begin(), run.end());
  // The folder of --bin has no such program.
  auto r = host.host(with_bin, {}, 8000);
  EXPECT_NE(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("started A:NUBTASK.EXE"), std::string::npos) << r.out;
  EXPECT_EQ(qortest::read_file(drives), kept);
  r = host.host(run, {}, 8000);
  EXPECT_NE(r.out.find("started A:NUBTASK.EXE"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("task ended with code 3"), std::string::npos) << r.out;
}

}  // namespace
