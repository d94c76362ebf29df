/*
 * Runs the folder, system and drive queries against a TempWorkspace, which each test creates
 * before it reads or writes a setting. Values are put in through the settings calls and read back
 * through the library's exported functions, so defaults, precedence and path clean-up are tested
 * together.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dir_lo/y4dir_lo.h"

using namespace qor;

TEST(Folders, NumberedFoldersAndTheirFallback) {
  qortest::TempWorkspace ws;
  uint8_t buf[256];
  char letter = 0;
  // Nothing set: every folder is the fallback.
  DRIVETESTDIRECTORY(3, buf);
  EXPECT_EQ(pstr_view(buf), "C:\\TEMP\\");
  DRIVETESTDRIVE(3, &letter);
  EXPECT_EQ(letter, 'C');

  ASSERT_TRUE(dirs::set_folder(0, "a:\\SYS"));
  // A plain last-byte check would take this trail byte for a closing backslash and add none; the
  // expected "B:\表\" proves the separator is still appended.
  ASSERT_TRUE(dirs::set_folder(9, "B:\\表"));  // ends in a 0x5C trail byte
  ASSERT_TRUE(dirs::set_folder(44, "SXF\\"));
  DRIVETESTDIRECTORY(0, buf);
  EXPECT_EQ(pstr_view(buf), "a:\\SYS\\");
  DRIVETESTDRIVE(0, &letter);
  EXPECT_EQ(letter, 'A');
  DRIVETESTDIRECTORY(9, buf);
  EXPECT_EQ(pstr_view(buf), "B:\\表\\");
  DRIVETESTDRIVE(44, &letter);
  EXPECT_EQ(letter, ' ');

  // The current user's setting wins over the machine's.
  ASSERT_TRUE(reg::set_string(reg::Hive::CurrentUser, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER0",
                              "D:\\MINE\\"));
  // The machine's FOLDER0 is still "a:\SYS" here, so this passes only if the user's value is
  // looked up first.
  EXPECT_EQ(dirs::folder(0), "D:\\MINE\\");
}

TEST(Folders, SystemQueries) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(SYSTEMISVARNOK());
  EXPECT_EQ(SYSTEMOSVERSION(), 5);
  reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  reg::set_string(reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "OSVERSION", "2");
  EXPECT_TRUE(SYSTEMISVARNOK());
  EXPECT_EQ(SYSTEMOSVERSION(), 2);
}

// The shipped default workspace names every folder the drawing converter
// asks for.
TEST(Folders, ShippedWorkspaceNamesTheConverterFolders) {
  const char* src = std::getenv("QOR_SOURCE");
  // Stops the test before a null pointer reaches the path constructor below.
  ASSERT_NE(src, nullptr);
  qortest::TempWorkspace ws;
  const auto shipped = std::filesystem::path(src) / "share" / "workspace" / "settings" / "registry.ini";
  qortest::write_file(Workspace::settings_dir() / "registry.ini", qortest::read_file(shipped));
  struct Case {
    int16_t no;
    const char* path;
  } cases[] = {{0, "C:\\QOR\\"},  {3, "C:\\TEMP\\"},  {8, "C:\\QOR\\"},   {44, "C:\\QOR\\"},
               {72, "C:\\QOR\\"}, {81, "C:\\TEMP\\"}, {82, "C:\\TEMP\\"}, {200, "C:\\QOR\\"}};
  uint8_t buf[256];
  for (const auto& c : cases) {
    // Folders 3, 81 and 82 expect the same text as the fallback, so the path alone could not tell
    // a shipped entry from a missing one.
    EXPECT_TRUE(reg::qor_string("QorDRIVE", "FOLDER" + std::to_string(c.no)).has_value()) << c.no;
    DRIVETESTDIRECTORY(c.no, buf);
    EXPECT_EQ(pstr_view(buf), c.path) << c.no;
  }
}

TEST(Folders, DriveInformationFromTheWorkspace) {
  qortest::TempWorkspace ws;
  const auto drives = Workspace::settings_dir() / "drives.ini";
  ASSERT_TRUE(ini::write_string(drives, "DISKS", "A", "FD1;FD2"));
  ASSERT_TRUE(ini::write_string(drives, "NOTREADY", "B", "1"));
  // '1' and ' ' fail the letter check, while 'Q' passes it and is unknown because the workspace
  // has no folder for it.
  struct {
    char letter;
    int16_t kind, state;
  } cases[] = {{'B', 3, 0}, {'b', 3, 0}, {'C', 3, 0}, {'A', 2, 0}, {'Q', 0, 1}, {'1', 0, 1}, {' ', 0, 1}};
  for (const auto& c : cases) {
    // Starting at -1, which is no valid answer, exposes a call that leaves an output unwritten.
    int16_t kind = -1, state = -1;
    DRIVEINFORMATION(c.letter, &kind, &state);
    EXPECT_EQ(kind, c.kind) << c.letter;
    EXPECT_EQ(state, c.state) << c.letter;  // B is not ready, yet the workspace has it
  }
}
