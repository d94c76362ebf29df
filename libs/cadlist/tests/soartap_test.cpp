/*
 * Checks the ordering of land numbers by SORT_EX and the digit helpers beside it. A table fixes
 * single results, another test covers two-byte characters, and a sweep over pairs and triples of
 * sample strings shows that the order is consistent enough for std::sort with LandNumberLess.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadlist/soartap.h"

namespace {

using cadlist::SORT_EX;

TEST(SortEx, Table) {
  struct Case {
    std::string a, b;
    int want;
  };
  // Digit runs compare by value, so "A9" precedes "A10", even beyond 32 bits. Equal values with
  // different leading zeros are settled at that run: "001-2" follows "1-10" although 2 is below
  // 10. Letters and kanji come before digits, and the "-" of "-1" is a character, not a sign.
  const std::vector<Case> cases = {
      {"5", "12", -1},        {"12", "5", 1},        {"12", "12", 0},
      {"12", "12-1", -1},     {"12-1", "12", 1},     {"A9", "A10", -1},
      {"A10", "A9", 1},       {"", "", 0},           {"", "1", -1},
      {"1", "", 1},           {"", "東1", -1},       {"007", "7", 1},
      {"7", "007", -1},       {"001-2", "1-10", 1},  {"1-2", "1-10", -1},
      {"東12", "東3", 1},     {"東3", "西3", SORT_EX("東", "西")},
      {"12", "12A", -1},      {"99999999999", "100000000000", -1},
      {"A", "1", -1},        {"東1", "1東", -1},          {"-1", "1", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(SORT_EX(c.a, c.b), c.want) << c.a << " : " << c.b;
}

// A trail byte that looks like a digit belongs to its character: "ア" is
// 0x83 0x41 and "ー" 0x81 0x5B, and 0x8E 0x35 (a kanji) has the trail byte
// "5"; such a character never compares as a digit run.
TEST(SortEx, TwoByteCharactersStayWhole) {
  const std::string k5 = "\x8E\x35";  // trail byte 0x35
  EXPECT_EQ(cadlist::SEARCH_DIGIT(k5), -1);
  // Positions count bytes from 1, so the digit after the two-byte character is at 3; reading the
  // trail byte as a digit would give 2.
  EXPECT_EQ(cadlist::SEARCH_DIGIT(k5 + "7"), 3);
  EXPECT_EQ(SORT_EX(k5 + "9", k5 + "10"), -1);
  EXPECT_EQ(SORT_EX(k5 + "10", k5 + "9"), 1);
}

TEST(SortEx, StrictWeakOrderOverSample) {
  // The last two-byte sample is split into two literals because the hex escape would otherwise
  // swallow the following "1".
  const std::vector<std::string> sample = {
      "",      "0",     "00",     "1",     "001",    "01",     "1-1",   "1-01",  "1-2",
      "1-10",  "2",     "10",     "12",    "12-1",   "12-01",  "100",   "A",     "A1",
      "A01",   "A9",    "A10",    "AB",    "B1",     "-1",     " 1",    "1 ",    "東",
      "東1",   "東01",  "東2",    "東10",  "西1",    "東1-1",  "1東",   "\x8E\x35", "\x8E\x35" "1",
      "9999999999", "10000000000", "1A",  "A1A"};
  ASSERT_EQ(sample.size(), 40u);
  for (const auto& a : sample) {
    EXPECT_EQ(SORT_EX(a, a), 0) << a;
    for (const auto& b : sample) {
      EXPECT_EQ(SORT_EX(a, b), -SORT_EX(b, a)) << a << " : " << b;
      if (a != b) {
        // Different strings never tie, not even "1" and "01", so a sorted list has just one
        // possible order.
        EXPECT_NE(SORT_EX(a, b), 0) << a << " : " << b;
      }
      for (const auto& c : sample) {
        if (SORT_EX(a, b) < 0 && SORT_EX(b, c) < 0) {
          EXPECT_LT(SORT_EX(a, c), 0) << a << " : " << b << " : " << c;
        }
      }
    }
  }
  // Fit for the standard sorts: a sorted copy is in order pair by pair.
  auto sorted = sample;
  std::sort(sorted.begin(), sorted.end(), cadlist::LandNumberLess{});
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_LT(SORT_EX(sorted[i - 1], sorted[i]), 0);
}

// The searches return 1-based positions, or -1 when no digit is found. STR_INT skips characters
// that are not digits but keeps a leading minus, so "-1a2" is -12. CUT_FLN strips only the blanks;
// CUT_FLN_0 then takes the zeros from the same string.
TEST(SoartapRoutines, DigitsAndValues) {
  EXPECT_EQ(cadlist::SEARCH_DIGIT("AB3"), 3);
  EXPECT_EQ(cadlist::SEARCH_DIGIT("ABC"), -1);
  EXPECT_EQ(cadlist::SEARCH_NONDIGIT("123"), 4);
  EXPECT_EQ(cadlist::SEARCH_NONDIGIT("12-3"), 3);
  EXPECT_EQ(cadlist::STR_INT("  0012"), 12);
  EXPECT_EQ(cadlist::STR_INT("-1a2"), -12);
  EXPECT_EQ(cadlist::STR_INT(""), 0);
  std::string s = "  007";
  cadlist::CUT_FLN(s);
  EXPECT_EQ(s, "007");
  cadlist::CUT_FLN_0(s);
  EXPECT_EQ(s, "7");
  EXPECT_TRUE(cadlist::ISKANJI(0x81));
  EXPECT_TRUE(cadlist::ISKANJI(0xFC));
  EXPECT_FALSE(cadlist::ISKANJI(0xA0));
  EXPECT_FALSE(cadlist::ISKANJI(0xFD));
}

}  // namespace
