#include "unlha32/unlha32.h"

#include <gtest/gtest.h>

#include <string>

#include "lzh_raw_member.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using qortest::read_file;
using qortest::write_file;

// Passes no owner and no output buffer, so the emptying of the output text is covered only by the
// direct call in the first test.
int32_t Command(const std::string& command) { return Unlha(0, command.c_str(), nullptr, 0); }

TEST(Unlha, CommandTextsItRefuses) {
  qortest::TempWorkspace ws;
  // Empty and blank texts give no words; then come an unknown letter, an unknown switch q, too few
  // paths for "a" and too many for "x". The next text has three quotation marks, so the last one
  // stays open to the end. "ax" fails as a command of two letters, and the lone "-" as a switch
  // word without a switch.
  for (const char* text : {"", "   ", "z \"B:\\A.LZH\" \"B:\\S\\*.*\"", "a -cmq \"B:\\A.LZH\" \"B:\\S\\*.*\"",
                           "a \"B:\\A.LZH\"", "x \"B:\\A.LZH\" \"B:\\T\" \"B:\\U\"", "a \"B:\\A.LZH \"B:\\S\\*.*\"",
                           "ax \"B:\\A.LZH\" \"B:\\T\"", "x - \"B:\\A.LZH\""}) {
    EXPECT_EQ(Command(text), kUnlhaBadCommand) << text;
  }
  // Filled beforehand so that the emptying shows; it has to happen even when the command itself is
  // null.
  char out[8] = "junk";
  EXPECT_EQ(Unlha(0, nullptr, out, sizeof out), kUnlhaBadCommand);
  EXPECT_EQ(out[0], 0);
}

TEST(Unlha, PacksTheFilesOfAFolderAndUnpacksThem) {
  qortest::TempWorkspace ws;
  const fs::path src = ws.drive('B') / u8"抽出 元";
  write_file(src / "A.TXT", "alpha\r\n");
  // The long run of one byte gives the compressor something to shorten, and the differing tail
  // shows that the end of the data survives.
  write_file(src / u8"表.DAT", std::string(5000, 'x') + "tail");
  write_file(src / ".hidden", "dot");
  write_file(src / "SUB" / "C.TXT", "in a subfolder");
  fs::create_symlink(src / "A.TXT", src / "LINK.TXT");
  const std::string folder = "B:\\抽出 元";
  // Packing does not make the archive's folder: the sources are found, and only the writing fails.
  // The same text succeeds once OUT exists.
  ASSERT_EQ(Command("a -cmn \"B:\\OUT\\MAIN.DAT\" \"" + folder + "\\*.*\""), kUnlhaWriteFailed) << "no B:\\OUT yet";
  fs::create_directories(ws.drive('B') / "OUT");
  ASSERT_EQ(Command("a -cmn \"B:\\OUT\\MAIN.DAT\" \"" + folder + "\\*.*\""), 0);
  EXPECT_EQ(UnlhaGetFileCount("B:\\OUT\\MAIN.DAT"), 3) << "three files; neither the subfolder nor the link";
  EXPECT_EQ(Command("a -cmn \"B:\\OUT\\MAIN.DAT\" \"" + folder + "\\*.*\""), kUnlhaArchiveExists);
  EXPECT_EQ(Command("a -cmn \"B:\\OUT\\T.LZH\" \"B:\\NONE\\*.*\""), kUnlhaNoSource);
  ASSERT_EQ(Command("a -cmn \"B:\\OUT\\TXT.LZH\" \"" + folder + "\\*.txt\""), 0);
  EXPECT_EQ(UnlhaGetFileCount("B:\\OUT\\TXT.LZH"), 1) << "the mask without regard to case";

  // These members carry no folders, so even with x0 they are unpacked straight into the target,
  // which does not exist yet.
  ASSERT_EQ(Command("x -mcnx0 \"B:\\OUT\\MAIN.DAT\" \"" + std::string("B:\\先 X") + "\""), 0);
  const fs::path target = ws.drive('B') / u8"先 X";
  EXPECT_EQ(read_file(target / "A.TXT"), "alpha\r\n");
  EXPECT_EQ(read_file(target / u8"表.DAT"), std::string(5000, 'x') + "tail");
  EXPECT_EQ(read_file(target / ".hidden"), "dot");
  EXPECT_FALSE(fs::exists(target / "SUB"));
  EXPECT_FALSE(fs::exists(target / "LINK.TXT"));
}

