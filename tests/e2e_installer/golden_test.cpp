// A fixture media installed into a workspace set up as an installed suite:
// everything the installation leaves behind (installed files, list files,
// the installed-package list read back plain, the undo records and their
// backups, the markers, the control copy, the revision list and the
// registry) equals a golden listing.
#include <gtest/gtest.h>

#include <algorithm>

#include "install_fixture.h"
#include "lzh/lzh.h"
#include "qortest/golden.h"

namespace {

namespace fs = std::filesystem;
using insttest::InstallFixture;
using qor::reg::Hive;

// Writes the media folder that the installer reads: the loose files, one archive and two scripts.
// It returns void because ASSERT_EQ leaves the function with a plain return.
void BuildMedia(InstallFixture& f) {
  f.ControlFile();
  f.MediaFile("VERUP.TXT", "");
  f.MediaFile("README.TXT", "Velmar 1.20\r\n");
  f.MediaFile("APPS.LST", "SURVEY\r\nROADS\r\n");
  f.MediaFile("OLDAPPS.LST", "SHEETS\r\n");
  f.MediaFile("PACKAGE.INF", "PKG-ROADS\r\n");
  f.MediaFile("SUB/SETUP.INI", "[SETUP]\r\nMODE=1\r\n");
  // The archive, packed by our writer.
  qortest::TempDir src;
  // With 3000 bytes the program is over the 2000-byte limit of Listing, so the golden file holds
  // its size and not its content.
  qortest::write_file(src.path() / "ROADS.EXE", std::string(3000, 'r'));
  qortest::write_file(src.path() / "DATA" / "ROADS.TBL", "table 1\r\ntable 2\r\n");
  qortest::write_file(src.path() / "APP.INI", "[APP]\r\nNEW=1\r\n");
  // Member names use a backslash for the folder, while the source paths are host paths. The source
  // folder is temporary and has to last until the archive is written.
  ASSERT_EQ(lzh::WriteArchive(f.Media() / "ROADS.LZH",
                              {{"ROADS.EXE", src.path() / "ROADS.EXE"},
                               {"DATA\\ROADS.TBL", src.path() / "DATA" / "ROADS.TBL"},
                               {"APP.INI", src.path() / "APP.INI"}},
                              lzh::Method::Lh5),
            lzh::Result::Ok);
  // The two IF blocks depend on A:\APP\OLD.INI, which InstalledSuite creates: the file is there
  // and newer than 2000-01-01, so the first block runs and the block for a missing file is
  // skipped. A:\NEVER therefore must not appear in the listing.
  f.MediaFile("INST00.DAT",
              "; the programs, with undo records\r\n"
              "1.20/AB123456\r\n"
              "README\r\n"
              "Roads added.\r\n"
              "READMEEND\r\n"
              "UNINST,Road programs\r\n"
              "C README.TXT A:\\APP\\\r\n"
              "L ROADS.LZH %INSTALL_DRIVE\\INSTALL_AP_PATH%APP\\\r\n"
              "A APPS.LST A:\\APP\\\r\n"
              "P OLDAPPS.LST A:\\APP\\\r\n"
              "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\ROADS\" \"ON\"\r\n"
              "IF A:\\APP\\OLD.INI>=20000101\r\n"
              "C SUB\\SETUP.INI A:\\APP\\\r\n"
              "END\r\n"
              "IF !A:\\APP\\OLD.INI\r\n"
              "C README.TXT A:\\NEVER\\\r\n"
              "END\r\n"
              "INSTEND\r\n");
  // This script opens its block with INST where the first one has UNINST. Its three commands add
  // to a list, set a registry value and start a program with one argument.
  f.MediaFile("INST01.DAT",
              "1.20/AB123456\r\n"
              "INST,Settings\r\n"
              "A PACKAGE.INF A:\\INSTALL\r\n"
              "R HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\LEVEL 2\r\n"
              "X A:\\TOOLS\\MARK.EXE \"%QorSYS\\INSTALL%\"\r\n"
              "INSTEND\r\n");
}

// Puts the earlier state in place, chosen to collide with the media: README.TXT and APP.INI exist
// with other content, APPS.LST already holds SURVEY, and the SHEETS line named by OLDAPPS.LST is
// present. It must run before the installer reads its environment.
void InstalledSuite(InstallFixture& f) {
  qortest::write_file(f.ws.drive('A') / "APP" / "README.TXT", "Velmar 1.10\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "APP.INI", "[APP]\r\nOLD=1\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "OLD.INI", "");
  qortest::write_file(f.ws.drive('A') / "APP" / "APPS.LST", "SHEETS\r\nSURVEY\r\n");
  std::string packages = "PKG-BASE\r\nPKG-SURVEY\r\n";
  // Scrambles the text in place, so this has to come before the write; Listing turns it back for
  // the golden file.
  inst::ScrambleBytes(packages);
  qortest::write_file(f.ws.drive('A') / "INSTALL" / "package.5", packages);
  qortest::write_file(f.ws.drive('A') / "Readme.ver", "AB000001\r\n");
  // The shell repeats the printf format for each argument, so mark.out gets one line per argument
  // and shows how the X command passed them.
  qortest::write_file(f.ws.drive('A') / "TOOLS" / "mark", "#!/bin/sh\nprintf '%s\\r\\n' \"$@\" > mark.out\n");
  // The script needs the execute permission to be started as a program.
  fs::permissions(f.ws.drive('A') / "TOOLS" / "mark", fs::perms::owner_all);
  // Starts as OFF, so the ON set by the first script is a visible change.
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorAPP", "ROADS", "OFF");
}

// Puts "  | " before each line and drops its line end, so "SURVEY\r\nROADS\r\n" gives two lines.
// Text with and without a final line end prints alike; only the size in the listing tells them
// apart.
std::string Printable(const std::string& bytes) {
  std::string out;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += "  | " + line + "\n";
  }
  return out;
}

