/*
 * Covers file kinds, path and string helpers, and the starting of programs, using real files
 * inside a temporary workspace. Kinds come from the extension, except where a drawing's size and
 * first word must be checked as well. The string helpers work on bytes in a two-byte character
 * set, where the second byte of a character can equal a backslash. Program starts run a small
 * shell script whose exit code shows which arguments reached it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "prntools/programs.h"
#include "prntools/prntools.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/tempdir.h"

namespace {

// Makes a file of zeros of exactly the given size, with first_word in its first two bytes, low
// byte first.
void write_file(const std::string& suite, size_t size, int first_word) {
  auto hp = qor::host_path(suite);
  std::vector<char> b(size, 0);
  if (size >= 2) {
    b[0] = static_cast<char>(first_word & 0xFF);
    b[1] = static_cast<char>(first_word >> 8);
  }
  std::ofstream(hp.path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

}  // namespace

TEST(FileKinds, ExtensionsAndTheDrawingCheck) {
  qortest::TempWorkspace ws;
  // Case does not matter, and the last dot counts, so X.099.TXT is a .TXT. A dot in a folder name
  // starts no extension, and four characters after ".0" do not match.
  struct Case {
    const char* path;
    int kind;
  } cases[] = {{"B:\\NONE.099", 1}, {"b:\\x.tuf", 2},  {"X.K3S", 3},   {"X.pdf", 19},
               {"X.Dxf", 15},       {"X.0A1", 0},      {"NOEXT", 0},   {"B:\\D.IR\\NAME", 0},
               {"X.099.TXT", 12},   {"X.0123", 0}};
  for (const auto& c : cases) EXPECT_EQ(TqdDos_FileKind(c.path), c.kind) << c.path;

  // Both the size and the first word must fit. C and D have the same size, and 261 fails where 260
  // passes; B is two bytes short of 40960, and E is 100 bytes over it.
  struct Draft {
    const char* path;
    size_t size;
    int word;
    bool ok;
  } drafts[] = {{"B:\\A.0A1", 40960, 250, true},
                {"B:\\B.DRW", 40958, 250, false},
                {"B:\\C.DRW", 43008, 261, false},
                {"B:\\D.DRW", 43008, 260, true},
                {"B:\\E.DRW", 40960 + 100, 255, false}};
  for (const auto& d : drafts) {
    write_file(d.path, d.size, d.word);
    EXPECT_EQ(TqdDb_IsDraftFile(d.path, true), d.ok) << d.path;
  }
  EXPECT_EQ(TqdDos_FileKind("B:\\A.0A1"), 1);  // ".0" with a letter: the check decides
  EXPECT_EQ(TqdDos_FileKind("B:\\B.DRW"), 0);
  std::filesystem::permissions(qor::host_path("B:\\D.DRW").path,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  // The second argument asks for a file that can also be written, so the read-only drawing passes
  // with false.
  EXPECT_FALSE(TqdDb_IsDraftFile("B:\\D.DRW", true));
  EXPECT_TRUE(TqdDb_IsDraftFile("B:\\D.DRW", false));
  EXPECT_FALSE(TqdDb_IsDraftFile("B:\\MISSING.DRW", false));

  EXPECT_EQ(TqdDos_FileSize("B:\\B.DRW"), 40958);
  EXPECT_EQ(TqdDos_FileSize("B:\\MISSING"), 0);
  uint8_t head[2048];
  EXPECT_EQ(TqdDb_Head_DirectRead("B:\\A.0A1", head), 1);
  EXPECT_EQ(head[0], 250);
  EXPECT_EQ(TqdDb_Head_DirectRead("B:\\MISSING", head), 0);
}

TEST(Paths, SiblingsTemporaryNamesAndBackslashes) {
  qortest::TempWorkspace ws;
  char out[260];
  ASSERT_EQ(TqdDos_MakeSiblingPath("B:\\DIR.X\\PLAN.001", ".F01", out), 0);
  EXPECT_STREQ(out, "B:\\DIR.X\\PLAN.F01");
  ASSERT_EQ(TqdDos_MakeSiblingPath("B:\\DIR.X\\PLAN", ".099", out), 0);
  EXPECT_STREQ(out, "B:\\DIR.X\\PLAN.099");
  // 258 characters and a four-character extension do not fit the 260-byte buffer.
  std::string longp(258, 'A');
  EXPECT_EQ(TqdDos_MakeSiblingPath(longp.c_str(), ".F01", out), -9225);

  std::filesystem::create_directories(qor::host_path("C:\\TEMP").path);
  ASSERT_EQ(TqdDos_TempFileName(out, ".TMP"), 1);
  EXPECT_EQ(std::string(out).rfind("C:\\TEMP\\", 0), 0u);
  EXPECT_EQ(std::string(out).substr(std::strlen(out) - 4), ".TMP");
  // The call gives a free name and creates nothing.
  EXPECT_FALSE(TqdDos_FileExists(out));

  char p[16];
  std::strcpy(p, "B:\\表");  // ends in a second byte 0x5C
  // The final 0x5C belongs to the character, so comparing just the last byte would wrongly find a
  // backslash. The second call does find one and adds nothing.
  EXPECT_EQ(TqdDos_AddBackslash(p), 0);
  EXPECT_STREQ(p, "B:\\表\\");
  EXPECT_EQ(TqdDos_AddBackslash(p), 0);
  EXPECT_STREQ(p, "B:\\表\\");
  // A backslash added here would become this byte's second half and no separator.
  std::strcpy(p, "B:\\\x95");  // a lone first byte gets none
  EXPECT_EQ(TqdDos_AddBackslash(p), 0);
  EXPECT_STREQ(p, "B:\\\x95");
  std::strcpy(p, "B:");
  TqdDos_AddBackslash(p);
  EXPECT_STREQ(p, "B:\\");
  p[0] = '\0';
  EXPECT_EQ(TqdDos_AddBackslash(p), -9224);
  EXPECT_EQ(TqdDos_AddBackslash(nullptr), -9223);

  // 100 is a single byte, 101 the first and 102 the second byte of a pair; index 3 is the
  // terminator and is refused.
  EXPECT_EQ(TqdStr_CharKind("a表", 0), 100);
  EXPECT_EQ(TqdStr_CharKind("a表", 1), 101);
  EXPECT_EQ(TqdStr_CharKind("a表", 2), 102);
  EXPECT_EQ(TqdStr_CharKind("a表", 3), -9209);
  EXPECT_EQ(TqdStr_CharKind(nullptr, 0), -9208);
  char buf[16] = "ABEF";
  EXPECT_EQ(TqdStr_InsertAt(buf, 2, "CD"), 0);
  EXPECT_STREQ(buf, "ABCDEF");
  // The text is now six characters long, so 7 lies beyond its end.
  EXPECT_EQ(TqdStr_InsertAt(buf, 7, "X"), -9206);
}

// A program started from a command line: its exit code when waited for,
// 0 at once when not; the codes of a missing command line and of a program
// that cannot be started.
TEST(RunProgram, CommandLinesWaitedForOrLeftRunning) {
  qortest::TempWorkspace ws;
  const std::filesystem::path tool = ws.drive('A') / "tqdtest";
  // The script exits with 3 unless the quoted path arrives as one argument with its space and
  // backslashes intact; otherwise it sleeps for the second argument and exits with 7.
  std::ofstream(tool) << "#!/bin/sh\n[ \"$1\" = 'B:\\MY DIR\\A.DRW' ] || exit 3\nsleep \"$2\"\nexit 7\n";
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  uint32_t code = 99;
  EXPECT_EQ(TqdDos_RunProgram("A:\\TQDTEST.EXE \"B:\\MY DIR\\A.DRW\" 0", true, &code), 0);
  EXPECT_EQ(code, 7u);
  // 99 is an answer the script cannot give, so a code left unset would show.
  code = 99;
  EXPECT_EQ(TqdDos_RunProgram("TQDTEST.EXE B:\\OTHER.DRW 0", true, &code), 0);
  EXPECT_EQ(code, 3u);
  code = 99;
  // Without waiting, the exit code 7 is not known yet and the code is set to 0.
  EXPECT_EQ(TqdDos_RunProgram("A:\\TQDTEST.EXE \"B:\\MY DIR\\A.DRW\" 0", false, &code), 0);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(TqdDos_RunProgram(nullptr, true, &code), -9446);
  EXPECT_EQ(TqdDos_RunProgram("", true, &code), -9446);
  EXPECT_EQ(TqdDos_RunProgram("   ", true, &code), -9446);
  EXPECT_EQ(TqdDos_RunProgram("A:\\NOSUCH.EXE x", true, &code), -9447);

  // Started alone: the process, for the caller to wait for.
  const pid_t pid = prntools::start_program("A:\\TQDTEST.EXE \"B:\\MY DIR\\A.DRW\" 0");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(qor::proc::wait(pid), 7);
  for (const char* none : {"", "   ", "A:\\NOSUCH.EXE x"}) EXPECT_EQ(prntools::start_program(none), -1) << none;
  EXPECT_EQ(prntools::start_program(nullptr), -1);
}
