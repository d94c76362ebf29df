// The tool sxfdump loads the SXF library from the program folder's SXFLIB
// and prints the golden picture of a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

// Read while statics are initialised, before any test runs, so QOR_SOURCE must already be set when
// the test program starts.
const std::string kFixtures = std::string(std::getenv("QOR_SOURCE")) + "/platform/common_lib/tests";

// sxfdump with `args`, its standard output and error caught.
qortest::Run run_dump(std::vector<std::string> args) {
  // The vector is taken by value, so putting the program's path in front leaves the caller's
  // arguments alone.
  args.insert(args.begin(), qortest::bin_program("sxfdump"));
  qortest::RunOptions o;
  o.err = qortest::Err::Capture;
  o.limit_ms = -1;
  return qortest::run_program(args, o);
}

}  // namespace

TEST(Sxfdump, PrintsTheGoldenPictureOfBothKinds) {
  for (const char* f : {"sheet.sfc", "fills.p21"}) {
    SCOPED_TRACE(f);
    const qortest::Run r = run_dump({kFixtures + "/fixtures/" + f});
    EXPECT_EQ(r.code, 0);
    // The golden name keeps the fixture's extension: sheet.sfc is compared, byte for byte, with
    // golden/sheet.sfc.txt.
    EXPECT_EQ(r.out, qortest::read_file(kFixtures + "/golden/" + f + ".txt"));
  }
}

TEST(Sxfdump, RefusesWhatItCannotRead) {
  qortest::TempDir tmp;
  qortest::write_file(tmp.path() / "broken.sfc", "ISO-10303-21;\nHEADER;\n");
  qortest::Run r = run_dump({(tmp.path() / "broken.sfc").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("result=-10002"), std::string::npos);
  // plan.dxf is never created in the folder; this refusal points to the help on standard error,
  // while the broken file's result code came on standard output.
  r = run_dump({(tmp.path() / "plan.dxf").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("sxfdump --help"), std::string::npos);
  r = run_dump({"a.sfc", "b.sfc"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("sxfdump --help"), std::string::npos);
  for (const char* flag : {"--help", "-h"}) {
    r = run_dump({flag});
    EXPECT_EQ(r.code, 0);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the usage line.
    EXPECT_EQ(r.out.rfind("usage: sxfdump FILE", 0), 0u);
  }
}
