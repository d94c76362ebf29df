// The index of the undo record's lines: the same answers as a search of
// every line, whatever the number of lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "substring_index.h"

namespace {

bool AnyLineHolds(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(SubstringIndex, AnswersAsASearchOfEveryLine) {
  const std::vector<std::string> lines = {
      "1.20/AB123456", "UNINST,UNDO", "C DATA.TXT A:\\APP\\", "D A:\\APP\\NEW.TXT",
      "R \"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\MODE\" \"old\"", ";*.TMP", "\x83\x5C\x83\x74\x83\x67.TXT"};
  inst::SubstringIndex index;
  EXPECT_FALSE(index.Contains(""));  // no line yet
  for (const std::string& l : lines) index.Add(l);
  struct Case {
    std::string text;
    bool found;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"A.TXT", true},                 // inside "DATA.TXT": a part of a word counts
      {"DATA.TXT", true},
      {"NEW.TXT", true},
      {"OLD.TXT", false},
      {"1.20/AB123456", true},         // a whole line
      {"1.20/AB1234567", false},       // longer than its line
      {"APP\\\nD A:", false},          // across two lines
      {"UNDOC DATA", false},           // the end of one line and the start of the next
      {"\"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\MODE\"", true},
      {"\"HKEY_CURRENT_USER\\SOFTWARE\\QOR\\MOD\"", false},
      {"\x83\x74\x83\x67", true},      // double-byte characters as bytes
      {"\x74\x83\x67\x2E", true},
      {"\x83\x5C\x83\x5C", false},
      {";*.TMP", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(index.Contains(c.text), c.found) << c.text;
    EXPECT_EQ(AnyLineHolds(lines, c.text), c.found) << c.text;
  }
}

// Lines of a small alphabet give many repeated parts (the automaton's
// split states); every part of every line, and texts that are none, are
// compared with the plain search.
TEST(SubstringIndex, RepeatedPartsOverManyLines) {
  std::mt19937 rng(7);
  std::vector<std::string> lines;
  inst::SubstringIndex index;
  for (int i = 0; i < 300; ++i) {
    std::string l;
    const int n = int(rng() % 12);
    for (int k = 0; k < n; ++k) l += "AB\x83"[rng() % 3];
    lines.push_back(l);
    index.Add(l);
  }
  for (int i = 0; i < 3000; ++i) {
    std::string t;
    const int n = 1 + int(rng() % 14);
    for (int k = 0; k < n; ++k) t += "AB\x83"[rng() % 3];
    ASSERT_EQ(index.Contains(t), AnyLineHolds(lines, t)) << t;
  }
}

}  // namespace
