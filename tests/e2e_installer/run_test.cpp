// The installer's run of scripts in a workspace set up as an installed
// suite: the steps, their messages, the stand-ins it starts, the undo
// records and how the worker ends.
#include <gtest/gtest.h>

#include "install_fixture.h"
#include "lzh/lzh.h"
#include "qcore/run_log.h"

namespace {

namespace fs = std::filesystem;
using insttest::InstallFixture;
using qor::reg::Hive;

// One script "INST00.DAT" of the media: the header, a block and the lines.
void Script(InstallFixture& f, const std::string& block, const std::string& lines, const std::string& nn = "00") {
  f.MediaFile("INST" + nn + ".DAT", std::string(insttest::kHeader) + "\r\n" + block + "\r\n" + lines + "INSTEND\r\n");
}

inst::WorkerResult Install(InstallFixture& f) {
  EXPECT_GE(f.Open(), 0);
  return f.installer.RunAllItems(true);
}

void Archive(InstallFixture& f, const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  qortest::TempDir src;
  std::vector<lzh::Entry> entries;
  for (const auto& [member, bytes] : files) {
    std::string host = member;
    for (char& c : host)
      if (c == '\\') c = '/';
    qortest::write_file(src.path() / host, bytes);
    entries.push_back({member, src.path() / host});
  }
  ASSERT_EQ(lzh::WriteArchive(f.Media() / name, entries, lzh::Method::Lh5), lzh::Result::Ok);
}

std::string Record(const InstallFixture& f, const std::string& nn = "00") {
  return f.Read('A', "VelmarDN/Revision/01/INST" + nn + ".DAT");
}

TEST(Run, CopiesIntoFoldersAndUnderRegistryNames) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("README.TXT", "read me\r\n");
  f.MediaFile("CONF.TXT", "drive $$ap_drv$$ path $$AP_PATH$$ data $$DATA_DRV$$\r\n");
  // A target ending in a reference loses its "\": the last folder becomes the name.
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "DOCS", "A:\\DOC\\NEWNAME\\");
  Script(f, "INST,Update",
         "C README.TXT A:\\DOC\\\r\n"
         "C README.TXT %QorSYS\\DOCS%\r\n"
         "B CONF.TXT A:\\CONF\\\r\n");
  const inst::WorkerResult r = Install(f);
  ASSERT_EQ(f.installer.ItemCount(), 1);
  EXPECT_EQ(f.installer.items[0].name, "Update");
  EXPECT_EQ(f.installer.items[0].command_count, 3);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.failures, 0);
  EXPECT_TRUE(f.boxes.empty());
  EXPECT_EQ(f.Read('A', "DOC/README.TXT"), "read me\r\n");
  EXPECT_EQ(f.Read('A', "DOC/NEWNAME"), "read me\r\n");
  EXPECT_EQ(f.Read('A', "CONF/CONF.TXT"), "drive A path A:\\ data B\r\n");
  // Progress: the item's start, then each command.
  EXPECT_EQ(f.progress, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
  // An "INST," block keeps no undo lines; the header and the marker are there.
  EXPECT_EQ(Record(f), "1.20/AB123456\r\n");
  EXPECT_TRUE(f.Exists('A', "VelmarDN/Revision/01/INST00.DA_"));
}

TEST(Run, FailedCommandsAreReportedCountedAndTheRunGoesOn) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("A.TXT", "a\r\n");
  f.MediaFile("BAD.LZH", "no archive at all");
  qortest::write_file(f.ws.drive('A') / "X.INI", "");
  Script(f, "INST,Faults",
         "IF A:\\X.INI\r\n"
         "IF A:\\Y.INI\r\n"  // under a true condition "IF" is a command: -13
         "END\r\n"
         "C MISSING.TXT A:\\DOC\\\r\n"
         "L BAD.LZH A:\\OUT\\\r\n"
         "Z ANY.ZIP A:\\\r\n"
         "C A.TXT %QorSYS\\NOSUCH%A:\\DOC\\X.TXT\r\n"  // a missing value: -13, the copy still made
         "C A.TXT A:\\DOC\\%Y.TXT\r\n");                // "%" without its pair
  const inst::WorkerResult r = Install(f);
  // The scan reports the two broken references, the run every failure.
  EXPECT_EQ(f.Codes(), (std::vector<int>{-13, -13, -13, -13, -13, -14, -13, -13}));
  EXPECT_EQ(f.boxes[2].text, "バージョンアップの内容が破損しています。\rerror in \"IF A:\\Y.INI\"");
  EXPECT_EQ(r.failures, 6);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(f.Read('A', "DOC/X.TXT"), "a\r\n");
  EXPECT_EQ(f.Read('A', "DOC/Y.TXT"), "a\r\n");
  EXPECT_FALSE(f.Exists('A', "OUT/BAD.LZH"));
}

