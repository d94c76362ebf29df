/*
 * Tests the installer's start against the workspace of InstallFixture: reading folders from the
 * registry, opening the media, checking versions and wording the messages. The environment is read
 * first, then the media is opened, and only then are versions checked. Failures come back as
 * negative codes and also arrive as message boxes, which the fixture collects for Codes().
 */
#include <gtest/gtest.h>

#include "install_fixture.h"
#include "installer_core/environment.h"
#include "installer_core/messages.h"

namespace {

using insttest::InstallFixture;
using qor::reg::Hive;

TEST(Environment, FoldersFromTheRegistryAndTheirDerivedPaths) {
  InstallFixture f;
  ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
  const inst::InstallEnvironment& env = f.installer.Environment();
  // The fixture stores "A:\\" and "C:\\TEMP\\"; both lose the trailing separator, so that derived
  // paths can add their own.
  EXPECT_EQ(env.program_folder, "A:");
  EXPECT_EQ(env.work_folder, "C:\\TEMP");
  EXPECT_EQ(env.install_folder, "A:\\INSTALL");
  EXPECT_EQ(env.archiver_program, "A:\\KZT\\DAT\\..\\EXE\\LHA.EXE");
  EXPECT_EQ(env.app_stopper, "A:\\TOOLS\\ENDAPPS.EXE");
  EXPECT_EQ(env.restarter, "A:\\NUDGER\\NUDGER.EXE");
  EXPECT_EQ(env.revision_list, "A:\\Readme.ver");
  EXPECT_EQ(env.record_root, "A:\\VelmarDN");
  EXPECT_EQ(env.notes, "C:\\TEMP\\TEMP\\SET_READ.DOC");
  // The folders the run needs are made.
  for (const char* made : {"TEMP/VERUPDN", "TEMP/INSTBACK", "TEMP/TEMP"}) EXPECT_TRUE(f.Exists('C', made)) << made;
  EXPECT_TRUE(f.Exists('A', "VelmarDN"));
  // The macros of "B" copies: the program path as stored, drives as letters.
  const std::vector<std::pair<std::string, std::string>> macros{
      {"$$OS_DRV$$", "C"},  {"$$AP_DRV$$", "A"},        {"$$AP_PATH$$", "A:\\"}, {"$$DATA_DRV$$", "B"},
      {"$$WORK_DRV$$", ""}, {"$$CABRUN$$", "A:\\CABRUN\\"}, {"$$TQD$$", "A:\\TQD\\"}, {"$$QorPROGS$$", "A:\\QorPROGS\\"}};
  // The vectors are compared whole, so the order of the macros counts as well as their values.
  EXPECT_EQ(env.macros, macros);
}

TEST(Environment, MissingValuesAreEachReportedAndAMissingTempFolderFallsBack) {
  InstallFixture f;
  qor::reg::delete_value(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "KZT_DAT");
  // An empty value counts as missing, just like the deleted one above.
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "TOOLS", "");
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "QorTEMP", "C:\\NOWHERE");
  EXPECT_EQ(f.installer.ReadInstallEnvironment(), inst::kRegistry);
  // Reading goes on after the first missing value, so one run names both. The temp folder that
  // does not exist adds no box of its own.
  ASSERT_EQ(f.boxes.size(), 2u);
  EXPECT_EQ(f.boxes[0].text, "レジストリが参照できません。\rerror in \"%QorSYS\\KZT_DAT%\"");
  EXPECT_EQ(f.boxes[1].text, "レジストリが参照できません。\rerror in \"%QorSYS\\TOOLS%\"");
  EXPECT_EQ(f.boxes[1].caption, "エラー");
  EXPECT_TRUE(f.boxes[1].beep);
  // Taken from Qor_WORK, since C:\NOWHERE does not exist.
  EXPECT_EQ(f.installer.Environment().work_folder, "C:\\WORK");
}

TEST(Environment, WithoutTheSuitesKeyEveryValueIsMissingAndNoFolderIsMade) {
  qortest::TempWorkspace ws;
  inst::InstallEnvironment env;
  std::vector<std::string> missing;
  // Called directly, without an Installer, so the missing names are returned in a list and no
  // message box is involved.
  inst::LoadInstallEnvironment(env, missing);
  EXPECT_EQ(missing.size(), 5u);
  EXPECT_TRUE(env.work_folder.empty());
  // With empty base folders, a derived path would shrink to a bare name such as "VERUPDN"; nothing
  // of that kind may be created on the drive.
  EXPECT_FALSE(std::filesystem::exists(ws.drive('A') / "VERUPDN"));
  EXPECT_FALSE(std::filesystem::exists(ws.drive('A') / "VelmarDN"));
}

