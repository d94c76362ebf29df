// The tool sxfdump loads the SXF library from the program folder's SXFLIB
// and prints the golden picture of a file.
#include <qcore/process.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = std::string(std::getenv("QOR_SOURCE")) + "/platform/common_lib/tests";

int run_dump(std::vector<std::string> args, const std::string& out_file, const std::string& err_file = "/dev/null") {
  int fd = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int efd = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  qor::proc::SpawnOptions opt;
  opt.stdout_fd = fd;
  opt.stderr_fd = efd;
  args.insert(args.begin(), std::string(std::getenv("QOR_BIN")) + "/sxfdump");
  int rc = qor::proc::run(args, opt);
  ::close(fd);
  ::close(efd);
  return rc;
}

}  // namespace

TEST(Sxfdump, PrintsTheGoldenPictureOfBothKinds) {
  qortest::TempDir tmp;
  for (const char* f : {"sheet.sfc", "fills.p21"}) {
    SCOPED_TRACE(f);
    std::string out = (tmp.path() / "out.txt").string();
    EXPECT_EQ(run_dump({kFixtures + "/fixtures/" + f}, out), 0);
    EXPECT_EQ(qortest::read_file(out), qortest::read_file(kFixtures + "/golden/" + f + ".txt"));
  }
}

TEST(Sxfdump, RefusesWhatItCannotRead) {
  qortest::TempDir tmp;
  std::string out = (tmp.path() / "out.txt").string();
  qortest::write_file(tmp.path() / "broken.sfc", "ISO-10303-21;\nHEADER;\n");
  std::string err = (tmp.path() / "err.txt").string();
  EXPECT_EQ(run_dump({(tmp.path() / "broken.sfc").string()}, out), 1);
  EXPECT_NE(qortest::read_file(out).find("result=-10002"), std::string::npos);
  EXPECT_EQ(run_dump({(tmp.path() / "plan.dxf").string()}, out, err), 1);
  EXPECT_NE(qortest::read_file(err).find("sxfdump --help"), std::string::npos);
  EXPECT_EQ(run_dump({"a.sfc", "b.sfc"}, out, err), 1);
  EXPECT_NE(qortest::read_file(err).find("sxfdump --help"), std::string::npos);
  for (const char* flag : {"--help", "-h"}) {
    EXPECT_EQ(run_dump({flag}, out), 0);
    EXPECT_EQ(qortest::read_file(out).rfind("usage: sxfdump FILE", 0), 0u);
  }
}