// A host name of code page 932 bytes is packed by them and comes back
// whole; a name without a code page 932 form, or two host names of one
// member name, refuse the archive.
TEST(Unlha, HostNamesAreStoredWholeOrRefused) {
  qortest::TempWorkspace ws;
  fs::create_directories(ws.drive('B') / "OUT");
  write_file(ws.drive('B') / "S" / "\x95\x5C.DAT", "hyo");  // 表.DAT in code page 932 bytes
  ASSERT_EQ(Command("a -cmn \"B:\\OUT\\S.LZH\" \"B:\\S\\*.*\""), 0);
  ASSERT_EQ(Command("x -mcnx0 \"B:\\OUT\\S.LZH\" \"B:\\T\""), 0);
  EXPECT_EQ(read_file(ws.drive('B') / "T" / u8"表.DAT"), "hyo");
  // This character lies outside code page 932, so the file has no member name and the whole
  // command is refused instead of skipping it.
  write_file(ws.drive('B') / "E" / reinterpret_cast<const char*>(u8"\U0001F600.DAT"), "e");
  EXPECT_EQ(Command("a -cmn \"B:\\OUT\\E.LZH\" \"B:\\E\\*.*\""), kUnlhaUnsafeName);
  // Folder S now holds two different host files that both become 表.DAT, and unpacking would let
  // one overwrite the other.
  write_file(ws.drive('B') / "S" / u8"表.DAT", "two");
  EXPECT_EQ(Command("a -cmn \"B:\\OUT\\D.LZH\" \"B:\\S\\*.*\""), kUnlhaUnsafeName);
  // Both refusals come before the archive is written, so not even an empty one may appear.
  EXPECT_FALSE(fs::exists(ws.drive('B') / "OUT" / "E.LZH"));
  EXPECT_FALSE(fs::exists(ws.drive('B') / "OUT" / "D.LZH"));
}

TEST(Unlha, StoredFoldersOnlyWithoutX0) {
  qortest::TempWorkspace ws;
  const fs::path arc = ws.drive('B') / "F.LZH";
  // 0xFF is the byte LZH headers put after a folder name, so F.TXT is stored inside DIR while
  // G.TXT has no folder.
  write_file(arc, lzhtest::RawMember("DIR\xFF", "F.TXT", "deep") + lzhtest::RawMember("", "G.TXT", "top") +
                      std::string(1, '\0'));
  // The backslash before the closing quotation mark is plain text to the word splitter, not an
  // escape.
  ASSERT_EQ(Command("x -mcnx0 \"B:\\F.LZH\" \"B:\\FLAT\\\""), 0);
  EXPECT_EQ(read_file(ws.drive('B') / "FLAT" / "F.TXT"), "deep");
  EXPECT_EQ(read_file(ws.drive('B') / "FLAT" / "G.TXT"), "top");
  // The iterator also lists dot names, so a count of 2 proves that the hidden staging folder is
  // gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(ws.drive('B') / "FLAT"), fs::directory_iterator()), 2)
      << "nothing but the two files is left";
  ASSERT_EQ(Command("x \"B:\\F.LZH\" \"B:\\TREE\""), 0);
  EXPECT_EQ(read_file(ws.drive('B') / "TREE" / "DIR" / "F.TXT"), "deep");
}

