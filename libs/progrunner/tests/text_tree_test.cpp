#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "progrunner/progrunner.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

TEST(TextHelpers, BlanksVersionsAndPaths) {
  std::string line = "COPY  A.DAT   B:\\X";
  prun::CollapseBlanks(line);
  EXPECT_EQ(line, "COPY A.DAT B:\\X");
  std::string name = "INST 00 .DAT";
  prun::RemoveBlanks(name);
  EXPECT_EQ(name, "INST00.DAT");

  const struct {
    const char* text;
    const char* left;
    bool ok;
    double value;
  } versions[] = {{"Ver 1.10", "1.10", true, 1.1}, {"Version", "", false, 0}, {"V2", "2", true, 2.0},
                  {"1.2.3", "1.2.3", false, 0},   {"第3.5版", "3.5", true, 3.5}};
  for (const auto& v : versions) {
    std::string text = v.text;
    double value = -1;
    EXPECT_EQ(prun::ParseVersionNumber(text, value), v.ok) << v.text;
    EXPECT_EQ(text, v.left);
    EXPECT_EQ(value, v.ok ? v.value : -1) << v.text;
  }

  EXPECT_EQ(prun::MediaPath("D:\\DISK1", "\\INST00.DAT"), "D:\\DISK1\\INST00.DAT");
  EXPECT_EQ(prun::MediaPath("D:\\DISK1", "INST00.DAT"), "D:\\DISK1\\INST00.DAT");
  EXPECT_EQ(prun::SplitPath("D:\\DISK1\\INST00.DAT"), std::make_pair(std::string("D:\\DISK1\\"), std::string("INST00.DAT")));
  EXPECT_EQ(prun::SplitPath("D:A.TXT"), std::make_pair(std::string("D:"), std::string("A.TXT")));
  EXPECT_EQ(prun::SplitPath("A.TXT"), std::make_pair(std::string(), std::string("A.TXT")));
  std::string cmd = "copy a.dat A.DAT aa.dat 表.dat";
  prun::ReplaceAllText(cmd, "a.dat", "B.TXT");
  EXPECT_EQ(cmd, "copy B.TXT B.TXT aB.TXT 表.dat");
  prun::ReplaceAllText(cmd, "", "x");
  EXPECT_EQ(cmd, "copy B.TXT B.TXT aB.TXT 表.dat");
  // "表" ends in the byte 0x5C, which is no separator inside the character.
  EXPECT_EQ(prun::SplitPath("B:\\表"), std::make_pair(std::string("B:\\"), std::string("表")));
}

TEST(TextHelpers, TrailingSeparators) {
  EXPECT_EQ(prun::WithSeparator("B:\\DIR"), "B:\\DIR\\");
  EXPECT_EQ(prun::WithSeparator("B:\\DIR\\"), "B:\\DIR\\");
  EXPECT_EQ(prun::WithSeparator(""), "\\");
  EXPECT_EQ(prun::WithoutSeparator("B:\\DIR\\"), "B:\\DIR");
  EXPECT_EQ(prun::WithoutSeparator("B:\\DIR\\\\"), "B:\\DIR\\") << "one separator only";
  EXPECT_EQ(prun::WithoutSeparator("B:\\DIR"), "B:\\DIR");
  EXPECT_EQ(prun::WithoutSeparator(""), "");
  // "表" ends in the byte 0x5C, which is no separator inside the character.
  EXPECT_EQ(prun::WithSeparator("B:\\表"), "B:\\表\\");
  EXPECT_EQ(prun::WithoutSeparator("B:\\表"), "B:\\表");
}

TEST(CopyTree, FoldersFilesAndFailures) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  qortest::write_file(b / "SRC" / "A.TXT", "a");
  qortest::write_file(b / "SRC" / ".hidden", "h");
  qortest::write_file(b / "SRC" / "SUB" / "DEEP" / "C.TXT", "c");
  qortest::write_file(b / "SRC" / u8"データ" / "D.TXT", "d");
  fs::create_directories(b / "DST");
  EXPECT_EQ(prun::CopyTree("B:\\SRC\\", "B:\\DST\\*.*"), 1);
  EXPECT_EQ(qortest::read_file(b / "DST" / "A.TXT"), "a");
  EXPECT_EQ(qortest::read_file(b / "DST" / ".hidden"), "h");
  EXPECT_EQ(qortest::read_file(b / "DST" / "SUB" / "DEEP" / "C.TXT"), "c");
  EXPECT_EQ(qortest::read_file(b / "DST" / u8"データ" / "D.TXT"), "d");

  // One file: to a named target, or under its own name for a "*.*".
  EXPECT_EQ(prun::CopyTree("B:\\SRC\\A.TXT", "B:\\DST\\B.TXT"), 1);
  EXPECT_EQ(qortest::read_file(b / "DST" / "B.TXT"), "a");
  qortest::write_file(b / "SRC" / "A.TXT", "new");
  EXPECT_EQ(prun::CopyTree("B:\\SRC\\A.TXT", "B:\\DST\\*.*"), 1);
  EXPECT_EQ(qortest::read_file(b / "DST" / "A.TXT"), "new");  // overwritten

  // Nothing to copy is no failure.
  EXPECT_EQ(prun::CopyTree("B:\\NONE\\", "B:\\DST\\"), 1);
  // A file into a folder that is not there fails.
  EXPECT_EQ(prun::CopyTree("B:\\SRC\\A.TXT", "B:\\NOFOLDER\\A.TXT"), 0);
}

