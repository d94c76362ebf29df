#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "lzh/lzh.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

int RunLha(const fs::path& folder, const std::string& args) {
  const std::string cmd = "cd '" + folder.string() + "' && '" + std::string(LHA_EXE) + "' " + args + " >/dev/null 2>&1";
  const int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(Lha, PacksTheFolderAndUnpacksIt) {
  qortest::TempDir tmp;
  const fs::path stage = tmp.path() / "stage";
  fs::create_directories(stage / u8"図面" / "SUB");
  qortest::write_file(stage / "A.INI", "[x]\r\n");
  qortest::write_file(stage / fs::path(u8"図面") / "SUB" / "B.DAT", "bee");
  fs::create_symlink("/etc/passwd", stage / "LINK");
  ASSERT_EQ(RunLha(stage, "a -rxcmn BACK.LZH *"), 0);

  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(stage / "BACK.LZH", members), lzh::Result::Ok);
  std::vector<std::string> names;
  for (const auto& m : members) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.INI", "図面", "図面\\SUB", "図面\\SUB\\B.DAT"}))
      << "the link and the archive itself stay out";

  const fs::path out = tmp.path() / "out";
  fs::create_directories(out);
  ASSERT_EQ(RunLha(out, "x -rxcmn ../stage/BACK.LZH"), 0);
  EXPECT_EQ(qortest::read_file(out / "A.INI"), "[x]\r\n");
  EXPECT_EQ(qortest::read_file(out / fs::path(u8"図面") / "SUB" / "B.DAT"), "bee");
  EXPECT_FALSE(fs::exists(out / "LINK"));

  // An archive named by an absolute host path is not taken for a switch.
  const fs::path abs = tmp.path() / "ABS.LZH";
  ASSERT_EQ(RunLha(out, "a /rxcmn '" + abs.string() + "' '*'"), 0);
  EXPECT_TRUE(fs::is_regular_file(abs));
  EXPECT_FALSE(fs::exists(out / "*"));

  EXPECT_EQ(RunLha(out, "x -rxcmn ../missing.lzh"), 2);
  EXPECT_EQ(RunLha(out, "q"), 1);
}

}  // namespace
