// Text and path utilities of the attribute screens.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "y4appkit/subprc.h"

namespace {

// Fixed 256-byte buffer for the library's text routines, which write their result into the string
// they are given. A test loads it through the constructor, passes b to a routine and reads the
// outcome back with str(), so one object shows both an edit and a refusal that left the text
// alone.
struct Text {
  uint8_t b[256] = {};
  explicit Text(const std::string& s) { qor::pstr_set(b, s); }
  std::string str() const { return std::string(qor::pstr_view(b)); }
};

TEST(Subprc, NumbersAsTextAndBack) {
  Text t("");
  ZOK_INTSTR(7, 5, t.b);
  EXPECT_EQ(t.str(), "    7");
  // The width is a minimum: six digits in five places widen the text instead of losing a digit.
  ZOK_INTSTR(123456, 5, t.b);
  EXPECT_EQ(t.str(), "123456");

  // Minus signs cancel in pairs wherever they stand, and other non-digits are skipped. Overflow
  // wraps at 32 bits: 99999999999 - 23 * 4294967296 = 1215752191.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"--12", 12}, {"-1-2", 12}, {"1,234", 1234}, {"12A3", 123}, {"", 0},
               {"-42", -42}, {"99999999999", 1215752191}};
  for (const Case& c : cases) EXPECT_EQ(ZOK_STRINT(Text(c.text).b), c.value) << c.text;
}

TEST(Subprc, RealsAsTextByMethod) {
  // d counts the decimal point too, so d 3 gives two decimals, and width covers the integer part
  // with its sign: 5 + 3 makes eight characters.
  struct Case {
    double value;
    int32_t width, d, method;
    const char* text;
  } cases[] = {
      {12.345, 5, 3, 0, "   12.35"},   // half up (with the tolerance)
      {12.349, 5, 3, 1, "   12.34"},   // cut
      {12.341, 5, 3, 2, "   12.35"},   // up
      {12.345, 5, 3, 3, "   12.34"},   // tie to even
      {12.355, 5, 3, 3, "   12.36"},
      {9.996, 1, 3, 0, "10.00"},        // carry into the integer part
      {-3.5, 3, 0, 0, " -4"},           // no decimals; halves away from 0
      {2.5, 1, 0, 3, "2"},              // d 0: the integer part to even
      {3.5, 1, 0, 3, "4"},
      {12.36, 1, 3, 4, "12.35"},        // to fives
      {12.34, 1, 2, 0, "12.3"},
  };
  for (const Case& c : cases) {
    Text t("");
    ZOK_RELSTR(c.value, c.width, c.d, c.method, t.b);
    EXPECT_EQ(t.str(), c.text) << c.value << " " << c.method;
  }
}

TEST(Subprc, CutsNeverSplitACharacterAndWidthsAreBounded) {
  // 0x88 0x9F is one character starting at the fifth byte.
  Text t("ABCD\x88\x9F" "E");
  // Byte five is only the first half of the character, so a blank replaces it and the length stays
  // 5.
  EXPECT_EQ(ZOK_STR_CUT(t.b, 5), 0);
  EXPECT_EQ(t.str(), "ABCD ");
  Text s("AB");
  EXPECT_EQ(ZOK_STR_CUT(s.b, 4), 0);
  EXPECT_EQ(s.str(), "AB  ");
  Text big("XY");
  EXPECT_EQ(ZOK_STR_CUT(big.b, 256), 1);
  EXPECT_EQ(ZOK_STR_CUT(big.b, -1), 1);
  EXPECT_EQ(ZOK_STRING_FORMAT(big.b, 300), 1);
  EXPECT_EQ(big.str(), "XY");
  EXPECT_EQ(ZOK_STRING_FORMAT(big.b, 1), 0);
  EXPECT_EQ(big.str(), "X");

  EXPECT_TRUE(ZOK_ZENKAKU(0xDE));
  EXPECT_TRUE(ZOK_ZENKAKU(0xA0));
  EXPECT_FALSE(ZOK_ZENKAKU(0x7F));
  EXPECT_FALSE(ZOK_ZENKAKU(0xA1));

  Text p("C:\\DATA\\SUB\\点属性.IDX");
  EXPECT_EQ(DEL_DRIVE(p.b), 0);
  EXPECT_EQ(p.str(), "点属性.IDX");
  Text bare("X.DBZ");
  EXPECT_EQ(DEL_DRIVE(bare.b), 0);
  EXPECT_EQ(bare.str(), "X.DBZ");
  // 99 characters in all; the path is refused although its file name has only five.
  const std::string long_path = "C:\\" + std::string(90, 'D') + "\\X.DBZ";
  Text too_long(long_path);
  EXPECT_EQ(DEL_DRIVE(too_long.b), 1);
  EXPECT_EQ(too_long.str(), long_path);
}

}  // namespace
