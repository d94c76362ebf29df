// Every program with a command line answers --help and -h with its usage on
// standard output and exit 0, and names --help when an argument is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qortest/host.h"
#include "qortest/run.h"

namespace {

qortest::Run run(const std::vector<std::string>& argv) {
  qortest::RunOptions o;
  o.err = qortest::Err::Capture;
  o.limit_ms = 10000;
  return qortest::run_program(argv, o);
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
      const qortest::Run r = run({bin + c.program, flag});
      EXPECT_EQ(r.code, 0) << r.err;
      EXPECT_EQ(r.out.rfind(std::string("usage: ") + c.program, 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
    if (c.refuses) {
      std::vector<std::string> argv{bin + c.program};
      argv.insert(argv.end(), c.wrong.begin(), c.wrong.end());
      const qortest::Run r = run(argv);
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find(std::string(c.program) + " --help"), std::string::npos) << r.err;
    }
  }
}

}  // namespace