TEST(Run, ProgramsGetRegistryValuesAsOneArgumentAndEndAppsRunsOnce) {
  InstallFixture f;
  f.ControlFile();
  qortest::write_file(f.ws.drive('A') / "TOOLS" / "args",
                      "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > args.out\nexit 3\n");
  fs::permissions(f.ws.drive('A') / "TOOLS" / "args", fs::perms::owner_all);
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorSYS", "ODD", "a b;$(touch hacked)");
  Script(f, "INST,Programs",
         "X A:\\TOOLS\\ARGS.EXE \"%QorSYS\\ODD%\"\r\n"
         "@ENDAPPS\r\n"
         "@ENDAPPS\r\n");
  Script(f, "INST,Again", "@ENDAPPS\r\nC NONE.TXT A:\\\r\n", "01");
  f.MediaFile("NONE.TXT", "");
  const inst::WorkerResult r = Install(f);
  // The exit code 3 is no error; the value arrived whole, upper-cased, unread by any shell.
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(f.Read('A', "TOOLS/args.out"), "1|A B;$(TOUCH HACKED)");
  EXPECT_FALSE(f.Exists('A', "TOOLS/hacked") || f.Exists('A', "TOOLS/HACKED"));
  ASSERT_EQ(f.boxes.size(), 1u);
  EXPECT_EQ(f.boxes[0].caption, "強制終了");
  EXPECT_EQ(qortest::read_file(qor::run_log_path("endapps.log")), "ENDAPPS [/NONUI]\n");
  EXPECT_TRUE(f.installer.applications_ended);
  f.installer.CleanUpWorkFolders();
  EXPECT_EQ(qortest::read_file(qor::run_log_path("nudger.log")), "NUDGER\n");
  EXPECT_FALSE(f.Exists('C', "TEMP/VERUPDN"));
}

