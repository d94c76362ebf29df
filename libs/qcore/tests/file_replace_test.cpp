// Replacing a file whole through a locked temporary beside its real file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qcore/file_replace.h"
#include "qortest/tempdir.h"

using qortest::read_file;
using qortest::TempDir;
using qortest::write_file;
namespace fs = std::filesystem;

namespace {

bool put(qor::FileReplacement& r, const std::string& text) {
  return ::write(r.fd(), text.data(), text.size()) == ssize_t(text.size());
}

// Names in `dir` that begin with `prefix`, sorted.
std::vector<std::string> names_from(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) {
    std::string n = e.path().filename().string();
    if (n.compare(0, prefix.size(), prefix) == 0) out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// Through a chain of links (one relative, one into another folder) the
// target is replaced and keeps its mode; the links stay links.
TEST(FileReplace, FollowsLinksAndKeepsTheMode) {
  TempDir d;
  fs::create_directories(d.path() / "data");
  fs::path real = d.path() / "data" / "F.DAT";
  write_file(real, "old");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink(real, d.path() / "mid");
  fs::create_symlink("mid", d.path() / "F.LNK");

  qor::FileReplacement r;
  ASSERT_TRUE(r.begin(d.path() / "F.LNK", ".~t"));
  EXPECT_EQ(names_from(d.path() / "data", "F.DAT.~t.").size(), 1u) << "beside the target";
  ASSERT_TRUE(put(r, "new"));
  ASSERT_TRUE(r.commit());
  EXPECT_EQ(read_file(real), "new");
  EXPECT_TRUE(fs::is_symlink(d.path() / "F.LNK"));
  EXPECT_TRUE(fs::is_symlink(d.path() / "mid"));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_TRUE(names_from(d.path() / "data", "F.DAT.~t").empty());
}

// A temporary held by a replacement under way is not stale; an abandoned
// replacement leaves the target as it was; ones left behind (either form)
// are removed, names that only look alike stay.
TEST(FileReplace, OnlyATemporaryNobodyHoldsIsStale) {
  TempDir d;
  fs::path f = d.path() / "F.DAT";
  write_file(f, "old");
  {
    qor::FileReplacement r;
    ASSERT_TRUE(r.begin(f, ".~t"));
    ASSERT_TRUE(put(r, "half"));
    qor::remove_stale_replacement(f, ".~t");
    EXPECT_EQ(names_from(d.path(), "F.DAT.~t").size(), 1u) << "in use";
  }
  EXPECT_TRUE(names_from(d.path(), "F.DAT.~t").empty());
  EXPECT_EQ(read_file(f), "old");

  for (const char* n : {"F.DAT.~t", "F.DAT.~t.99999.7", "F.DAT.~t.1.x", "F.DAT.~t.12", "F.DAT.~tt"})
    write_file(d.path() / n, "left by a crash");
  qor::remove_stale_replacement(f, ".~t");
  EXPECT_EQ(names_from(d.path(), "F.DAT.~t"),
            (std::vector<std::string>{"F.DAT.~t.1.x", "F.DAT.~t.12", "F.DAT.~tt"}));
  EXPECT_EQ(read_file(f), "old");
}

// Temporaries are found wherever they lie in a folder too large to be read
// in one go: among a thousand other files, all of each kind go, and nothing
// else does.
TEST(FileReplace, StaleTemporariesAmongManyFilesAllGo) {
  TempDir d;
  const fs::path f = d.path() / "F.DAT";
  write_file(f, "old");
  for (int i = 0; i < 1000; ++i) {
    write_file(d.path() / ("OTHER_FILE_WITH_A_LONGER_NAME_" + std::to_string(i) + ".DAT"), "x");
    if (i % 100 == 50) write_file(d.path() / ("F.DAT.~t.4242." + std::to_string(i)), "left by a crash");
  }
  qor::remove_stale_replacement(f, ".~t");
  EXPECT_TRUE(names_from(d.path(), "F.DAT.~t").empty());
  EXPECT_EQ(names_from(d.path(), "OTHER_FILE_").size(), 1000u);
  EXPECT_EQ(read_file(f), "old");
}

// Two replacements of one file under way at once write temporaries of
// their own: each commits whole and the last commit wins.
TEST(FileReplace, ReplacementsAtOnceNeverShareATemporary) {
  TempDir d;
  fs::path f = d.path() / "F.DAT";
  write_file(f, "old");
  qor::FileReplacement a, b;
  ASSERT_TRUE(a.begin(f, ".~t"));
  ASSERT_TRUE(b.begin(f, ".~t"));
  EXPECT_EQ(names_from(d.path(), "F.DAT.~t").size(), 2u);
  ASSERT_TRUE(put(a, "first, the longer one"));
  ASSERT_TRUE(put(b, "second"));
  ASSERT_TRUE(b.commit());
  EXPECT_EQ(read_file(f), "second");
  ASSERT_TRUE(a.commit());
  EXPECT_EQ(read_file(f), "first, the longer one");
  EXPECT_TRUE(names_from(d.path(), "F.DAT.~t").empty());
}

// A finished work file put in place over a link's target; one that cannot
// be put leaves the target as it was and goes.
TEST(FileReplace, AFinishedFileIsPutInPlace) {
  TempDir d;
  fs::create_directories(d.path() / "data");
  write_file(d.path() / "data" / "T.PDB", "old");
  fs::create_symlink(d.path() / "data" / "T.PDB", d.path() / "T.LNK");
  write_file(d.path() / "data" / "~W.TMP", "new");
  ASSERT_TRUE(qor::put_in_place(d.path() / "data" / "~W.TMP", d.path() / "T.LNK"));
  EXPECT_EQ(read_file(d.path() / "data" / "T.PDB"), "new");
  EXPECT_TRUE(fs::is_symlink(d.path() / "T.LNK"));
  EXPECT_FALSE(fs::exists(d.path() / "data" / "~W.TMP"));

  write_file(d.path() / "~X.TMP", "newer");
  EXPECT_FALSE(qor::put_in_place(d.path() / "~X.TMP", d.path() / "NO" / "SUCH.PDB"));
  EXPECT_FALSE(fs::exists(d.path() / "~X.TMP"));
  EXPECT_FALSE(qor::put_in_place(d.path() / "~MISSING.TMP", d.path() / "T.LNK"));
  EXPECT_EQ(read_file(d.path() / "data" / "T.PDB"), "new");
}
