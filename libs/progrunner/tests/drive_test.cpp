#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "progrunner/progrunner.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

void mark(const char* section, const char* drive, const char* value) {
  ASSERT_TRUE(qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", section, drive, value));
}

TEST(ProbeDrive, ErrnoReadings) {
  const struct {
    int err, code;
  } cases[] = {{EROFS, 19}, {EACCES, 19}, {EPERM, 19}, {ENOMEDIUM, 21}, {ENXIO, 21},
               {ENODEV, 21}, {EIO, 31},   {ENOENT, 0},  {ENOSPC, 0},   {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(prun::ProbeErrorOf(c.err), c.code) << c.err;
}

TEST(ProbeDrive, MediaMarksOfTheBaseSystem) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  EXPECT_EQ(prun::ProbeDrive('B'), 0);
  EXPECT_FALSE(fs::exists(b / "TEMP.LOG"));  // the probe's own file goes again
  EXPECT_TRUE(prun::IsDriveReady('B'));

  // A TEMP.LOG that stood there stays as it was.
  qortest::write_file(b / "temp.log", "kept");
  EXPECT_EQ(prun::ProbeDrive('b'), 0);
  EXPECT_EQ(qortest::read_file(b / "temp.log"), "kept");

  // A write-protected disk is still ready; a drive without a disk is not.
  mark("PROTECT", "B", "1");
  EXPECT_EQ(prun::ProbeDrive('B'), 19);
  EXPECT_TRUE(prun::IsDriveReady('B'));
  mark("NOTREADY", "B", "1");
  EXPECT_EQ(prun::ProbeDrive('B'), 21);
  EXPECT_FALSE(prun::IsDriveReady('B'));
  mark("NOTREADY", "B", "0");
  mark("PROTECT", "B", "0");
  EXPECT_EQ(prun::ProbeDrive('B'), 0);

  // A drive the workspace has no folder for is no error of the probe's.
  EXPECT_EQ(prun::ProbeDrive('Q'), 0);
  EXPECT_EQ(prun::ProbeDrive('1'), 0);
}

}  // namespace