// An archive unpacked into its own folder, flat or with its folders, with
// a member of its own name (in a stored folder, too, for the flat form):
// refused, the archive and the folder as they were.
TEST(Unlha, AMemberOverTheArchiveItselfIsRefused) {
  qortest::TempWorkspace ws;
  const fs::path arc = ws.drive('B') / "CX000001" / "MAIN.DAT";
  // A.TXT is harmless and comes first; if members were placed before all of them were checked, it
  // would be left in the folder.
  const std::string bytes = lzhtest::RawMember("", "A.TXT", "a") + lzhtest::RawMember("DIR\xFF", "main.dat", "member") +
                            lzhtest::RawMember("", "MAIN.DAT", "member") + std::string(1, '\0');
  write_file(arc, bytes);
  // The second target reaches the same folder in other letter case and by way of a SUB that does
  // not exist, so comparing path texts would not notice the clash.
  for (const char* command : {"x -mcnx0 \"B:\\CX000001\\MAIN.DAT\" \"B:\\CX000001\\\"",
                              "x \"B:\\CX000001\\MAIN.DAT\" \"b:\\cx000001\\SUB\\..\""}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(Command(command), kUnlhaUnsafeName);
    EXPECT_EQ(read_file(arc), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(arc.parent_path()), fs::directory_iterator()), 1);
  }
}

TEST(Unlha, HostileAndBrokenArchives) {
  qortest::TempWorkspace ws;
  const fs::path b = ws.drive('B');
  // The good member precedes the bad one, so an unpacking that stopped halfway would leave ok.txt
  // in OUT.
  write_file(b / "D" / "H.LZH", lzhtest::RawMember("", "ok.txt", "fine") +
                                    lzhtest::RawMember("", "../x", "evil") + std::string(1, '\0'));
  write_file(b / "D" / "U.LZH", lzhtest::RawMember("..\xFF", "y", "evil") + std::string(1, '\0'));
  // With x0 only the last part of a name would be used, yet a climbing name must be refused there
  // just as with stored folders.
  for (const char* sw : {"-mcnx0", "-mcn"}) {
    EXPECT_EQ(Command(std::string("x ") + sw + " \"B:\\D\\H.LZH\" \"B:\\D\\OUT\""), kUnlhaUnsafeName) << sw;
    EXPECT_EQ(Command(std::string("x ") + sw + " \"B:\\D\\U.LZH\" \"B:\\D\\OUT\""), kUnlhaUnsafeName) << sw;
  }
  EXPECT_FALSE(fs::exists(b / "D" / "x"));
  EXPECT_FALSE(fs::exists(b / "D" / "y"));
  EXPECT_FALSE(fs::exists(b / "D" / "OUT" / "ok.txt"));

  std::string bad = lzhtest::RawMember("", "z", "data");
  // Alters only the last byte of the member, leaving its header readable, so the expected code is
  // damaged and not "no archive".
  bad.back() = 'X';
  write_file(b / "D" / "BAD.LZH", bad + std::string(1, '\0'));
  EXPECT_EQ(Command("x -mcnx0 \"B:\\D\\BAD.LZH\" \"B:\\D\\OUT2\""), kUnlhaDamaged);
  EXPECT_FALSE(fs::exists(b / "D" / "OUT2" / "z"));
  write_file(b / "D" / "NOT.LZH", "no archive at all");
  EXPECT_EQ(Command("x -mcnx0 \"B:\\D\\NOT.LZH\" \"B:\\D\\OUT3\""), kUnlhaNotArchive);
  // A missing file is turned away before any reading, while the text file above fails when its
  // members are listed; both give the same code.
  EXPECT_EQ(Command("x -mcnx0 \"B:\\D\\MISSING.LZH\" \"B:\\D\\OUT3\""), kUnlhaNotArchive);
  EXPECT_EQ(UnlhaGetFileCount("B:\\D\\NOT.LZH"), -1);
  EXPECT_EQ(UnlhaGetFileCount("B:\\D\\MISSING.LZH"), -1);
  EXPECT_EQ(UnlhaGetFileCount(nullptr), -1);
}

}  // namespace
