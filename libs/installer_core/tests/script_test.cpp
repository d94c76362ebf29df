/*
 * Tests the functions that take single script lines apart: expanding registry references, judging
 * IF conditions, sorting command letters, splitting registry and program lines, and scrambling the
 * bytes of a package list. Registry and files are reached through callbacks, which the tests fill
 * from small maps. Each function works on its own, so the tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <map>

#include "installer_core/script.h"
#include "qcore/text.h"

namespace {

TEST(Script, RegistryReferences) {
  const std::map<std::string, std::string> values = {{"QORSYS\\TOOLS", "C:\\QOR\\TOOLS\\"},
                                                     {"QORSYS\\EMPTY", ""},
                                                     {"\\DATA", "D:\\DATA"},
                                                     {"QORSYS\\KANJI", "C:\\表"}};
  const inst::RegistryRead read = [&](std::string_view section, std::string_view name, std::string& value) {
    // Registry names are matched without regard to case.
    const auto it = values.find(qor::upper_sjis(std::string(section) + "\\" + std::string(name)));
    if (it == values.end()) return false;
    value = it->second;
    return true;
  };
  const struct {
    const char* line;
    const char* expanded;
    bool failed;
  } cases[] = {
      // The target loses its trailing separator with the replacement: TOOLS
      // becomes the new file name.
      {"C README.TXT %QORSYS\\TOOLS%", "C README.TXT C:\\QOR\\TOOLS", false},
      {"C README.TXT %QorSYS\\TOOLS%SUB\\", "C README.TXT C:\\QOR\\TOOLS\\SUB", false},
      {"C A.INI %DATA%", "C A.INI D:\\DATA", false},
      {"C A.INI %windir%\\X", "C A.INI C:\\WINDOWS\\X", false},
      {"C A.INI %QORSYS\\EMPTY%\\X", "C A.INI \\X", true},
      {"C A.INI %QORSYS\\MISSING%", "C A.INI ", true},
      {"C A%B", "C AB", true},
      // A trail byte 0x5C ending the line is no separator.
      {"C A.INI %QORSYS\\KANJI%", "C A.INI C:\\表", false},
      {"C A.INI B", "C A.INI B", false},
  };
  for (const auto& c : cases) {
    // %windir% is answered from the last argument; the map has no such entry.
    const inst::Expansion e = inst::ExpandRegistryRefs(c.line, read, "C:\\WINDOWS");
    EXPECT_EQ(e.line, c.expanded) << c.line;
    // A failed expansion still returns a line, with the reference left out: "C A%B" becomes "C
    // AB". Callers have to test the flag before they use the line. A value that is found but empty
    // counts as failed too.
    EXPECT_EQ(e.failed, c.failed) << c.line;
  }
}

TEST(Script, Conditions) {
  const std::map<std::string, long> files = {{"C:\\A.INI", 20000101}, {"C:\\B.INI", 19991231}};
  // Dates are plain numbers in the form year, month, day, so a later date is a larger number.
  const inst::FileProbe probe = [&](std::string_view file, long& date) {
    const auto it = files.find(std::string(file));
    if (it == files.end()) return false;
    date = it->second;
    return true;
  };
  const struct {
    const char* line;
    bool holds;
  } cases[] = {
      {"IF C:\\A.INI>=20000101", true},     {"IF C:\\A.INI > 20000101", false}, {"C:\\B.INI>=20000101", false},
      {"C:\\B.INI<20000101", true},         {"C:\\B.INI<=19991231", true},      {"C:\\X.INI<20000101", false},
      {"IF !C:\\A.INI|C:\\B.INI", true},    {"!C:\\X.INI|C:\\Y.INI", true},     {"!C:\\A.INI|C:\\Y.INI", false},
      {"C:\\A.INI & C:\\B.INI", true},      {"C:\\A.INI&C:\\Y.INI", false},     {"C:\\Y.INI&C:\\A.INI|C:\\B.INI", false},
      {"C:\\A.INI", true},                  {"C:\\A.INI>=2000", false},         {"C:\\A.INI>=2000010X", false},
  };
  // A missing file has no date, so even "<" is false for it. A date needs eight digits: "2000" is
  // refused, though 20000101 is the larger number. "!" covers only the file next to it. "Y&A|B" is
  // false with Y missing and B present, so the "|" part cannot rescue a failed "&".
  for (const auto& c : cases) EXPECT_EQ(inst::EvalCondition(c.line, probe), c.holds) << c.line;
}

TEST(Script, CommandLetters) {
  const struct {
    const char* line;
    int result;
  } cases[] = {{"L A*.LZH C:\\", -8}, {"Z A?.ZIP C:\\", -8}, {"L A.LZH C:\\", 0}, {"Z A.ZIP", 0},
               {"C A B", 0},          {"X P.EXE", 0},        {"@ENDAPPS", 1},     {"IF C:\\A", 1},
               {"Q", 1},              {"", 1}};
  // 0 is a command that counts, 1 a line that is none, and -8 an archive command (L or Z) with a
  // wildcard in the archive's name.
  for (const auto& c : cases) EXPECT_EQ(inst::CheckCommandLetter(c.line), c.result) << c.line;
}

TEST(Script, RegistryLines) {
  const std::string path = "HKEY_CURRENT_USER\\SOFTWARE\\QOR\\QORSYS\\TOOLS";
  const struct {
    std::string line;
    bool ok;
    bool remove;
    const char* value;
  } cases[] = {
      {"R \"" + path + "\" \"\"", true, false, ""},
      {"R \"" + path + "\"", true, true, ""},
      {"R " + path + " ", true, true, ""},
      {"R " + path, false, false, ""},  // a bare key path at the end reads as empty
      {"R \"" + path + "\" \"ABC", true, false, ""},
      {"R " + path + " C:\\QOR TOOLS", true, false, "C:\\QOR TOOLS"},
      {"R HKEY_LOCAL_MACHINE\\SOFTWARE\\X V", false, false, ""},
      {"R HKEY_CLASSES_ROOT\\A\\B\\C V", false, false, ""},
  };
  for (const auto& c : cases) {
    // A new record for each line, so that no field is carried over from the one before.
    inst::RegistryLine r;
    // An empty quoted value sets the name to empty text, while a quoted path with nothing behind
    // it removes the name. A bare path needs at least a space after it to mean removal. A value
    // without quotes runs to the end of the line, spaces included.
    ASSERT_EQ(inst::ReadRegistryLine(c.line, r), c.ok) << c.line;
    // The fields are not compared for a refused line; its table entries are only fillers.
    if (!c.ok) continue;
    EXPECT_FALSE(r.local_machine);
    EXPECT_EQ(r.key, "SOFTWARE\\QOR\\QORSYS") << c.line;
    // The last part of the path is the value's name, and what lies between the hive and that name
    // is the key.
    EXPECT_EQ(r.name, "TOOLS") << c.line;
    EXPECT_EQ(r.remove, c.remove) << c.line;
    EXPECT_EQ(r.value, c.value) << c.line;
  }
  inst::RegistryLine r;
  ASSERT_TRUE(inst::ReadRegistryLine("R HKEY_LOCAL_MACHINE\\SOFTWARE\\VELMAR\\COMMON\\VERSION 1.10", r));
  EXPECT_TRUE(r.local_machine);
  EXPECT_EQ(r.key, "SOFTWARE\\VELMAR\\COMMON");
}

TEST(Script, ProgramLines) {
  const struct {
    const char* line;
    const char* program;
    const char* argument;
  } cases[] = {{"X C:\\P.EXE \"A B\"", "C:\\P.EXE", "A B"},
               {"X C:\\P.EXE", "C:\\P.EXE", ""},
               {"X C:\\P.EXE \"A; RM -RF /\"", "C:\\P.EXE", "A; RM -RF /"}};
  for (const auto& c : cases) {
    const inst::ProgramLine p = inst::ReadProgramLine(c.line);
    // The argument loses its outer quotes and stays one string; a semicolon or space inside it
    // does not split it. Without an argument the string is empty.
    EXPECT_EQ(p.program, c.program) << c.line;
    EXPECT_EQ(p.argument, c.argument) << c.line;
  }
}

TEST(Script, PackageListScramble) {
  std::string s = "abc";
  inst::ScrambleBytes(s);
  // Each byte grows by its position: 97+0, 98+1, 99+2.
  EXPECT_EQ(s, std::string({char(97), char(99), char(101)}));
  inst::UnscrambleBytes(s);
  EXPECT_EQ(s, "abc");
  // Longer than 256 bytes, so the position itself passes what one byte can hold; both directions
  // must wrap alike for the text to come back.
  std::string long_text(600, '\xFF');
  inst::ScrambleBytes(long_text);
  EXPECT_EQ(static_cast<uint8_t>(long_text[257]), 0);  // 255 + 257 wraps to 0
  inst::UnscrambleBytes(long_text);
  EXPECT_EQ(long_text, std::string(600, '\xFF'));
}

}  // namespace
