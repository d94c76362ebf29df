// The text helpers: cuts that never split a double-byte character, padded
// fields, trimming and number texts.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "strsrv.h"

namespace {

using qor::PStr;

std::string cut(const std::string& s, int n) {
  PStr in(s), out;
  L_STRCUT(out.raw(), in.raw(), n);
  return out.str();
}

TEST(StrSrv, CutKeepsDoubleByteCharactersWhole) {
  const std::string three = "測量図";  // three double-byte characters
  ASSERT_EQ(three.size(), 6u);
  EXPECT_EQ(cut(three, 5), three.substr(0, 4));
  EXPECT_EQ(cut(three, 6), three);
  EXPECT_EQ(cut(three, 1), "");
  EXPECT_EQ(cut("ABC\x88", 10), "ABC");  // a lone lead byte at the end
  EXPECT_EQ(cut("ABCDE", 0), "");
  EXPECT_EQ(cut("A測", 2), "A");
}

TEST(StrSrv, FieldsArePaddedOrCut) {
  PStr out;
  PStr abcde("ABCDE"), ab("AB");
  L_STRSET(out.raw(), abcde.raw(), 3);
  EXPECT_EQ(out.str(), "ABC");
  L_STRSET(out.raw(), ab.raw(), 4);
  EXPECT_EQ(out.str(), "AB  ");
  PStr fill("-=");
  L_STRSET2(out.raw(), ab.raw(), 5, fill.raw());
  EXPECT_EQ(out.str(), "AB-=-=");  // a two-byte fill overshoots
  PStr none("");
  L_STRSET2(out.raw(), ab.raw(), 5, none.raw());  // an empty fill ends at once
  EXPECT_EQ(out.str(), "AB");
  PStr long_text(std::string(300, 'x')), dot(".");
  L_STRSET(out.raw(), long_text.raw(), 400);  // a field never grows past 255
  EXPECT_EQ(out.len, 255);
  L_STRSET2(out.raw(), long_text.raw(), 400, dot.raw());
  EXPECT_EQ(out.len, 255);
}

TEST(StrSrv, TrailingBlanksGoFullWidthBlanksStay) {
  PStr t("AB  ");
  STRMR(t.raw());
  EXPECT_EQ(t.str(), "AB");
  PStr wide("A　");  // full-width blank 0x81 0x40
  STRMR(wide.raw());
  EXPECT_EQ(wide.str(), "A　");
  // 0x20 as the second byte of a double-byte character is not a blank.
  PStr trail(std::string("A\x81\x20", 3));
  EXPECT_FALSE(LAST_ISSPACE(trail.raw(), 3));
  STRMR(trail.raw());
  EXPECT_EQ(trail.len, 3);
  PStr blanks("   ");
  STRMR(blanks.raw());
  EXPECT_EQ(blanks.len, 0);
}

TEST(StrSrv, NumbersAndText) {
  struct { const char* text; int32_t value; } reads[] = {
      {"1-2", -12}, {"", 0}, {"x7y", 7}, {"  42 ", 42}};
  for (const auto& r : reads) {
    PStr t(r.text);
    EXPECT_EQ(STRTOINT(t.raw()), r.value) << r.text;
  }
  struct { int32_t value, width; char fill; const char* text; } ints[] = {
      {5, 3, '0', "005"}, {-5, 3, ' ', " -5"}, {1234, 3, ' ', "1234"}, {0, 0, ' ', "0"}};
  for (const auto& c : ints) {
    PStr out;
    INTTOSTR(out.raw(), c.value, c.width, static_cast<uint8_t>(c.fill));
    EXPECT_EQ(out.str(), c.text) << c.value;
  }
}

TEST(StrSrv, RealsRoundHalfUpWithCarry) {
  struct { double value; int32_t width, p; char fill; const char* text; } cases[] = {
      {0.35, 5, 4, ' ', "0.350"},
      {2.9996, 6, 4, ' ', " 3.000"},
      {-0.0004, 6, 4, ' ', "-0.000"},
      {1.25, 4, 1, ' ', "  1"},      // no decimals: the integer part in width - p
      {0.0005, 5, 4, '0', "0.001"},  // half up
      {12.5, 6, 2, '*', "**12.5"},
      {1189.0, 4, 0, ' ', "1189"},
  };
  for (const auto& c : cases) {
    PStr out;
    RELTOSTR(out.raw(), c.value, c.width, c.p, static_cast<uint8_t>(c.fill));
    EXPECT_EQ(out.str(), c.text) << c.value;
  }
}

}  // namespace
