#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace qor;
using qortest::TempWorkspace;

namespace {
std::string U(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Runs `change` in a child process, as another writer of the folder would.
template <typename F>
void in_other_process(F change) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    change();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
}

void touch(const fs::path& p) { std::ofstream(p).put('x'); }

// The folder's entries in the order it hands them out.
std::vector<std::string> listed(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  while (const dirent* e = d ? ::readdir(d) : nullptr) names.emplace_back(e->d_name);
  if (d) ::closedir(d);
  return names;
}
}  // namespace

TEST(Paths, DriveAliasesMapToWorkspaceFolders) {
  TempWorkspace ws;
  EXPECT_EQ(host_path("A:XSLEVCNV.EXE").path, ws.root() / "drives/A/XSLEVCNV.EXE");
  EXPECT_EQ(host_path("b:\\DATA\\X.DBF").path, ws.root() / "drives/B/DATA/X.DBF");
  EXPECT_EQ(host_path("C:/TEMP/x").path, ws.root() / "drives/C/TEMP/x");
  EXPECT_EQ(host_path("1:\\x").error, PathError::BadDrive);
  EXPECT_EQ(host_path("").error, PathError::Empty);
}

TEST(Paths, RelativePathsUseTheCurrentDriveAndFolder) {
  TempWorkspace ws;
  set_current_drive('b');
  EXPECT_EQ(current_drive(), 'B');
  ASSERT_TRUE(set_current_folder('B', "\\WORK\\SUB"));
  EXPECT_EQ(current_folder('B'), "\\WORK\\SUB\\");
  EXPECT_EQ(host_path("F.TXT").path, ws.root() / "drives/B/WORK/SUB/F.TXT");
  EXPECT_EQ(host_path("B:F.TXT").path, ws.root() / "drives/B/WORK/SUB/F.TXT");
  EXPECT_EQ(host_path("\\F.TXT").path, ws.root() / "drives/B/F.TXT");
  EXPECT_EQ(host_path("..\\G.TXT").path, ws.root() / "drives/B/WORK/G.TXT");
  EXPECT_EQ(full_suite_path("..\\G.TXT"), "B:\\WORK\\G.TXT");
  EXPECT_EQ(full_suite_path("c:"), "C:\\");
}

TEST(Paths, DotDotNeverLeavesTheDriveOrTheFolder) {
  TempWorkspace ws;
  EXPECT_EQ(host_path("B:\\..\\..\\etc\\passwd").error, PathError::Escapes);
  EXPECT_EQ(host_path("B:\\A\\..\\..\\x").error, PathError::Escapes);
  fs::path folder = ws.drive('B') / "SYM";
  EXPECT_EQ(host_path_in(folder, "..\\x").error, PathError::Escapes);
  EXPECT_EQ(host_path_in(folder, "a\\..\\x").error, PathError::Escapes);
  EXPECT_EQ(host_path_in(folder, "C:x").error, PathError::BadName);
  EXPECT_EQ(host_path_in(folder, "\\x").error, PathError::BadName);
  EXPECT_EQ(host_path_in(folder, "/x").error, PathError::BadName);
  EXPECT_EQ(host_path_in(folder, "sub\\x.dat").path, folder / "sub/x.dat");
}

TEST(Paths, LookupIsCaseInsensitiveAndNamesAreUtf8OnDisk) {
  TempWorkspace ws;
  qortest::write_file(ws.drive('B') / U(u8"データ") / "Kakudo.Dbf", "x");
  auto p = host_path("B:\\データ\\KAKUDO.DBF");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.path, ws.drive('B') / U(u8"データ") / "Kakudo.Dbf");
  EXPECT_TRUE(fs::exists(p.path));
  // A new name below an existing folder keeps the existing folder's case.
  EXPECT_EQ(host_path("b:\\データ\\NEW.TXT").path, ws.drive('B') / U(u8"データ") / "NEW.TXT");
  EXPECT_EQ(suite_name(p.path.parent_path()), "データ");
}