TEST(CopyTree, OneUnreadableFileFailsTheWholeCopy) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  // A link to nothing reads as no file (root reads any file it can find).
  fs::create_directories(b / "SRC");
  fs::create_symlink(b / "NOWHERE.TXT", b / "SRC" / "BROKEN.TXT");
  qortest::write_file(b / "SRC" / "GOOD" / "G.TXT", "g");
  fs::create_directories(b / "DST");
  EXPECT_EQ(prun::CopyTree("B:\\SRC\\", "B:\\DST\\"), 0);
  EXPECT_EQ(qortest::read_file(b / "DST" / "GOOD" / "G.TXT"), "g");  // the rest still copied
}

TEST(FileOps, MasksPlainFilesAndTrees) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  qortest::write_file(b / "DISK1" / "INST00.DAT", "0");
  qortest::write_file(b / "DISK1" / "inst01.dat", "1");
  qortest::write_file(b / "DISK1" / "README", "r");
  qortest::write_file(b / "DISK1" / ".hidden.dat", "h");
  qortest::write_file(b / "DISK1" / "VelmarUP.INF", "i");
  fs::create_directories(b / "DISK1" / "SUB.DAT");

  EXPECT_EQ(prun::InstallDiskPresent("B:\\DISK1"), 0);
  EXPECT_EQ(prun::InstallDiskPresent("B:\\DISK2"), -4);
  EXPECT_EQ(prun::FileExistsByMask("B:\\DISK1\\INST??.DAT"), 0);
  EXPECT_EQ(prun::FileExistsByMask("B:\\DISK1\\*.LZH"), 2);
  EXPECT_EQ(prun::FileExistsByMask("B:\\NONE\\*.*"), 3);

  // Plain files only: no folder, no hidden file; "*.*" takes README too.
  fs::create_directories(b / "STAGE");
  EXPECT_EQ(prun::CopyFilesByMask("B:\\DISK1\\", "B:\\STAGE\\", "*.DAT"), 0);
  EXPECT_TRUE(fs::exists(b / "STAGE" / "INST00.DAT"));
  EXPECT_TRUE(fs::exists(b / "STAGE" / "inst01.dat"));
  EXPECT_FALSE(fs::exists(b / "STAGE" / ".hidden.dat"));
  EXPECT_FALSE(fs::exists(b / "STAGE" / "SUB.DAT"));
  EXPECT_EQ(prun::DeleteFilesByMask("B:\\STAGE\\", "*.*"), 1);
  EXPECT_TRUE(fs::is_empty(b / "STAGE"));
  // A folder without its closing "\" names the same files.
  EXPECT_EQ(prun::CopyFilesByMask("B:\\DISK1", "B:\\STAGE", "INST00.DAT"), 0);
  EXPECT_TRUE(fs::exists(b / "STAGE" / "INST00.DAT"));
  EXPECT_EQ(prun::DeleteFilesByMask("B:\\STAGE", "*.DAT"), 1);
  EXPECT_TRUE(fs::is_empty(b / "STAGE"));

  // Files named by another folder's list.
  qortest::write_file(b / "LIST" / "INST00.DAT", "");
  qortest::write_file(b / "LIST" / "MISSING.DAT", "");
  EXPECT_EQ(prun::CopyFilesNamedIn("B:\\DISK1\\", "B:\\STAGE\\", "B:\\LIST\\", "*.DAT"), 0);
  EXPECT_EQ(qortest::read_file(b / "STAGE" / "INST00.DAT"), "0");
  EXPECT_FALSE(fs::exists(b / "STAGE" / "MISSING.DAT"));

  // Listing, emptying and deleting a tree (hidden files included).
  qortest::write_file(b / "TREE" / "A.TXT", "a");
  qortest::write_file(b / "TREE" / ".h", "h");
  qortest::write_file(b / "TREE" / "SUB" / "C.TXT", "c");
  std::vector<std::string> lines;
  EXPECT_TRUE(prun::ListTreeFiles("B:\\TREE", lines));
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"B:\\TREE\\.h", "B:\\TREE\\A.TXT", "B:\\TREE\\SUB\\C.TXT"}));
  EXPECT_FALSE(prun::ListTreeFiles("B:\\NONE", lines));
  qortest::write_file(b / "TREE2" / "A.TXT", "a");
  qortest::write_file(b / "TREE2" / "SUB" / "C.TXT", "c");
  EXPECT_EQ(prun::EmptyFolder("B:\\TREE2"), 0);  // no closing "\"
  EXPECT_TRUE(fs::is_empty(b / "TREE2"));
  EXPECT_EQ(prun::EmptyFolder("B:\\TREE\\"), 0);
  EXPECT_TRUE(fs::exists(b / "TREE"));
  EXPECT_FALSE(fs::exists(b / "TREE" / "A.TXT"));
  EXPECT_FALSE(fs::exists(b / "TREE" / "SUB"));
  EXPECT_TRUE(fs::exists(b / "TREE" / ".h"));  // not a plain file
  EXPECT_EQ(prun::DeleteTree("B:\\TREE"), 1);
  EXPECT_FALSE(fs::exists(b / "TREE"));
  EXPECT_EQ(prun::DeleteTree("B:\\NONE"), 1);
}

}  // namespace