TEST(Environment, NormalisedFoldersAndTheInstalledVersion) {
  const struct {
    const char* in;
    const char* out;
  } folders[] = {{"", ""}, {"k", "k:"}, {"k:\\", "k:"}, {"A:\\QOR\\", "A:\\QOR"}, {"A:\\QOR", "A:\\QOR"}};
  // A lone drive letter gains its colon, a trailing separator goes, and the letter's case is kept:
  // "k" and "k:\\" both become "k:".
  for (const auto& c : folders) EXPECT_EQ(inst::NormaliseFolder(c.in), c.out) << c.in;

  InstallFixture f;
  const struct {
    const char* stored;
    int rc;
    const char* read;
  } versions[] = {{"Ver1.10", 0, "1.10"}, {"1.13", 0, "1.13"}, {"", -16, ""}, {"1.2.3", -16, ""}};
  // The prefix "Ver" is dropped on reading. Text that is no version, such as "1.2.3", gives the
  // same -16 as an empty value.
  for (const auto& c : versions) {
    qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION", c.stored);
    std::string v;
    EXPECT_EQ(inst::ReadRegistryVersion(v), c.rc) << c.stored;
    if (c.rc == 0) {
      EXPECT_EQ(v, c.read);
    }
  }
  EXPECT_TRUE(inst::WriteRegistryVersion("1.20"));
  EXPECT_EQ(qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION"), "1.20");
}

TEST(Media, OpeningAMediaGivesItsMessages) {
  InstallFixture f;
  ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
  // The steps build on one another: no folder, then an empty folder, then a faulty control file,
  // then a drive that is not ready. Their order fixes the list of codes below.
  EXPECT_EQ(f.installer.OpenInstallMedia(), inst::kMediaMissing);
  std::filesystem::create_directories(f.Media());
  EXPECT_EQ(f.installer.OpenInstallMedia(), inst::kNoInstallDisk);
  f.MediaFile("VelmarUP.INF", "Title\r\nVer1.20/AB12345\r\n1.00/\r\n1/1\r\n");  // seven characters
  EXPECT_EQ(f.installer.OpenInstallMedia(), inst::kBadControlFile);
  qor::ini::write_string(f.ws.root() / "settings" / "drives.ini", "NOTREADY", "D", "1");
  // The faulty control file is still in place, so getting this code shows that the drive's state
  // is judged before the file's content.
  EXPECT_EQ(f.installer.OpenInstallMedia(), inst::kDriveNotReady);
  EXPECT_EQ(f.Codes(), (std::vector<int>{-3, -4, -5, -1}));
  EXPECT_EQ(f.boxes[0].text, "選択されたD:\\MEDIA 1 は存在しません。");
  EXPECT_EQ(f.boxes[1].text, "D:\\MEDIA 1 にインストールディスクがありません。");
}

TEST(Media, VersionChecksAgainstTheInstalledVersion) {
  // Installed 1.10: the media's version and its target.
  const struct {
    const char* version_line;
    const char* target_line;
    int rc;
  } cases[] = {
      {"Ver1.10/AB123456", "1.00/", 0},      // equal passes
      {"Ver1.00/AB123456", "1.00/", -12},    // older than installed
      {"Ver1.30/AB123456", "1.20/", -11},    // installed below the target
      {"Ver1.1X/AB123456", "1.00/", 0},      // a revision: no version check
      {"Ver1.00/AB123456", "0.00/", 0},      // any installed version
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case keeps the boxes of one case out of the next one's Codes().
    InstallFixture f;
    ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
    f.MediaFile("VelmarUP.INF", std::string("Velmar\r\n") + c.version_line + "\r\n" + c.target_line + "\r\n1/1\r\n");
    ASSERT_EQ(f.installer.OpenInstallMedia(), 0);
    // Opening succeeds even for a media that does not fit; the refusal comes here as false, with
    // its reason only in the message box. A target of 0.00 also lifts the check for older media:
    // 1.00 passes over the installed 1.10.
    EXPECT_EQ(f.installer.CheckInstallMedia(insttest::kMedia), c.rc == 0) << c.version_line;
    EXPECT_EQ(f.Codes(), c.rc == 0 ? std::vector<int>{} : std::vector<int>{c.rc}) << c.version_line;
  }
  // No installed version at all.
  InstallFixture f;
  ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
  f.ControlFile();
  ASSERT_EQ(f.installer.OpenInstallMedia(), 0);
  // Deleted after the environment was read and the media opened, so the check has to look at the
  // registry itself and not at an earlier copy.
  qor::reg::delete_value(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION");
  EXPECT_EQ(f.installer.CheckVersions(), inst::kWrongEnvironment);
  EXPECT_EQ(f.installer.ShownVersion(), "1.20");
}

TEST(Messages, TextsAndProgress) {
  // In order: media folder, installed version, media version, lowest version required, title. The
  // texts below show which code uses which of them.
  inst::MessageContext ctx{"D:\\M", "1.10", "1.00", "1.20", "T"};
  EXPECT_EQ(inst::InstallMessageText(-11, "", ctx),
            "現在の環境 Ver 1.10です。\r『T』は、Ver 1.20以上用のインストールディスクです。\rインストールすることは出来ません。");
  EXPECT_EQ(inst::InstallMessageText(-12, "", ctx), "現在の環境 Ver 1.10です。\rVer 1.00は、インストールすることが出来ません。");
  EXPECT_EQ(inst::InstallMessageText(-13, "C X Y", ctx), "バージョンアップの内容が破損しています。\rerror in \"C X Y\"");
  for (int code : {-1, -3, -4, -5, -8, -11, -12, -13, -14, -15, -16}) EXPECT_FALSE(inst::InstallMessageText(code, "", ctx).empty());
  EXPECT_TRUE(inst::InstallMessageText(0, "", ctx).empty());
  // Rounded to the nearest, halves to even.
  EXPECT_EQ(inst::ProgressPercent(1, 8, 2), 12);  // 12.5
  // Together with the line above this pins the rounding: cutting would give 37 here, and rounding
  // halves up would give 13 there.
  EXPECT_EQ(inst::ProgressPercent(3, 8, 2), 38);  // 37.5
  EXPECT_EQ(inst::ProgressPercent(2, 3, 1), 67);
  // A zero total gives 0 instead of a division by zero, and a zero last argument gives 0 even
  // where 5 of 5 would be 100.
  EXPECT_EQ(inst::ProgressPercent(5, 0, 1), 0);
  EXPECT_EQ(inst::ProgressPercent(5, 5, 0), 0);
}

}  // namespace