TEST(Paths, TrailByteFiveCIsNotASeparator) {
  TempWorkspace ws;
  // "表" is 0x95 0x5C: the folder must be one component named 表.
  auto p = host_path("B:\\表\\ｱ.TXT");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.path, ws.drive('B') / U(u8"表") / U(u8"ｱ.TXT"));
  EXPECT_EQ(full_suite_path("B:\\表\\ｱ.TXT"), "B:\\表\\ｱ.TXT");
}

// The name of a path starts after its last separator or its drive, never
// after a trail byte 0x5C ("表" is 0x95 0x5C, "ソ" 0x83 0x5C).
TEST(Paths, NameStartsAfterTheLastSeparatorOrTheDrive) {
  struct Case {
    const char* path;
    size_t start;
  };
  const Case cases[] = {
      {"", 0},
      {"X.DAT", 0},
      {"B:", 2},
      {"B:X.DAT", 2},
      {"B:\\", 3},
      {"B:\\D\\X.DAT", 5},
      {"\\D\\", 3},
      {"D/SUB/X", 6},
      {"B:\\表", 3},
      {"B:\\表\\ソ", 6},
      {"表ソ", 0},
      {"表:X", 0},  // a double-byte character is no drive
  };
  for (const Case& c : cases) EXPECT_EQ(name_start(c.path), c.start) << c.path;
}

// A path that names a folder keeps a trailing separator, so a file can
// never be written in the folder's place (the drive root of "Q:\\A\\..\\"
// used to become a file named Q).
TEST(Paths, FolderPathsKeepTheirSeparatorAndCannotBeWrittenAsFiles) {
  TempWorkspace ws;
  struct Case {
    const char* suite;
    bool folder;
  } cases[] = {{"Q:\\NO\\SUCH\\..\\..\\", true}, {"Q:\\", true}, {"Q:", true},
               {"B:\\A\\..", true}, {"B:\\A\\.", true}, {"B:\\表", false},
               {"B:\\表\\", true}, {"B:\\A.TXT", false}};
  for (const Case& c : cases) {
    const HostPath p = host_path(c.suite);
    ASSERT_TRUE(p.ok()) << c.suite;
    EXPECT_EQ(p.path.filename().empty(), c.folder) << c.suite;
    if (!c.folder) continue;
    FileReplacement r;
    EXPECT_FALSE(r.begin(p.path, ".~sv")) << c.suite;
  }
  EXPECT_FALSE(fs::exists(ws.root() / "drives/Q")) << "nothing written where the drive's folder belongs";
  EXPECT_EQ(host_path("B:\\A\\").path / "X.TXT", ws.drive('B') / "A/X.TXT");
}

TEST(Paths, NamesThatAreNotCodePage932AreRefusedNotFolded) {
  TempWorkspace ws;
  fs::path folder = ws.drive('B') / "SYM";
  // A byte that is no character, a lead byte at the end, a lead byte with a
  // byte that is no trail, a pair the code page does not assign: each once
  // became U+FFFD, so that all of them named one host file.
  for (std::string bad : {"A\x80", "A\xA0", "A\xFF", "A\x81", "\x81\x7F.DAT", "A\x85\x40", "X\\\xFD\\Y"}) {
    EXPECT_EQ(host_path("B:\\" + bad).error, PathError::BadBytes) << bad;
    EXPECT_EQ(host_path_in(folder, bad).error, PathError::BadBytes) << bad;
  }
  // Code page 932 names map as they always did; user-defined characters go
  // through the private-use area.
  struct Good {
    const char* suite;
    const char8_t* host;
  };
  for (const Good& g : {Good{"\xF0\x40.DAT", u8"\uE000.DAT"}, Good{"\xF9\xFC", u8"\uE757"},
                        Good{"\x87\x40", u8"\u2460"}, Good{"\xB1~", u8"\uFF71~"}, Good{"\x81\x5F", u8"\uFF3C"}}) {
    auto p = host_path(std::string("B:\\") + g.suite);
    ASSERT_TRUE(p.ok()) << g.suite;
    EXPECT_EQ(p.path, ws.drive('B') / U(g.host)) << g.suite;
    EXPECT_EQ(suite_name(p.path), g.suite);
    EXPECT_EQ(host_path_in(folder, g.suite).path, folder / U(g.host)) << g.suite;
  }
}