TEST(Run, UndoRecordOfCopiesDeletionsRegistryAndLists) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("NEW.TXT", "new\r\n");
  f.MediaFile("LIST.TXT", "two\r\nthree\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "NEW.TXT", "old\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "GONE.TMP", "gone\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "LIST.TXT", "one\r\ntwo\r\n");
  qor::reg::set_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorAPP", "MODE", "old");
  fs::create_directories(f.ws.drive('A') / "NOLIST");
  Script(f, "UNINST,Undoable",
         "C NEW.TXT A:\\APP\\\r\n"
         "C NEW.TXT A:\\APP\\\r\n"  // backed up once per item
         "C NEW.TXT A:\\FRESH\\\r\n"
         "D A:\\APP\\*.TMP\r\n"
         "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\MODE\" \"new\"\r\n"
         "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\ADDED\" \"1\"\r\n"
         "A LIST.TXT A:\\APP\r\n"
         "P LIST.TXT A:\\NOLIST\\\r\n"
         "@ENDAPPS\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.failures, 0);
  for (const auto& b : f.boxes) EXPECT_EQ(b.code, 0) << b.text;
  EXPECT_EQ(f.Read('A', "APP/NEW.TXT"), "new\r\n");
  EXPECT_EQ(f.Read('A', "FRESH/NEW.TXT"), "new\r\n");
  EXPECT_FALSE(f.Exists('A', "APP/GONE.TMP"));
  EXPECT_EQ(f.Read('A', "APP/LIST.TXT"), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(f.Read('A', "NOLIST/LIST.TXT"), "");
  EXPECT_EQ(qor::reg::get_string(Hive::CurrentUser, "SOFTWARE\\Qor\\QorAPP", "MODE"), "NEW");
  EXPECT_EQ(Record(f),
            "1.20/AB123456\r\n"
            "UNINST,UNDOABLE\r\n"
            "C NEW.TXT A:\\APP\\\r\n"
            "C GONE.TMP A:\\APP\\\r\n"
            ";*.TMP\r\n"
            "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\MODE\" \"old\"\r\n"
            "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORAPP\\ADDED\"\r\n"
            "P LIST.TXT A:\\APP\\\r\n"  // the "P" of the same list is not backed up again
            "@ENDAPPS\r\n"
            "INSTEND\r\n");
  // The old files in the backup folder.
  EXPECT_EQ(f.Read('A', "VelmarDN/Revision/01/NEW.TXT"), "old\r\n");
  EXPECT_EQ(f.Read('A', "VelmarDN/Revision/01/GONE.TMP"), "gone\r\n");
  EXPECT_EQ(f.Read('A', "VelmarDN/Revision/01/LIST.TXT"), "two\r\nthree\r\n");
  // The control copy: the media's control file and the version installed before.
  EXPECT_EQ(f.Read('A', "VelmarDN/Revision/VelmarUP.INF"), "Velmar Update\r\n1.20/AB123456\r\n1.00/\r\n1/1\r\n1.10\r\n");
}

// Each opposite command goes before every "INSTEND" of the record, in the
// blocks before as well.
TEST(Run, UndoLinesOfASecondBlockGoBeforeEachEnd) {
  InstallFixture f;
  f.ControlFile();
  for (const char* name : {"ONE.TXT", "TWO.TXT", "SIX.TXT"}) {
    f.MediaFile(name, "new\r\n");
    qortest::write_file(f.ws.drive('A') / "APP" / name, "old\r\n");
  }
  Script(f, "UNINST,First",
         "C ONE.TXT A:\\APP\\\r\n"
         "INSTEND\r\n"
         "UNINST,Second\r\n"
         "C TWO.TXT A:\\APP\\\r\n"
         "C SIX.TXT A:\\APP\\\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(Record(f),
            "1.20/AB123456\r\n"
            "UNINST,FIRST\r\n"
            "C ONE.TXT A:\\APP\\\r\n"
            "C TWO.TXT A:\\APP\\\r\n"
            "C SIX.TXT A:\\APP\\\r\n"
            "INSTEND\r\n"
            "UNINST,SECOND\r\n"
            "C TWO.TXT A:\\APP\\\r\n"
            "C SIX.TXT A:\\APP\\\r\n"
            "INSTEND\r\n");
}

TEST(Run, ArchivesUnpackAndTheirReplacedFilesArePackedForUndo) {
  InstallFixture f;
  f.ControlFile();
  Archive(f, "TOOLS.LZH", {{"T1.EXE", "tool one"}, {"SUB\\T2.DAT", "tool two"}});
  Archive(f, "FRESH.LZH", {{"F.TXT", "fresh"}});
  qortest::write_file(f.ws.drive('A') / "APP" / "T1.EXE", "old tool");
  Script(f, "UNINST,Archives",
         "L TOOLS.LZH A:\\APP\r\n"
         "L FRESH.LZH A:\\FRESH\\\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(r.failures, 0);
  EXPECT_EQ(f.Read('A', "APP/T1.EXE"), "tool one");
  EXPECT_EQ(f.Read('A', "APP/SUB/T2.DAT"), "tool two");
  EXPECT_EQ(f.Read('A', "FRESH/F.TXT"), "fresh");
  EXPECT_EQ(Record(f),
            "1.20/AB123456\r\n"
            "UNINST,ARCHIVES\r\n"
            "D A:\\APP\\SUB\\T2.DAT\r\n"
            "L TOOLS.LZH A:\\APP\\\r\n"
            ";TOOLS.LZH\r\n"
            "D A:\\FRESH\\F.TXT\r\n"
            ";FRESH.LZH\r\n"
            "INSTEND\r\n");
  // The replaced file, packed under the archive's name.
  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(f.ws.drive('A') / "VelmarDN" / "Revision" / "01" / "TOOLS.LZH", members), lzh::Result::Ok);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].name, "T1.EXE");
}

