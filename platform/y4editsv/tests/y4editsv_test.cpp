/*
 * Checks the edit functions on fixed texts: reading and writing numbers, filtering keys, and
 * stepping within limits. Short builds a text with its length byte, and state puts such a text
 * together with a selection. A key that reads 0 after the call was refused.
 */
#include "y4editsv/y4editsv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace {

struct Short {
  uint8_t b[256] = {};
  explicit Short(const std::string& s = "") {
    // The caller must pass at most 255 characters, the most that b holds behind its length byte.
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  std::string str() const { return std::string(reinterpret_cast<const char*>(b + 1), b[0]); }
};

EditSvState state(const std::string& text, int32_t start, int32_t length) {
  EditSvState st{};
  Short t(text);
  std::memcpy(st.text, t.b, 256);
  st.sel_start = start;
  st.sel_length = length;
  return st;
}

}  // namespace

TEST(Y4EditSv, NumbersInAndOut) {
  EXPECT_EQ(IntegerEdit_GetNumber(Short("-42").b), -42);
  EXPECT_EQ(IntegerEdit_GetNumber(Short("").b), 0);
  EXPECT_EQ(IntegerEdit_GetNumber(Short("+").b), 0);
  EXPECT_EQ(IntegerEdit_GetNumber(Short("12a").b), 0);
  EXPECT_EQ(IntegerEdit_GetNumber(Short("99999999999999").b), INT32_MAX);
  EXPECT_EQ(IntegerEdit_GetNumber(Short(std::string(255, '9')).b), INT32_MAX);
  EXPECT_DOUBLE_EQ(RealEdit_GetNumber(Short("12.").b), 12.0);
  EXPECT_DOUBLE_EQ(RealEdit_GetNumber(Short("-0.25").b), -0.25);
  EXPECT_DOUBLE_EQ(RealEdit_GetNumber(Short("1.2.3").b), 0.0);
  Short t;
  RealEdit_SetNumber(t.b, 12.0, 3);
  EXPECT_EQ(t.str(), "12.000");
  RealEdit_SetNumber(t.b, 1e300, 15);  // longer than 255: cut, never overrun
  EXPECT_EQ(t.b[0], 255);
  IntegerEdit_SetNumber(t.b, -7);
  EXPECT_EQ(t.str(), "-7");
  EXPECT_TRUE(IntegerEdit_RangeCheck(1, 100, 1));
  EXPECT_FALSE(IntegerEdit_RangeCheck(0, 100, 1));
  // 999.9 is the larger magnitude and has three digits before the point.
  EXPECT_EQ(RealEdit_GetIntCount(999.9, -5), 3);
}

TEST(Y4EditSv, KeyFilterAndClipboardKeys) {
  uint8_t clip = 0;
  struct Case {
    const char* text;
    int start, length;
    char key;
    bool accepted;
  } cases[] = {
      {"12", 2, 0, '3', true},  {"12", 2, 0, 'a', false}, {"100", 3, 0, '0', false},  // 4 digits for max 100
      {"100", 0, 3, '5', true}, {"", 0, 0, '-', false},   {"12", 2, 0, '\b', true},
      {"12", 2, 0, '\x16', false},
  };
  for (const Case& c : cases) {
    EditSvState st = state(c.text, c.start, c.length);
    uint8_t key = uint8_t(c.key);
    // Limits 100 and 1 allow three digits and no minus; in the third case 1000 has four, in the
    // fourth 5 replaces the selected 100.
    IntegerEdit_KeyPress(&key, &st, 100, 1, &clip);
    EXPECT_EQ(key != 0, c.accepted) << c.text << " " << c.key;
  }
  EditSvState st = state("1.25", 4, 0);
  uint8_t key = '5';
  RealEdit_KeyPress(&key, &st, 100, 0, 2, 3, &clip);
  EXPECT_EQ(key, 0);  // a third decimal
  // The refused call above has set key to 0, so it is loaded again.
  key = '.';
  st = state("1.2", 3, 0);
  RealEdit_KeyPress(&key, &st, 100, 0, 2, 3, &clip);
  EXPECT_EQ(key, 0);  // a second point
  // A start value outside 0 to 3 shows that the function writes the result itself, also the 0 for
  // a plain V.
  int32_t action = -1;
  for (auto [k, sh, want] : {std::tuple{'X', 4u, 1}, {'C', 4u, 2}, {'V', 4u, 3}, {'V', 0u, 0}}) {
    uint16_t kk = uint16_t(k);
    AllEdit_KeyDown(&kk, sh, &action);
    EXPECT_EQ(action, want);
  }
}

TEST(Y4EditSv, StepsStayInTheLimits) {
  int32_t v = 99;
  IntUpDnEdit_ButtonClick(&v, 5, 100, 1, 1);
  EXPECT_EQ(v, 100);
  v = 2;
  // 2 - 5 is -3, which the lower limit lifts to 1.
  IntUpDnEdit_ButtonClick(&v, 5, 100, 1, 0);
  EXPECT_EQ(v, 1);
  v = INT32_MAX;
  IntUpDnEdit_ButtonClick(&v, 1, 0, 0, 1);  // no limits: never wraps
  EXPECT_EQ(v, INT32_MAX);
  double r = 0.5;
  RealUpDnEdit_ButtonClick(&r, 1.0, 10.0, 0.0, 0);
  EXPECT_DOUBLE_EQ(r, 0.0);
  // 1x is neither a number nor the start of one, so the entry value 42 replaces it.
  EditSvState st = state("1x", 2, 0);
  IntegerEdit_Change(&st, 42);
  EXPECT_EQ(Short().str(), "");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(st.text + 1), st.text[0]), "42");
}
