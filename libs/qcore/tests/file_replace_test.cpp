// Replacing a file whole through a locked temporary beside its real file.
#include <gtest/gtest.h>
#include <unistd.h>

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
  EXPECT_TRUE(fs::exists(d.path() / "data" / "F.DAT.~t")) << "beside the target";
  ASSERT_TRUE(put(r, "new"));
  ASSERT_TRUE(r.commit());
  EXPECT_EQ(read_file(real), "new");
  EXPECT_TRUE(fs::is_symlink(d.path() / "F.LNK"));
  EXPECT_TRUE(fs::is_symlink(d.path() / "mid"));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(d.path() / "data" / "F.DAT.~t"));
}

// A temporary held by a replacement under way is not stale; an abandoned
// replacement leaves the target as it was; one left behind is removed.
TEST(FileReplace, OnlyATemporaryNobodyHoldsIsStale) {
  TempDir d;
  fs::path f = d.path() / "F.DAT";
  fs::path tmp = d.path() / "F.DAT.~t";
  write_file(f, "old");
  {
    qor::FileReplacement r;
    ASSERT_TRUE(r.begin(f, ".~t"));
    ASSERT_TRUE(put(r, "half"));
    qor::remove_stale_replacement(f, ".~t");
    EXPECT_TRUE(fs::exists(tmp)) << "in use";
  }
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_EQ(read_file(f), "old");

  write_file(tmp, "left by a crash");
  qor::remove_stale_replacement(f, ".~t");
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_EQ(read_file(f), "old");
}
