/*
 * Tests the core functions directly, below the C exports, on real files and folders made for each
 * test. Where a workspace is used, files are prepared through the host path behind a drive letter,
 * while the core is asked by suite path such as B:\D. The delete test passes host paths and needs
 * only a temporary folder. The data root tests share a fixture that owns the workspace and writes
 * registry values. Table-driven cases add their label to each failure message.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "extrdmgr/core.h"
#include "fixture.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

namespace fs = std::filesystem;
using extrdmgr_test::Description;
using extrdmgr_test::MakeDataFolder;
using qortest::read_file;
using qortest::write_file;

// A description file of any length is read with result 0, and the block is filled completely: a
// short file is padded with zeros and a long one cut at 661 bytes.
TEST(EaDat, FilesOfAnySize) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  std::string full(661, 'x');
  const struct {
    const char* what;
    size_t size;  // of the file, 0 for a missing one
    int32_t result;
  } cases[] = {{"empty", 0, 0}, {"100 bytes", 100, 0}, {"whole", 661, 0}, {"longer", 900, 0}};
  for (const auto& c : cases) {
    write_file(b / "D" / "EA.DAT", std::string(c.size, 'x'));
    uint8_t block[661];
    // The filler shows up any byte the call leaves alone. For the 100-byte file, bytes 100 to 660
    // must turn from 0xEE to 0.
    std::memset(block, 0xEE, sizeof block);
    ASSERT_EQ(extrdmgr::GetDataInf("B:\\D", block), c.result) << c.what;
    for (size_t i = 0; i < 661; ++i) {
      // These positions are zero even when the file has an 'x' there, so text fields that fill
      // their space still end. In the 900-byte file byte 126 stays 'x' and byte 127 becomes 0.
      const bool end = i == 127 || i == 255 || i == 296 || i == 327 || i == 358 || i == 380 || i == 660;
      const uint8_t want = end || i >= c.size ? 0 : 'x';
      ASSERT_EQ(block[i], want) << c.what << " at " << i;
    }
  }
  uint8_t block[661] = {};
  EXPECT_EQ(extrdmgr::GetDataInf("B:\\NONE", block), -1);
  // A folder in the file's place can be opened but not read, which tells -2 apart from the -1 of a
  // missing file.
  fs::create_directories(b / "DIR" / "EA.DAT");
  EXPECT_EQ(extrdmgr::GetDataInf("B:\\DIR", block), -2) << "an EA.DAT that cannot be read";

  const extrdmgr::EaDat ea = Description("測量データ", "SIMA", 1234);
  // The loop left a 900-byte file here, so the comparison below also proves that nothing of the
  // old content remains behind the new block. The folder is given with a trailing backslash, which
  // must work as well.
  ASSERT_EQ(extrdmgr::SetDataInf("B:\\D\\", reinterpret_cast<const uint8_t*>(&ea)), 0);
  EXPECT_EQ(read_file(b / "D" / "EA.DAT"), std::string(reinterpret_cast<const char*>(&ea), sizeof ea));
  // Writing a description does not create its data folder.
  EXPECT_EQ(extrdmgr::SetDataInf("B:\\NONE", reinterpret_cast<const uint8_t*>(&ea)), -1);
  EXPECT_FALSE(fs::exists(b / "NONE"));
}

TEST(Find, OnlyFoldersThatHoldBothFiles) {
  qortest::TempWorkspace ws;
  const fs::path root = ws.drive('B') / "R";
  const extrdmgr::EaDat ea = Description("t", "k", 1);
  MakeDataFolder(root / "CX000000", ea);
  MakeDataFolder(root / "cx00000b", ea);
  // Of the entries made here only CX000000 and cx00000b qualify. The others fail by an extension,
  // another prefix, a missing file, being a plain file, or being a link to a valid folder.
  MakeDataFolder(root / "CX00001A.OLD", ea);
  MakeDataFolder(root / "AB000000", ea);
  write_file(root / "CX000001" / "MAIN.DAT", "only the archive");
  write_file(root / "CX000002" / "EA.DAT", "only the description");
  write_file(root / "CX000003", "a file");
  fs::create_directory_symlink(root / "CX000000", root / "CX000009");
  std::string name = "junk";
  const intptr_t h = extrdmgr::FindDataFirst("B:\\R", name);
  ASSERT_NE(h, -1);
  EXPECT_EQ(name, "CX000000");
  EXPECT_TRUE(extrdmgr::FindDataNext(h, name));
  EXPECT_EQ(name, "cx00000b");
  EXPECT_FALSE(extrdmgr::FindDataNext(h, name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(extrdmgr::FindDataNext(h, name)) << "the handle stays valid at the end";
  EXPECT_EQ(extrdmgr::FindClose(h), 1);
  EXPECT_EQ(extrdmgr::FindClose(h), 0) << "closed once";
  EXPECT_FALSE(extrdmgr::FindDataNext(h, name));
  EXPECT_FALSE(extrdmgr::FindDataNext(-1, name));
  EXPECT_FALSE(extrdmgr::FindDataNext(12345, name));
  EXPECT_EQ(extrdmgr::FindClose(-1), -1);
  // The old text must be cleared by a failing search, so the caller cannot take it for a result.
  name = "junk";
  EXPECT_EQ(extrdmgr::FindDataFirst("B:\\MISSING", name), -1);
  EXPECT_EQ(name, "");
  fs::create_directories(ws.drive('B') / "EMPTY");
  EXPECT_EQ(extrdmgr::FindDataFirst("B:\\EMPTY", name), -1);
}

class RootFolder : public ::testing::Test {
 protected:
  // A failed ASSERT ends only this helper; the calling test runs on, though it is marked as
  // failed.
  void Set(const char* subkey, const char* name, const char* value) {
    ASSERT_TRUE(qor::reg::set_string(qor::reg::Hive::LocalMachine, std::string("SOFTWARE\\Qor\\") + subkey, name, value));
  }
  qortest::TempWorkspace ws_;
};

TEST_F(RootFolder, ProfileFirst) {
  ASSERT_TRUE(extrdmgr::SetRootFolder("B:\\MIGRATE"));
  std::string path;
  // The result is the length of the stored path, 10 for B:\MIGRATE. The folder is never created in
  // this test, so the stored path is returned without one.
  EXPECT_EQ(extrdmgr::GetRootFolder(path), 10);
  EXPECT_EQ(path, "B:\\MIGRATE");
  EXPECT_FALSE(extrdmgr::SetRootFolder("B:\\X\r\n[OTHER]")) << "a line break would add lines";
  EXPECT_EQ(qor::ini::get_or(extrdmgr::ProfileFile(), "EXTRDMGR", "CURRENT_PATH", ""), "B:\\MIGRATE");
}

// With no root in the profile, the drive comes from the registry. Only the letter of the value
// counts: D:\CAB leads to the data folder directly under D:\. An ID of four characters, or a
// network drive that is not there, falls back to the local drive.
TEST_F(RootFolder, DataDriveFromTheRegistry) {
  fs::create_directories(ws_.drive('D'));
  fs::create_directories(ws_.drive('A') / "QOR");
  const std::string folder = "抽出データ";
  const struct {
    const char* what;
    const char* installed;
    const char* net_id;
    const char* common;
    const char* local;
    const char* root;  // "" for none
  } cases[] = {
      {"not installed", "", "0", "D:\\", "B:\\", ""},
      {"installed path missing", "A:\\NONE", "0", "D:\\", "B:\\", ""},
      {"stand-alone", "A:\\QOR", "0", "D:\\", "B:\\CAB", "B"},
      {"network", "A:\\QOR", "7", "D:\\CAB", "B:\\", "D"},
      {"four characters read as missing", "A:\\QOR", "1234", "D:\\", "B:\\", "B"},
      {"network drive not there", "A:\\QOR", "1", "Q:\\", "B:\\", "B"},
      {"no local drive", "A:\\QOR", "0", "D:\\", "", ""},
  };
  for (const auto& c : cases) {
    // All four values are written for each case, so none carries over from the case before.
    Set("INSTALL_DRIVE", "INSTALL_AP_PATH", c.installed);
    Set("QorLAN", "MyNetID", c.net_id);
    Set("QorSYS", "COMMONCAB", c.common);
    Set("QorSYS", "LOCALCAB", c.local);
    std::string path = "junk";
    const int32_t rc = extrdmgr::GetRootFolder(path);
    if (*c.root == 0) {
      EXPECT_EQ(rc, 1) << c.what;
      EXPECT_EQ(path, "") << c.what;
      continue;
    }
    EXPECT_EQ(path, std::string(c.root) + ":\\" + folder) << c.what;
    EXPECT_TRUE(fs::is_directory(qor::host_path(path).path)) << c.what;
    // Made now (0), or there already (-1): callers read the answer as it is.
    EXPECT_TRUE(rc == 0 || rc == -1) << c.what;
    EXPECT_EQ(extrdmgr::GetRootFolder(path), -1) << c.what << ": there already";
  }
  const std::string log = read_file(qor::run_log_path("extrdmgr.log"));
  EXPECT_NE(log.find("ReadRegSp Name[MyNetID] Val[]\n"), std::string::npos) << "the four characters";
  EXPECT_NE(log.find("ReadRegSp Name[INSTALL_AP_PATH] Val[A:\\QOR]\nisVelmarMachine!!\n"), std::string::npos);
}

TEST(Delete, HiddenNamesLinksAndLocks) {
  qortest::TempDir tmp;
  const fs::path d = tmp.path() / "CX000000";
  write_file(d / "MAIN.DAT", "a");
  write_file(d / ".hidden", "h");
  write_file(d / ".dot" / "x", "x");
  write_file(d / "RO" / "y", "y");
  write_file(tmp.path() / "outside" / "keep", "keep");
  // The link leads out of the folder to be deleted; the link itself must go while its target keeps
  // its file.
  fs::create_directory_symlink(tmp.path() / "outside", d / "LINK");
  ::chmod((d / "RO").c_str(), 0555);
  EXPECT_EQ(extrdmgr::DeleteDataFolder(d), 0);
  EXPECT_FALSE(fs::exists(d));
  EXPECT_EQ(read_file(tmp.path() / "outside" / "keep"), "keep") << "the link is never followed";

  // A file another process holds locked keeps its folder.
  const fs::path e = tmp.path() / "CX000001";
  write_file(e / "EA.DAT", "e");
  write_file(e / "MAIN.DAT", "m");
  const int fd = ::open((e / "MAIN.DAT").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // A flock belongs to the open file, not to the process, so this second descriptor can play the
  // part of another program.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  EXPECT_EQ(extrdmgr::DeleteDataFolder(e), 32);
  EXPECT_TRUE(fs::exists(e / "MAIN.DAT"));
  ::close(fd);
  // Closing the descriptor released the lock, and the same folder can now be deleted.
  EXPECT_EQ(extrdmgr::DeleteDataFolder(e), 0);
  EXPECT_EQ(extrdmgr::DeleteDataFolder(tmp.path() / "none"), 3);
  EXPECT_EQ(extrdmgr::DeleteDataFolder(d / "LINK"), 3);
}

// The box is passed in as a callback, so the test can record its text and caption without showing
// a window.
TEST(Save, InvalidAndUnwritableRoots) {
  qortest::TempWorkspace ws;
  fs::create_directories(ws.drive('B') / "SRC");
  std::string box_text, box_caption, out = "junk";
  const auto box = [&](const std::string& text, const std::string& caption) {
    box_text = text;
    box_caption = caption;
  };
  EXPECT_EQ(extrdmgr::SaveDataFiles("B:\\NONE", "B:\\SRC", out, box), -1);
  EXPECT_EQ(out, "");
  EXPECT_EQ(box_text, "指定されたフォルダは無効です。\n[B:\\NONE]");
  EXPECT_EQ(box_caption, "抽出データ管理ライブラリ");

  // A root that takes no folder at all, even from the superuser.
  ASSERT_TRUE(qor::Workspace::map_drive('R', "/proc"));
  // Cleared so that the text of the first call is not mistaken for a second box: a root that
  // exists but takes no folder is reported by the result alone.
  box_text.clear();
  EXPECT_EQ(extrdmgr::SaveDataFiles("R:\\", "B:\\SRC", out, box), -1) << "an error, not an endless search";
  EXPECT_EQ(box_text, "");
  EXPECT_EQ(out, "");
}

}  // namespace