TEST(Paths, DrivesCanBeMappedElsewhereAndTheMapIsKept) {
  qortest::TempDir elsewhere;
  TempWorkspace ws;
  ASSERT_TRUE(Workspace::map_drive('a', elsewhere.path()));
  EXPECT_EQ(host_path("A:PROG.EXE").path, elsewhere.path() / "PROG.EXE");
  // Reopening the workspace reads the map back.
  fs::path root = ws.root();
  Workspace::close();
  ASSERT_TRUE(Workspace::open(root, false));
  EXPECT_EQ(Workspace::drive_root('A'), elsewhere.path());
}

// A drive mapped to a folder of the workspace (the disks of a removable
// drive) is kept relative to it: a copy of the workspace maps its own
// folder, also where an older workspace kept the original's host path; a
// folder outside stays a host path.
TEST(Paths, AMappingInsideTheWorkspaceGoesWithACopy) {
  qortest::TempDir t;
  qortest::TempDir outside;
  const fs::path w0 = t.path() / "W0", r = t.path() / "R";
  ASSERT_TRUE(Workspace::open(w0));
  qortest::write_file(w0 / "settings" / "drives.ini", "[DISKS]\nB=FD1;FD2\n");
  ASSERT_TRUE(Workspace::next_disk('B'));
  ASSERT_TRUE(Workspace::map_drive('A', outside.path()));
  EXPECT_EQ(Workspace::drive_root('B'), w0 / "FD1");
  const std::string kept = qortest::read_file(w0 / "settings" / "drives.ini");
  EXPECT_EQ(kept.find(w0.string()), std::string::npos) << kept;
  EXPECT_NE(kept.find(outside.path().string()), std::string::npos) << kept;
  Workspace::close();
  fs::copy(w0, r, fs::copy_options::recursive);
  ASSERT_TRUE(Workspace::open(r, false));
  EXPECT_EQ(Workspace::drive_root('B'), r / "FD1");
  EXPECT_EQ(Workspace::drive_root('A'), outside.path());
  Workspace::close();
  // The original's host path, as an older workspace kept it.
  qortest::write_file(r / "settings" / "drives.ini", "[DRIVES]\nB=" + (w0 / "FD2").string() + "\n");
  ASSERT_TRUE(Workspace::open(r, false));
  EXPECT_EQ(Workspace::drive_root('B'), r / "FD2");
  Workspace::close();
}

// A mapping for a run alone: this process and the processes it starts
// see it; the workspace keeps what it had.
TEST(Paths, AMappingForARunIsNotKept) {
  qortest::TempDir elsewhere;
  TempWorkspace ws;
  const fs::path ini = ws.root() / "settings" / "drives.ini";
  ASSERT_TRUE(Workspace::map_drive('A', ws.root() / "drives" / "A"));
  const std::string before = qortest::read_file(ini);
  ASSERT_TRUE(Workspace::map_drive_for_run('A', elsewhere.path()));
  EXPECT_EQ(host_path("A:PROG.EXE").path, elsewhere.path() / "PROG.EXE");
  EXPECT_EQ(qortest::read_file(ini), before);
  const fs::path seen = elsewhere.path() / "seen";
  in_other_process([&] {
    Workspace::close();
    if (Workspace::open(ws.root(), false)) qortest::write_file(seen, Workspace::drive_root('A').string());
  });
  EXPECT_EQ(qortest::read_file(seen), elsewhere.path().string());
  ::unsetenv("QOR_DRIVE_A");
  const fs::path root = ws.root();
  Workspace::close();
  ASSERT_TRUE(Workspace::open(root, false));
  EXPECT_EQ(Workspace::drive_root('A'), root / "drives" / "A");
}

