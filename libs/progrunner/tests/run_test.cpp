#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "progrunner/progrunner.h"
#include "qcore/clock.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

// A program installed in a suite folder as it is here: its name without
// ".EXE", in lower case.
void install(const fs::path& file, const std::string& script, bool executable = true) {
  qortest::write_file(file, "#!/bin/sh\n" + script + "\n");
  fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(RunProgram, ExitCodesOfProgramsFoundByPathOrByFirstWord) {
  qortest::TempWorkspace ws;
  install(ws.drive('A') / "TOOLS" / "tqdtest", "exit $1");
  install(ws.drive('A') / "plain", "exit 9");
  // The program file named by a suite path, found without regard to case.
  EXPECT_EQ(prun::RunProgram("A:\\tools\\TQDTEST.EXE", {"tqdtest", "7"}), 7);
  EXPECT_EQ(prun::RunProgram("a:\\Tools\\TqdTest", {"tqdtest", "0"}), 0);
  // An empty program: the first word names it, in the program folder first.
  EXPECT_EQ(prun::RunProgram("", {"PLAIN.EXE"}), 9);
  // The command interpreter from the host's search path; the arguments
  // reach it as they stand, never read by a shell on the way.
  EXPECT_EQ(prun::RunProgram("", {"sh", "-c", "exit 4"}), 4);
  EXPECT_EQ(prun::RunProgram("", {"sh", "-c", "test \"$0\" = 'a b;c'", "a b;c"}), 0);
  // Killed: 128 + the signal.
  EXPECT_EQ(prun::RunProgram("", {"sh", "-c", "kill -9 $$"}), 128 + 9);
}

// A command line's words: blanks and tabs part them, quotes keep a blank
// inside a word and go; a double-byte character stays whole (its trail
// byte 0x5C too).
TEST(CommandWords, BlanksQuotesAndDoubleByteCharacters) {
  using W = std::vector<std::string>;
  const struct {
    std::string line;
    W words;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"A:\\DFCHECKR.EXE B:\\W\\COPY.DRW", {"A:\\DFCHECKR.EXE", "B:\\W\\COPY.DRW"}},
      {"  PROG   \"B:\\MY DIR\\A.DRW\"\tx ", {"PROG", "B:\\MY DIR\\A.DRW", "x"}},
      {"PROG \"\" end", {"PROG", "", "end"}},
      {"PROG a\"b c\"d", {"PROG", "ab cd"}},
      {"PROG 表 \"ソ 表\"", {"PROG", "表", "ソ 表"}},
  };
  for (const auto& c : cases) EXPECT_EQ(prun::CommandWords(c.line), c.words) << c.line;
}

// "表" and "ソ" end in the byte 0x5C, which is no separator in a program's
// name or in its folder's.
TEST(RunProgram, NamesEndingInByte5CAreFoundWhole) {
  qortest::TempWorkspace ws;
  install(ws.drive('A') / qor::cp932_to_utf8("ソフト") / qor::cp932_to_utf8("表"), "exit 5");
  EXPECT_EQ(prun::RunProgram("A:\\ソフト\\表.EXE", {"x"}), 5);
  EXPECT_EQ(prun::RunProgram("A:ソフト\\表", {"x"}), 5);
}

TEST(RunProgram, MissingOrUnusableProgramsAnswerAtOnce) {
  qortest::TempWorkspace ws;
  install(ws.drive('A') / "noexec", "exit 0", false);
  const int64_t start = qor::now_ms();
  EXPECT_EQ(prun::RunProgram("A:\\NOPROG.EXE", {"noprog"}), prun::kFileNotFound);
  EXPECT_EQ(prun::RunProgram("", {"NOPROG.EXE", "x"}), prun::kFileNotFound);
  EXPECT_EQ(prun::RunProgram("", {}), prun::kFileNotFound);
  EXPECT_EQ(prun::RunProgram("A:\\", {"x"}), prun::kFileNotFound);
  EXPECT_EQ(prun::RunProgram("..\\..\\bin\\sh", {"sh"}), prun::kFileNotFound);
  EXPECT_EQ(prun::RunProgram("A:\\NOEXEC.EXE", {"noexec"}), prun::kAccessDenied);
  EXPECT_LT(qor::now_ms() - start, 1000);
}

}  // namespace

namespace {

TEST(RunDetached, RunsInTheToolsFolderWithoutStandardFiles) {
  qortest::TempWorkspace ws;
  fs::create_directories(ws.drive('A') / "TOOLS");
  EXPECT_EQ(prun::RunDetached("", {"sh", "-c", "pwd > here; echo lost; exit 5"}, "A:\\tools\\"), 5);
  EXPECT_EQ(qortest::read_file(ws.drive('A') / "TOOLS" / "here"), (ws.drive('A') / "TOOLS").string() + "\n");
  EXPECT_EQ(prun::RunDetached("", {"sh", "-c", "exit 0"}, "A:\\NONE\\"), prun::kDirectoryInvalid);
  EXPECT_EQ(prun::RunDetached("A:\\NOPROG.EXE", {"x"}, "A:\\TOOLS\\"), prun::kFileNotFound);
}

}  // namespace
