// The text routines of the sheets.
#include <gtest/gtest.h>

#include <string>

#include "coordarea/mojsrv.h"
#include "qcore/text.h"

namespace {

using namespace coordarea;

// Runs the text routines in place on length-prefixed CP932 buffers and compares the text read
// back. Expected text is written in UTF-8 and converted by u, so the widths passed to the routines
// count CP932 bytes, not characters.
std::string u(const char8_t* s) { return qor::utf8_to_cp932(reinterpret_cast<const char*>(s)); }

struct Text {
  uint8_t b[81] = {};
  explicit Text(const std::string& s) { qor::pstr_set(b, s, 80); }
  std::string str() const { return std::string(qor::pstr_view(b)); }
};

TEST(Texts, CutNeverSplitsACharacter) {
  Text t("ab" + u(u8"漢"));
  // Two bytes of ab plus the first half of the kanji would make 3; a blank replaces that half, so
  // the length is still 3.
  STR_CUT(t.b, 3);
  EXPECT_EQ(t.str(), "ab ");
  Text k("12" + u(u8"漢字"));
  // The text has 2 + 2 * 2 = 6 bytes, so a cut to 8 lengthens it by two blanks.
  STR_CUT(k.b, 8);
  EXPECT_EQ(k.str(), "12" + u(u8"漢字") + "  ");
  // Half-width voiced marks are characters of their own.
  Text v(u(u8"ｶﾞｷﾞ"));
  STR_CUT(v.b, 3);
  EXPECT_EQ(v.str(), u(u8"ｶﾞｷ"));
}

TEST(Texts, NumbersInAndOut) {
  struct Case {
    const char* text;
    int32_t value;
  };
  for (const Case& c : {Case{"1-2", -12}, Case{"--5", 5}, Case{"12a3", 123}, Case{"", 0}}) {
    Text t(c.text);
    EXPECT_EQ(STR_INT(t.b), c.value) << c.text;
  }
  Text t("");
  INT_STR(-42, 6, t.b);
  EXPECT_EQ(t.str(), "   -42");
  // The width is a minimum: six digits in a width of 3 are not cut.
  INT_STR(123456, 3, t.b);
  EXPECT_EQ(t.str(), "123456");
}

TEST(Texts, EntityNamesAndWidths) {
  // The result has 16 bytes: five for the number, a colon and ten for the rest.
  Text n(" 00012#A-1");
  ENM_FORMAT(n.b);
  EXPECT_EQ(n.str(), "00012:A-1       ");
  Text none("NONAME");
  ENM_FORMAT(none.b);
  EXPECT_EQ(none.str(), "     :          ");
  Text f("abc");
  STR_FOM(f.b, 5);
  EXPECT_EQ(f.str(), "abc  ");
  Text trim("  a b  ");
  RTRIM(trim.b);
  EXPECT_EQ(trim.str(), "  a b");
  LTRIM2(trim.b);
  EXPECT_EQ(trim.str(), "a b");
  STRIM(trim.b);
  EXPECT_EQ(trim.str(), "ab");
}

TEST(Texts, CountsAndFullWidth) {
  Text c(u(u8"漢字") + "a");
  EXPECT_EQ(MOJICNT(c.b), 3);
  Text z("A_1");
  STR_BY_ZEN(z.b);
  EXPECT_EQ(z.str(), u(u8"Ａ　１"));
  Text k(u(u8"ｶﾟ\\~|") + "\"");
  STR_BY_ZEN(k.b);
  EXPECT_EQ(k.str(), u(u8"カ゜￥～|”"));
  // A voiced mark after a character is converted, not taken with the next
  // byte as one character.
  Text d(u(u8"ﾞA"));
  STR_BY_ZEN(d.b);
  EXPECT_EQ(d.str(), u(u8"ﾞＡ"));
}

}  // namespace
