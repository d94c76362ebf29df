#include <gtest/gtest.h>
#include <sys/stat.h>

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
  // "表" ends in the byte 0x5C, which is no separator inside the character.
  EXPECT_EQ(prun::SplitPath("B:\\表"), std::make_pair(std::string("B:\\"), std::string("表")));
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

}  // namespace