// Every file below a folder, in name order: its size and what it holds
// (archives by their members, the package list unscrambled).
std::string Listing(const fs::path& root, const std::string& drive) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file() && !it->is_symlink()) files.push_back(it->path());
  // A directory iterator gives no fixed order, so without the sort the listing could differ
  // between machines.
  std::sort(files.begin(), files.end());
  std::string out;
  for (const fs::path& file : files) {
    // The path is taken relative to the drive's folder, which keeps the temporary workspace path
    // out of the golden file.
    const std::string rel = fs::relative(file, root).generic_string();
    std::string bytes = qortest::read_file(file);
    out += drive + rel + " (" + std::to_string(bytes.size()) + " bytes)\n";
    if (rel.ends_with(".LZH")) {
      std::vector<lzh::Member> members;
      lzh::ListArchive(file, members);
      for (const auto& m : members) out += "  member " + m.name + " " + std::to_string(m.size) + "\n";
    } else if (rel.ends_with("package.5")) {
      inst::UnscrambleBytes(bytes);
      out += "  unscrambled:\n" + Printable(bytes);
    } else if (bytes.find('\0') == std::string::npos && bytes.size() < 2000) {
      // Content is printed only for files under 2000 bytes without a null byte; others show just
      // their size line.
      out += Printable(bytes);
    }
  }
  return out;
}

// The steps follow the order of an installation: environment, media, contents, check, scan, run,
// record, clean up. The control number found while loading the contents is handed to the run, and
// the listing is taken last so that it shows the state after the clean-up.
TEST(Golden, AFixtureMediaInstalledLeavesTheGoldenListing) {
  InstallFixture f;
  BuildMedia(f);
  InstalledSuite(f);
  ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
  ASSERT_EQ(f.installer.OpenInstallMedia(), 0);
  const inst::InstallContents contents = f.installer.LoadInstallContents();
  ASSERT_TRUE(f.installer.CheckInstallMedia(insttest::kMedia));
  f.installer.RemoveRevisionRecords();
  ASSERT_EQ(f.installer.ScanInstallScripts(false), 2);
  // Six commands count in INST00.DAT (C, L, A, P, R and the C under the true condition) and three
  // in INST01.DAT (A, R, X).
  EXPECT_EQ(f.installer.CommandTotal(), 9);  // the line under the false condition is not counted
  const inst::WorkerResult r = f.installer.RunAllItems(contents.new_control_number);
  ASSERT_TRUE(r.completed);
  EXPECT_EQ(r.failures, 0);
  // A message box during the run fails the test and prints its code and text, but the listing is
  // still compared.
  for (const auto& b : f.boxes) ADD_FAILURE() << b.code << " " << b.text;
  f.installer.RecordInstalledRevision();
  f.installer.CleanUpWorkFolders();

  std::string listing = Listing(f.ws.drive('A'), "A:/") + Listing(f.ws.drive('C'), "C:/");
  listing += "registry:\n" + Printable(qortest::read_file(f.ws.root() / "settings" / "registry.ini"));
  qortest::expect_golden_file(std::string(GOLDEN_DIR) + "/listing.txt", listing);
}

}  // namespace
