/*
 * Tests the pass over an install script that finds the item's name, its notes and the number of
 * commands, and the line-by-line reader used in run mode. ScanScript takes a whole script with the
 * header it must match, while ScriptReader classifies one line at a time and carries its state to
 * the next. Registry and file system are replaced by the two small stubs below, so the results
 * depend on the script text alone.
 */
#include <gtest/gtest.h>

#include "installer_core/script_reader.h"

namespace {

// Only C:\A.INI exists, dated 20000101; a condition on another file is therefore false, and its
// negation true.
bool Probe(std::string_view file, long& date) {
  date = 20000101;
  return file == "C:\\A.INI";
}

// Each lookup fails, so the scripts here hold no %...% references.
const inst::RegistryRead kNoRegistry = [](std::string_view, std::string_view, std::string&) { return false; };

TEST(Scan, ItemNameNotesAndCountedCommands) {
  const std::string script =
      "; a comment\r\n"
      "Ver 1.10/00000123\r\n"
      "README\r\n"
      "New in this version:\r\n"
      "Faster reports.\r\n"
      "remarks start with r and stay out\r\n"
      "READMEEND\r\n"
      "between blocks: ignored\r\n"
      "UNINST,Update of the tools\r\n"
      "C README.TXT C:\\QOR\\\r\n"
      "A LIST.TXT C:\\QOR\r\n"
      "@ENDAPPS\r\n"
      "IF C:\\A.INI>=20000101\r\n"
      "L TOOLS.LZH C:\\QOR\r\n"
      "IF C:\\B.INI\r\n"   // a command under a true condition, not counted
      "EXTRA\r\n"          // other E lines are ignored
      "END\r\n"
      "IF C:\\B.INI\r\n"
      "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORSYS\\X\" \"1\"\r\n"
      "END\r\n"
      "IGNORED LINE\r\n"
      "X C:\\P.EXE\r\n"
      "INSTEND\r\n";
  // The header matches although the script writes "Ver" and the caller "VER". Conditions do not
  // nest: the inner IF is taken as a line of the open block, and the first END closes it.
  const inst::ScanResult r = inst::ScanScript(script, "VER 1.10/00000123", kNoRegistry, "C:\\WINDOWS", Probe);
  EXPECT_EQ(r.item.name, "Update of the tools");
  // 1 stands for a UNINST block, 0 for an INST block.
  EXPECT_EQ(r.item.kind, 1);
  EXPECT_EQ(r.item.command_count, 4);  // C, A, L, X
  EXPECT_EQ(r.notes, "New in this version:\r\nFaster reports.\r\n");
  EXPECT_FALSE(r.wildcard);
}

TEST(Scan, OtherMediaAndWildcards) {
  // A header of another media: no commands, no notes.
  inst::ScanResult r = inst::ScanScript("VER 1.00/00000001\nINST,X\nC A B\nINSTEND\n", "VER 1.10/00000123", kNoRegistry,
                                        "", Probe);
  EXPECT_EQ(r.item.command_count, 0);

  // A wildcard archive under a true condition is only left uncounted.
  r = inst::ScanScript("V/1\nINST,Update\nIF C:\\A.INI\nL *.LZH C:\\\nEND\nC A B\nINSTEND\n", "V/1", kNoRegistry, "",
                       Probe);
  EXPECT_TRUE(r.wildcard);
  EXPECT_FALSE(r.stop_scan);
  EXPECT_EQ(r.item.command_count, 1);
  EXPECT_EQ(r.item.name, "Update");
  EXPECT_EQ(r.item.kind, 0);

  // In the block itself it stops the whole scan.
  r = inst::ScanScript("V/1\nINST,U\nL A?.LZH C:\\\nC A B\nINSTEND\n", "V/1", kNoRegistry, "", Probe);
  // The C line after the wildcard is no longer reached, hence the count of 0.
  EXPECT_TRUE(r.stop_scan);
  EXPECT_EQ(r.item.command_count, 0);
}

TEST(Scan, RunModeLineStates) {
  inst::ScriptReader reader("V/1", inst::ScriptReader::Mode::Run, Probe);
  using K = inst::LineKind;
  const struct {
    const char* line;
    K kind;
  } lines[] = {{"V/1", K::Header},          {"READMEX", K::NotesStart},        {"TEXT", K::NoteLine},
               {"READMEEND", K::NoteLine},   {"INST,A", K::InstBlock},          {"IF C:\\A.INI", K::Condition},
               {"IF C:\\X", K::Command},     {"INSTEND", K::Command},           {"ELSE", K::Skipped},
               {"END", K::ConditionEnd},     {"IF !C:\\A.INI", K::Condition},   {"C A B", K::Skipped},
               {"INSTEND", K::Skipped},      {"ENDIF", K::ConditionEnd},        {"ITEM", K::Skipped},
               {"Q X", K::Command},          {"INSTEND", K::BlockEnd},          {"C A B", K::Skipped}};
  // The order of the table matters, as the reader keeps its state between lines. Inside a true
  // condition even INSTEND is a Command and does not close the block; inside a false one it is
  // Skipped. Only the INSTEND after ENDIF ends the block, and the C line after it is Skipped.
  for (const auto& l : lines) EXPECT_EQ(reader.Next(l.line), l.kind) << l.line;
}

}  // namespace

namespace {

TEST(Scan, ALongItemNameIsCutBeforeAHalfCharacter) {
  // 39 single bytes, then a double-byte character across the 40-byte limit.
  const std::string name = std::string(39, 'N') + "表示";
  const std::string script = "1.20/AB123456\r\nINST," + name + "\r\nC A B\r\nINSTEND\r\n";
  const inst::ScanResult r = inst::ScanScript(script, "1.20/AB123456", kNoRegistry, "C:\\WINDOWS", Probe);
  // A flat cut at 40 bytes would leave the first byte of a double-byte character at the end of the
  // name.
  EXPECT_EQ(r.item.name, std::string(39, 'N'));
}

}  // namespace
