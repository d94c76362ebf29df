// Every program with a command line answers --help and -h with its usage on
// standard output and exit 0, and names --help when an argument is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "qcore/process.h"
#include "qortest/host.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result run(qortest::HostWorkspace& ws, const std::vector<std::string>& argv) {
  const auto out = ws.dir() / "out.txt", err = ws.dir() / "err.txt";
  qor::proc::SpawnOptions o;
  o.stdout_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  o.stderr_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const pid_t pid = qor::proc::spawn(argv, o);
  ::close(o.stdout_fd);
  ::close(o.stderr_fd);
  int code = pid > 0 ? qor::proc::wait(pid, 10000) : -1;
  if (code < 0 && pid > 0) qor::proc::terminate(pid);
  return {code, qortest::read_file(out), qortest::read_file(err)};
}

TEST(Usage, HelpOfEveryCommandLineAndTheHintOnAWrongArgument) {
  qortest::HostWorkspace ws;
  const std::string bin = ws.bin() + "/";
  struct Case {
    const char* program;
    bool refuses;               // a wrong command line is refused with the hint
    std::vector<std::string> wrong;  // the wrong command line (none: no arguments)
  };
  const Case cases[] = {
      {"qorhost", true, {"--workspace", (ws.dir() / "w").string(), "--bogus"}},
      {"DRWVIEW", true, {"--bogus", "1"}},
      {"PICXLATE", true, {"/x", "A", "B"}},
      {"PICRECNV", true, {"/x", "A", "B"}},
      {"FACEPICK", true, {}},
      {"Y4SXFLOG", false, {}},
      {"csftool", true, {"--bogus"}},
      {"sxfdump", true, {"--bogus", "x"}},
      {"qorclip", true, {"bogus"}},
      {"COLRSPLT", true, {"one", "two"}},
      {"DFCHECKR", true, {}},
      {"SHELLHST", true, {}},
      {"TQDMETRA", true, {}},
      {"LHA", true, {"x"}},
      {"DRW2META", true, {}},
      {"PRNDBMAK", true, {"one"}},
      {"PRNRASTR", true, {"one"}},
      {"SXFIMPRT", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    for (const char* flag : {"--help", "-h"}) {
      const Result r = run(ws, {bin + c.program, flag});
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out.rfind(std::string("usage: ") + c.program, 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
    if (c.refuses) {
      std::vector<std::string> argv{bin + c.program};
      argv.insert(argv.end(), c.wrong.begin(), c.wrong.end());
      const Result r = run(ws, argv);
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find(std::string(c.program) + " --help"), std::string::npos) << r.err;
    }
  }
}

}  // namespace