TEST(Run, ThePackageListIsEditedPlainAndStaysScrambled) {
  InstallFixture f;
  f.ControlFile();
  std::string installed = "PKG1\r\n";
  inst::ScrambleBytes(installed);
  qortest::write_file(f.ws.drive('A') / "INSTALL" / "package.5", installed);
  f.MediaFile("PACKAGE.INF", "PKG2\r\n");
  Script(f, "INST,Packages", "A PACKAGE.INF A:\\INSTALL\\\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_EQ(r.failures, 0);
  std::string list = f.Read('A', "INSTALL/package.5");
  inst::UnscrambleBytes(list);
  EXPECT_EQ(list, "PKG1\r\nPKG2\r\n");
  EXPECT_FALSE(f.Exists('A', "INSTALL/PACKAGE.INF"));
  EXPECT_FALSE(f.Exists('C', "TEMP/PACKAGE.INF"));
}

TEST(Run, BackupsThatFailAreReportedAndLeaveNoUndoLine) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("NEW.TXT", "new\r\n");
  qortest::write_file(f.ws.drive('A') / "APP" / "NEW.TXT", "old\r\n");
  // A folder where the backup copy must go.
  fs::create_directories(f.ws.drive('A') / "VelmarDN" / "Revision" / "01" / "NEW.TXT");
  Script(f, "UNINST,Blocked", "C NEW.TXT A:\\APP\\\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_EQ(f.Codes(), std::vector<int>{-13});
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(Record(f), "1.20/AB123456\r\nUNINST,BLOCKED\r\nINSTEND\r\n");
}

TEST(Run, AFileSystemErrorEndsTheWorkerWithAMessage) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("NEW.TXT", "new\r\n");
  Script(f, "INST,First", "C NEW.TXT A:\\APP\\\r\n");
  Script(f, "INST,Second", "C NEW.TXT A:\\APP2\\\r\n", "01");
  ASSERT_EQ(f.Open(), 2);
  // The record folder cannot be made: a file stands in its way.
  qortest::write_file(f.ws.drive('A') / "VelmarDN" / "Revision", "");
  const inst::WorkerResult r = f.installer.RunAllItems(true);
  EXPECT_FALSE(r.completed);
  EXPECT_FALSE(r.stopped);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(f.Codes(), std::vector<int>{-13});
  EXPECT_FALSE(f.Exists('A', "APP2"));
}

TEST(Run, StopEndsAfterTheLineAndStillWritesTheItemRecords) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("NEW.TXT", "new\r\n");
  Script(f, "INST,Stopped", "C NEW.TXT A:\\ONE\\\r\nC NEW.TXT A:\\TWO\\\r\n");
  Script(f, "INST,Never", "C NEW.TXT A:\\THREE\\\r\n", "01");
  ASSERT_EQ(f.Open(), 2);
  inst::InstallHooks h = f.Hooks();
  h.before_line = [&f] {
    if (f.installer.commands_done == 1) f.installer.stop = true;
  };
  f.installer.SetHooks(h);
  const inst::WorkerResult r = f.installer.RunAllItems(true);
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.completed);
  EXPECT_TRUE(f.Exists('A', "ONE/NEW.TXT"));
  EXPECT_FALSE(f.Exists('A', "TWO"));
  EXPECT_FALSE(f.Exists('A', "THREE"));
  EXPECT_TRUE(f.Exists('A', "VelmarDN/Revision/01/INST00.DA_"));
  EXPECT_FALSE(f.Exists('A', "VelmarDN/Revision/01/INST01.DA_"));
}

TEST(Run, ScriptsOfAnotherMediaAreListedWithoutCommandsAndNotRun) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("NEW.TXT", "new\r\n");
  f.MediaFile("INST05.DAT", "1.20/ZZ999999\r\nINST,Other\r\nC NEW.TXT A:\\OTHER\\\r\nINSTEND\r\n");
  const inst::WorkerResult r = Install(f);
  ASSERT_EQ(f.installer.ItemCount(), 1);
  EXPECT_EQ(f.installer.items[0].script_no, "05");
  EXPECT_EQ(f.installer.items[0].command_count, 0);
  EXPECT_TRUE(r.completed);
  EXPECT_FALSE(f.Exists('A', "OTHER"));
  EXPECT_FALSE(f.Exists('A', "VelmarDN/Revision/01/INST05.DAT"));
}

TEST(Records, TheRevisionListAndTheInstalledVersion) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"", "AB123456\r\n"},
      {"AB123456\r\n", "AB123456\r\nAB123456\r\n"},  // only this number: it is written again
      {"AB123456\r\nOLD00001\r\n", "AB123456\r\nOLD00001\r\n"},
      {"OLD00001\r\nshort\r\nTOO LONG LINE\r\n", "AB123456\r\nOLD00001\r\n"},
  };
  for (const auto& c : cases) {
    InstallFixture f;
    f.ControlFile();
    qortest::write_file(f.ws.drive('A') / "Readme.ver", c.before);
    ASSERT_EQ(f.Open(), 0);
    f.installer.RecordInstalledRevision();
    EXPECT_EQ(f.Read('A', "Readme.ver"), c.after) << c.before;
    EXPECT_EQ(qor::reg::get_string(Hive::LocalMachine, "SOFTWARE\\Velmar\\COMMON", "VERSION"), "1.20");
  }
}