TEST(Paths, NoWorkspaceIsAnError) {
  Workspace::close();
  EXPECT_EQ(host_path("B:X").error, PathError::NoWorkspace);
  EXPECT_FALSE(Workspace::open("/nonexistent/qor/ws", false));
}

TEST(Paths, TheGenerationChangesWithTheWorkspace) {
  qortest::TempWorkspace ws;
  const uint64_t opened = Workspace::generation();
  EXPECT_EQ(Workspace::generation(), opened);  // steady while it stays open
  fs::path root = ws.root();
  Workspace::close();
  const uint64_t closed = Workspace::generation();
  EXPECT_NE(closed, opened);
  ASSERT_TRUE(Workspace::open(root, false));  // the same folder again
  EXPECT_NE(Workspace::generation(), closed);
  EXPECT_NE(Workspace::generation(), opened);
}

// The lookup of a name in a small folder and in one of thousands of entries
// (where a missing name is answered without reading the whole folder):
// both give the same answers.
TEST(Paths, FindEntryIgnoresCaseInSmallAndLargeFolders) {
  TempWorkspace ws;
  for (int others : {2, 3000}) {
    SCOPED_TRACE(others);
    const fs::path dir = ws.drive('B') / ("D" + std::to_string(others));
    fs::create_directories(dir);
    for (int i = 0; i < others; ++i) touch(dir / ("F" + std::to_string(10000 + i) + ".TXT"));
    fs::path found;

    // The exact name, and a name that differs in case.
    touch(dir / "Exact.Dat");
    ASSERT_TRUE(find_entry(dir, "Exact.Dat", found));
    EXPECT_EQ(found, dir / "Exact.Dat");
    ASSERT_TRUE(find_entry(dir, "EXACT.DAT", found));
    EXPECT_EQ(found, dir / "Exact.Dat");
    ASSERT_TRUE(find_entry(dir, "f10001.txt", found));
    EXPECT_EQ(found, dir / "F10001.TXT");

    // A miss; then another process makes a case variant, which is found;
    // once removed it is not.
    EXPECT_FALSE(find_entry(dir, "NEW1.TXT", found));
    in_other_process([&] { touch(dir / "new1.Txt"); });
    ASSERT_TRUE(find_entry(dir, "NEW1.TXT", found));
    EXPECT_EQ(found, dir / "new1.Txt");
    in_other_process([&] { fs::remove(dir / "new1.Txt"); });
    EXPECT_FALSE(find_entry(dir, "NEW1.TXT", found));

    // A name without letters has no variant; a missing one is not found.
    EXPECT_FALSE(find_entry(dir, U(u8"データ"), found));
    EXPECT_FALSE(find_entry(dir, "12345", found));

    // A symlink is an entry of its own, even when it leads nowhere.
    fs::create_symlink(dir / "nowhere", dir / "Link.Dat");
    ASSERT_TRUE(find_entry(dir, "LINK.DAT", found));
    EXPECT_EQ(found, dir / "Link.Dat");

    // Of several variants, the first the folder hands out.
    touch(dir / "two.dat");
    touch(dir / "TWO.dat");
    touch(dir / "Two.Dat");
    ASSERT_TRUE(find_entry(dir, "TWO.DAT", found));
    std::string first;
    for (const std::string& n : listed(dir))
      if (first.empty() && (n == "two.dat" || n == "TWO.dat" || n == "Two.Dat")) first = n;
    EXPECT_EQ(found, dir / first);

    // No folder, or a file in its place.
    EXPECT_FALSE(find_entry(dir / "NONE", "X.TXT", found));
    EXPECT_FALSE(find_entry(dir / "Exact.Dat", "X.TXT", found));
  }
}
