// The print hand-over: the default printer from the settings, and a text
// file taken into the spool before the call answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4apspl/y4apspl.h"
#include "y4pdmap/y4pdmap.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Print, DefaultPrinterFromTheSettings) {
  qortest::TempWorkspace ws;
  qor::PStr name("stale");
  EXPECT_EQ(PRNSPOOL_DEFPRINTERNAMEGET(name.raw()), 0);
  EXPECT_EQ(name.str(), "");
  std::ofstream(qor::Workspace::settings_dir() / "print.ini") << "[PRINTER]\nDEFAULT=OFFICE-1 \n";
  EXPECT_EQ(PRNSPOOL_DEFPRINTERNAMEGET(name.raw()), 8);
  EXPECT_EQ(name.str(), "OFFICE-1");
}

TEST(Print, TextFileIsSpooledBeforeTheAnswer) {
  qortest::TempWorkspace ws;
  const auto file = qor::host_path("C:\\TEMP\\LAYLIST1.TXT").path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << "00003   ON    \x91\x77\r\n";
  int32_t result = -9;
  const qor::PStr title("層情報一覧");
  EXPECT_EQ(TQDAP_TEXTPAPER_FILEPEGIST(title.raw(), qor::PStr("C:\\TEMP\\LAYLIST1.TXT").raw(), -1, 10.0, 0, 0, 0, 0,
                                       0, &result),
            0);
  EXPECT_EQ(result, 0);
  std::filesystem::remove(file);  // the caller deletes its file at once

  const auto spool = qor::Workspace::run_dir() / "spool";
  std::vector<std::filesystem::path> jobs;
  for (const auto& e : std::filesystem::directory_iterator(spool)) jobs.push_back(e.path());
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(slurp(jobs[0]), "00003   ON    \x91\x77\r\n");
  const std::string log = slurp(qor::Workspace::run_dir() / "y4tqdap.log");
  EXPECT_EQ(log, "TQDAP_TEXTPAPER_FILEPEGIST " + jobs[0].filename().string() + " -1 10 0 0 0 0 0 " +
                     std::string(reinterpret_cast<const char*>(u8"層情報一覧")) + "\n");

  // a file that is not there is no job
  EXPECT_EQ(TQDAP_TEXTPAPER_FILEPEGIST(title.raw(), qor::PStr("C:\\TEMP\\GONE.TXT").raw(), -1, 10.0, 0, 0, 0, 0, 0,
                                       &result),
            1);
  EXPECT_EQ(result, 1);
}

}  // namespace