TEST(Contents, TheListBeforeTheInstallation) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("VERUP.TXT", "");
  f.MediaFile("INST00.DAT",
              "1.20/AB123456\r\nREADME\r\nFaster reports.\r\nremark left out\r\nREADMEEND\r\nINST,Update\r\nC A B\r\nINSTEND\r\n");
  ASSERT_EQ(f.installer.ReadInstallEnvironment(), 0);
  ASSERT_EQ(f.installer.OpenInstallMedia(), 0);
  const inst::InstallContents c = f.installer.LoadInstallContents();
  EXPECT_TRUE(c.new_control_number);
  EXPECT_TRUE(c.version_up_media);
  EXPECT_EQ(c.caption, "Velmar Ver.1.20 インストール");
  EXPECT_EQ(c.lines, (std::vector<std::string>{"●管理情報", "・Velmar Ver.1.20 バージョンアップ", "・管理番号：AB123456",
                                               "・適用環境：Velmar Ver.1.00", "", "●主な内容", "Faster reports."}));
  EXPECT_EQ(f.installer.CommandTotal(), 1);
}

}  // namespace

namespace {

TEST(Records, RemovingRecordsAndWorkFoldersNeverFollowsLinks) {
  InstallFixture f;
  f.ControlFile();
  ASSERT_EQ(f.Open(), 0);
  qortest::TempDir outside;
  qortest::write_file(outside.path() / "keep" / "DATA.TXT", "kept");
  const fs::path revision = f.ws.drive('A') / "VelmarDN" / "Revision" / "01";
  qortest::write_file(revision / "INST00.DAT", "record");
  fs::create_directory_symlink(outside.path() / "keep", revision / "LINKED");
  fs::create_directory_symlink(outside.path() / "keep", f.ws.drive('C') / "TEMP" / "VERUPDN" / "LINKED");
  fs::create_directory_symlink(outside.path() / "keep", f.ws.drive('C') / "TEMP" / "INSTBACK" / "LINKED");
  f.installer.RemoveRevisionRecords();
  f.installer.CleanUpWorkFolders();
  EXPECT_FALSE(f.Exists('A', "VelmarDN/Revision"));
  EXPECT_FALSE(f.Exists('C', "TEMP/VERUPDN"));
  EXPECT_EQ(qortest::read_file(outside.path() / "keep" / "DATA.TXT"), "kept");
}

}  // namespace

namespace {

TEST(Run, UnknownCommandsAndUnclosedBlocksEndWithTheFile) {
  InstallFixture f;
  f.ControlFile();
  f.MediaFile("A.TXT", "a");
  f.MediaFile("INST00.DAT",
              "1.20/AB123456\r\nUNINST,Open\r\nQ UNKNOWN\r\nIF !A:\\NONE.INI\r\nC A.TXT A:\\U\\\r\n");  // no END, no INSTEND
  f.MediaFile("INST01.DAT", "1.20/AB123456\r\nINST,Skipped\r\nIF A:\\NONE.INI\r\nC A.TXT A:\\V\\\r\n");
  const inst::WorkerResult r = Install(f);
  EXPECT_TRUE(r.completed);
  EXPECT_EQ(f.Codes(), std::vector<int>{-13});
  EXPECT_EQ(f.Read('A', "U/A.TXT"), "a");
  EXPECT_FALSE(f.Exists('A', "V"));
  EXPECT_TRUE(f.Exists('A', "VelmarDN/Revision/01/INST00.DA_"));
}

}  // namespace

namespace {

TEST(Media, AMediaFolderReachedThroughALinkOpens) {
  InstallFixture f;
  f.ControlFile();
  fs::create_directory_symlink(f.Media(), f.ws.drive('D') / "LINKED");
  f.installer.media_folder = "D:\\LINKED";
  EXPECT_EQ(f.Open(), 0);
  EXPECT_TRUE(f.boxes.empty());
}

}  // namespace
