// A lock file is made only at an absolute path: a workspace folder asked
// for while no workspace is open gives a relative one, and nothing may land
// in the folder the process stands in.
#include <gtest/gtest.h>

#include <filesystem>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileLock, ARelativePathIsNeverMadeAnAbsoluteOneIs) {
  qortest::TempDir dir;
  const fs::path here = fs::current_path();
  fs::current_path(dir.path());
  {
    qor::Workspace::close();
    const fs::path relative = qor::Workspace::run_dir() / "x.lock";
    ASSERT_TRUE(relative.is_relative()) << relative;
    qor::FileLock waiting(relative);
    qor::FileLock trying(relative, qor::FileLock::TryOnly{});
    EXPECT_FALSE(waiting.held());
    EXPECT_FALSE(trying.held());
    EXPECT_TRUE(fs::is_empty(dir.path()));
    qor::FileLock absolute(dir.path() / "run" / "x.lock");
    EXPECT_TRUE(absolute.held());
    EXPECT_TRUE(fs::exists(dir.path() / "run" / "x.lock"));
  }
  fs::current_path(here);
}

}  // namespace
