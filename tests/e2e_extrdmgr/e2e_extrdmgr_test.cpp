// EXTRDMGR's exports called by a host that loads the library with dlopen,
// on a temporary workspace, one process per run as outside callers are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "lzh_raw_member.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using qortest::read_file;
using qortest::write_file;

// The host's answers to the calls (pairs of call and argument).
std::string Host(const std::vector<std::string>& calls) {
  std::vector<std::string> argv{EXTRDMGR_HOST, EXTRDMGR_LIBRARY};
  argv.insert(argv.end(), calls.begin(), calls.end());
  std::string out;
  // No display: a box that would be shown is written to the error output.
  const int rc = qortest::run_to(argv, &out, {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_EQ(rc, 0) << out;
  return out;
}

// The files of a folder, one line each: name, length and a digest of the
// bytes; with `lower`, names in ASCII lower case (lha lowers MS-DOS names).
std::string Files(const fs::path& folder, bool lower = false) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    if (lower)
      for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    const std::string bytes = read_file(e.path());
    files[name] = std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>()(bytes));
  }
  std::string text;
  for (const auto& [name, digest] : files) text += name + " " + digest + "\n";
  return text;
}

// A UTF-8 text of this source (its plain literals are code page 932).
std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

bool HaveLha() { return std::system("command -v lha > /dev/null 2>&1") == 0; }

class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    b_ = ws_.drive('B');
    write_file(b_ / "SRC" / "A.TXT", "alpha\r\n");
    std::string bin;
    for (int i = 0; i < 70000; ++i) bin += static_cast<char>((i * 7919) % 251);
    write_file(b_ / "SRC" / u8"測量.DAT", bin);
    write_file(b_ / "SRC" / "EMPTY.TXT", "");
    write_file(b_ / "SRC" / "SUB" / "INNER.TXT", "not packed");
    fs::create_directories(b_ / "ROOT");
  }
  qortest::TempWorkspace ws_;
  fs::path b_;
};

TEST_F(Exports, SavesTakeTheFirstFreeNumberAndPackOnlyFiles) {
  EXPECT_EQ(Host({"save", "B:\\ROOT|B:\\SRC", "save", "B:\\ROOT\\|B:\\SRC\\"}),
            "save=0 folder=B:\\ROOT\\CX000000\nsave=0 folder=B:\\ROOT\\CX000001\n");
  fs::remove_all(b_ / "ROOT" / "CX000000");
  EXPECT_EQ(Host({"save", "B:\\ROOT|B:\\SRC", "save", "B:\\ROOT|B:\\SRC"}),
            "save=0 folder=B:\\ROOT\\CX000000\nsave=0 folder=B:\\ROOT\\CX000002\n")
      << "a new process starts at 0 again";
  // lha writes the double-byte name as stored (code page 932).
  fs::rename(b_ / "SRC" / u8"測量.DAT", b_ / "SRC" / "\x91\xAA\x97\xCA.DAT");
  const std::string source = Files(b_ / "SRC", true);
  fs::rename(b_ / "SRC" / "\x91\xAA\x97\xCA.DAT", b_ / "SRC" / u8"測量.DAT");
  for (const char* cx : {"CX000000", "CX000001", "CX000002"}) {
    const fs::path archive = b_ / "ROOT" / cx / "MAIN.DAT";
    ASSERT_TRUE(fs::is_regular_file(archive)) << cx;
    if (!HaveLha()) continue;
    const fs::path out = ws_.root() / "lha" / cx;
    fs::create_directories(out);
    std::string listing;
    ASSERT_EQ(qortest::run_to({"lha", "l", archive.string()}, &listing), 0) << cx;
    EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("inner"), std::string::npos) << listing;
    ASSERT_EQ(qortest::run_to({"lha", "xqw=" + out.string(), archive.string()}), 0) << cx;
    EXPECT_EQ(Files(out, true), source) << cx;
  }

  // Only folders that hold both files, named CX without an extension.
  write_file(b_ / "ROOT" / "CX000003" / "MAIN.DAT", "only the archive");
  fs::create_directories(b_ / "ROOT" / "CX00001A.OLD");
  fs::copy(b_ / "ROOT" / "CX000001" / "MAIN.DAT", b_ / "ROOT" / "CX00001A.OLD" / "MAIN.DAT");
  write_file(b_ / "ROOT" / "EA.BIN", std::string(661, 'e'));
  EXPECT_EQ(Host({"find", "B:\\ROOT"}), "find=;cose=-1\n") << "no EA.DAT yet";
  const std::string set = "setinf";
  EXPECT_EQ(Host({set, "B:\\ROOT\\CX000000|" + (b_ / "ROOT" / "EA.BIN").string(), set,
                  "B:\\ROOT\\CX000002|" + (b_ / "ROOT" / "EA.BIN").string(), set,
                  "B:\\ROOT\\CX00001A.OLD|" + (b_ / "ROOT" / "EA.BIN").string(), "find", "B:\\ROOT"}),
            "setinf=0\nsetinf=0\nsetinf=0\nfind=CX000000,CX000002;cose=1\n");
}

