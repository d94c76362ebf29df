// The column routines: cuts at whole characters of the wide lead set,
// padding, the integer, real and angle columns and the entity-name forms.
#include <gtest/gtest.h>

#include <string>

#include "fieldbook/columns.h"
#include "qcore/text.h"

namespace {

using namespace fieldbook;

std::string sjis(const char8_t* s) { return qor::utf8_to_cp932(reinterpret_cast<const char*>(s)); }

TEST(Columns, CutsKeepCharactersWhole) {
  // Eight one-byte characters, one two-byte character, two more.
  const std::string text = "ABCDEFGH" + sjis(u8"亜") + "IJ";
  ASSERT_EQ(text.size(), 12u);
  std::string t = text;
  ZEN_CUT(t, 9);
  EXPECT_EQ(t, "ABCDEFGH ");
  t = text;
  ZEN_CUT(t, 10);
  EXPECT_EQ(t, text.substr(0, 10));
  t = "AB";
  ZEN_CUT(t, 5);
  EXPECT_EQ(t, "AB   ");

  EXPECT_TRUE(ZEN_CUT_CHK("A", 0));
  EXPECT_FALSE(ZEN_CUT_CHK("", 0));
  EXPECT_FALSE(ZEN_CUT_CHK(text, 9));
  EXPECT_TRUE(ZEN_CUT_CHK(text, 10));

  // 0xDE (a half-width voiced mark) leads a character in this set: a cut
  // after it would split one.
  const std::string kana = "\xB6\xDE\xB7";
  EXPECT_FALSE(ZEN_CUT_CHK(kana, 2));
  t = kana;
  ZEN_CUT(t, 2);
  EXPECT_EQ(t, "\xB6 ");
  EXPECT_FALSE(ZEN_CUT_CHK("\xB6\xB6\xDE", 3));

  t = "ABCDEFG";
  ST_CUT(t, 4);
  EXPECT_EQ(t, "ABCD");
  t = "AB";
  ST_CUT(t, 4);
  EXPECT_EQ(t, "AB  ");
  t = "ABCDEF";
  ST_FORM(t, 4);
  EXPECT_EQ(t, "ABCDEF");
  t = "  A B";
  SPACE_CUT(t);
  EXPECT_EQ(t, "A B");
}

TEST(Columns, IntegersPerBuild) {
  std::string t;
  INT_STR(IntCut::PadOnly, -42, 5, t);
  EXPECT_EQ(t, "  -42");
  st_srv::INT_STR(123456, 3, t);
  EXPECT_EQ(t, "123");
  st_srv_area::INT_STR(123456, 3, t);
  EXPECT_EQ(t, "123456");
  space::INT_STR(123456, 3, t);
  EXPECT_EQ(t, "123456");
}

TEST(Columns, EntityNames) {
  const std::string kanji = sjis(u8"甲乙");
  std::string name = " 00012#" + kanji;
  ENM_FORM(name, 12);
  EXPECT_EQ(name, "00012:" + kanji + "  ");
  name = " 00012#" + kanji;
  ENM_FORM(name, 9);
  EXPECT_EQ(name, "00012:" + kanji.substr(0, 2) + " ");

  std::string t;
  ENM_FORM2("    12#A", 4, t);
  EXPECT_EQ(t, "   12(A   )");
  ENM_FORM2("NONAME", 4, t);
  EXPECT_EQ(t, "    0(    )");
}

TEST(Columns, RealsAndAngles) {
  std::string t;
  REL_STR(12.3456, 5, 3, 1, t);
  EXPECT_EQ(t, "   12.346");
  REL_STR(-2.5, 3, 0, 1, t);
  EXPECT_EQ(t, " -3");

  const double sec = 3.141592653589793 / 180.0 / 3600.0;
  const double a = (123.0 * 3600 + 4 * 60 + 5) * sec;
  ANG_STR2(a, 11, 0, 1, t);
  EXPECT_EQ(t, "  123 04 05");
  // A small negative angle: ANG_STR3 keeps one "-" before the degrees,
  // ANG_STR2 shows no sign.
  ANG_STR3(-5 * sec, 12, 0, 1, t);
  EXPECT_EQ(t, "    -0 00 05");
  ANG_STR2(-5 * sec, 12, 0, 1, t);
  EXPECT_EQ(t.find('-'), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 7), "0 00 05");
}

}  // namespace
