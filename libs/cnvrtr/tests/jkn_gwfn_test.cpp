// Scratch-file names of the condition library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dxf/jkn_gwfn.h"
#include "core/workfile.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

using namespace cnvrtr;

class JknGwfn : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so the old values are put aside and the
  // variables cleared; otherwise a TEMP set on the machine would decide the results. An empty
  // optional marks a variable that was not set, which TearDown must unset again and not set to "".
  void SetUp() override {
    for (const char* v : {"TEMP", "TMP", "winnt"}) {
      const char* old = std::getenv(v);
      saved_.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
      ::unsetenv(v);
    }
  }
  void TearDown() override {
    for (auto& [k, v] : saved_)
      if (v)
        ::setenv(k.c_str(), v->c_str(), 1);
      else
        ::unsetenv(k.c_str());
    // This runs while the temporary workspace still exists, because the member ws is destroyed
    // only after TearDown.
    DELWORKDIRECTORY();
  }
  std::string name() {
    qor::PStr n;
    JKN_GWFN(&n.len);
    return n.str();
  }
  qortest::TempWorkspace ws;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(JknGwfn, FolderFromTempThenTmpThenWinnt) {
  ::setenv("TMP", "C:\\T2", 1);
  ::setenv("winnt", "DWINNT", 1);
  // TEMP is unset here, so TMP is taken even though winnt is set as well.
  EXPECT_EQ(name(), "C:\\T2\\00000000.WF");
  EXPECT_TRUE(std::filesystem::is_directory(qor::host_path("C:\\T2").path));
  ::setenv("TEMP", "C:\\W", 1);
  EXPECT_EQ(name(), "C:\\W\\00000000.WF");
  ::unsetenv("TEMP");
  ::unsetenv("TMP");
  // With only winnt left, its value "DWINNT" leads to the TEMP folder on drive D.
  EXPECT_EQ(name(), "D:\\TEMP\\00000000.WF");
  // A folder ending in "\" keeps it: the name has a doubled backslash.
  ::setenv("TEMP", "C:\\W\\", 1);
  EXPECT_EQ(name(), "C:\\W\\\\00000000.WF");
}

TEST_F(JknGwfn, FirstFreeCounterAndNoFileMade) {
  ::setenv("TEMP", "C:\\W", 1);
  // Numbers 0 and 1 are taken, so 2 is the first free one. Asking for a name does not reserve it:
  // two calls with no file made in between can return the same name.
  for (const char* f : {"C:\\W\\00000000.WF", "C:\\W\\00000001.WF"}) qortest::write_suite_file(f, "");
  const std::string n = name();
  EXPECT_EQ(n, "C:\\W\\00000002.WF");
  EXPECT_FALSE(std::filesystem::exists(qor::host_path(n).path));
}

TEST_F(JknGwfn, WithoutAnyFolderTheWorkFolderOfTheRun) {
  qor::PStr work;
  TEMPDIRECTORYGET(&work.len);
  // The work folder's text is joined to the file name as it stands, with no backslash put between
  // them.
  EXPECT_EQ(name(), work.str() + "00000000.WF");
}

}  // namespace