TEST_F(Exports, LoadCountsTheTargetAndRefusesUnsafeMembers) {
  ASSERT_EQ(Host({"save", "B:\\ROOT|B:\\SRC"}), "save=0 folder=B:\\ROOT\\CX000000\n");
  write_file(b_ / "FULL" / "OLD.TXT", "there before");
  EXPECT_EQ(Host({"load", "B:\\ROOT\\CX000000|B:\\OUT", "load", "B:\\ROOT\\CX000000|B:\\FULL"}), "load=0\nload=-1001\n");
  EXPECT_EQ(Files(b_ / "OUT"), Files(b_ / "SRC"));
  EXPECT_TRUE(fs::remove(b_ / "FULL" / "OLD.TXT")) << "the file that was there stays";
  EXPECT_EQ(Files(b_ / "FULL"), Files(b_ / "SRC"));

  // A MAIN.DAT with a member that climbs out: the archiver refuses it and
  // nothing lands anywhere.
  write_file(b_ / "ROOT" / "CX000001" / "MAIN.DAT",
             lzhtest::RawMember("", "GOOD.TXT", "fine") + lzhtest::RawMember("", "../ESCAPED.TXT", "evil") +
                 std::string(1, '\0'));
  write_file(b_ / "ROOT" / "CX000002" / "MAIN.DAT", "damaged, no archive");
  EXPECT_EQ(Host({"load", "B:\\ROOT\\CX000001|B:\\T1", "load", "B:\\ROOT\\CX000002|B:\\T2", "load",
                  "B:\\ROOT\\NONE|B:\\T3"}),
            "load=32774\nload=32772\nload=32772\n");
  EXPECT_FALSE(fs::exists(b_ / "ESCAPED.TXT"));
  EXPECT_FALSE(fs::exists(b_ / "T1" / "GOOD.TXT"));
  EXPECT_FALSE(fs::exists(b_ / "T1" / "ESCAPED.TXT"));
}

TEST_F(Exports, DescriptionsOfAnySize) {
  write_file(b_ / "D" / "EA.DAT", std::string(100, 'x'));
  const fs::path got = ws_.root() / "got.bin";
  EXPECT_EQ(Host({"getinf", "B:\\D|" + got.string()}), "getinf=0\n");
  EXPECT_EQ(read_file(got), std::string(100, 'x') + std::string(561, '\0'));
  EXPECT_EQ(Host({"getinf", "B:\\NONE|" + got.string()}), "getinf=-1\n");
}

TEST_F(Exports, RootsFromTheProfileAndTheRegistry) {
  using qor::reg::Hive;
  fs::create_directories(ws_.drive('A') / "QOR");
  fs::create_directories(ws_.drive('D'));
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\INSTALL_DRIVE", "INSTALL_AP_PATH", "A:\\QOR"));
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorLAN", "MyNetID", "1000"));
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "COMMONCAB", "D:\\CAB"));
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "LOCALCAB", "B:\\CAB"));
  EXPECT_EQ(Host({"root", "-", "root", "-"}), U8(u8"root=0 path=B:\\抽出データ\nroot=-1 path=B:\\抽出データ\n"))
      << "MyNetID of four characters: a stand-alone machine";
  ASSERT_TRUE(qor::reg::set_string(Hive::LocalMachine, "SOFTWARE\\Qor\\QorLAN", "MyNetID", "12"));
  EXPECT_EQ(Host({"root", "-", "setroot", "B:\\ROOT", "root", "-"}),
            U8(u8"root=0 path=D:\\抽出データ\nsetroot=1\nroot=7 path=B:\\ROOT\n"));
}

TEST_F(Exports, RootsThatTakeNoFolder) {
  // No display here: the box of the invalid root goes to the error output.
  ASSERT_TRUE(qor::Workspace::map_drive('R', "/proc"));
  EXPECT_EQ(Host({"save", "B:\\MISSING|B:\\SRC", "save", "R:\\|B:\\SRC"}), "save=-1 folder=\nsave=-1 folder=\n");
  // A path longer than a buffer holds is refused, never cut to another one.
  const std::string deep = "B:\\ROOT\\" + std::string(255, 'A');
  EXPECT_EQ(Host({"save", deep + "|B:\\SRC", "load", "B:\\ROOT\\CX000000|" + deep}), "save=-1 folder=\nload=-1\n");
  EXPECT_TRUE(fs::is_empty(b_ / "ROOT"));
}

}  // namespace
