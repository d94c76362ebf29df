// Faces by font name and the measuring calls on the glyph advances.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "y4strcal/y4strcal.h"

namespace {

FNT_ENTRY entry(const std::string& name) {
  FNT_ENTRY e{};
  e.font = 10;
  e.type = 1;
  qor::pstr_set(e.name, name, 54);
  return e;
}

std::string family(const std::string& name) {
  uint8_t n[256];
  qor::pstr_set(n, name);
  char file[512], fam[128];
  int32_t index = -1;
  EXPECT_EQ(STRCAL_FACE_RESOLVE(n, file, sizeof file, fam, sizeof fam, &index), 0) << name;
  EXPECT_GE(index, 0);
  EXPECT_NE(std::string(file), "");
  return fam;
}

TEST(Y4strcal, FontNamesFindTheGothicOrMinchoFace) {
  struct Case {
    const char* name;
    const char* family;
  } cases[] = {
      {"ＭＳ 明朝", "IPAMincho"},    {"@ＭＳ 明朝", "IPAMincho"}, {"Mincho", "IPAMincho"},
      {"ＭＳ ゴシック", "IPAGothic"}, {"標準体", "IPAGothic"},     {"", "IPAGothic"},
      {"UNKNOWN FACE", "IPAGothic"},
  };
  for (const auto& c : cases) EXPECT_EQ(family(c.name), c.family) << c.name;
  // The faces the graphics library draws with are the same.
  EXPECT_EQ(y4strcal::resolve_face("ＭＳ 明朝").family, "IPAMincho");
}

TEST(Y4strcal, LengthsFromTheGlyphAdvances) {
  const std::string t = "AB漢字";  // two half-width, two full-width characters
  uint8_t text[256];
  qor::pstr_set(text, t);
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
    FNT_ENTRY e = entry(name);
    EXPECT_TRUE(FONTHANKAKUOK_EX(&e));
    EXPECT_DOUBLE_EQ(GETSTRINGLENG_EX(&e, 0, 2, 1.5, text), 2 * 1.5 * 3) << name;
    EXPECT_DOUBLE_EQ(GETSCALESTRINGLENG_EX(&e, 0, 2, 1.5, 0.5, text), 1.5 * 3) << name;
    // Vertical texts take the height per character.
    EXPECT_DOUBLE_EQ(GETSTRINGLENG_EX(&e, 1.5707963267948966, 2, 1.5, text), 2 * 4) << name;
  }
  FNT_ENTRY e = entry("ＭＳ ゴシック");
  EXPECT_TRUE(QORFONTUSEOK_EX(1, &e));
  EXPECT_FALSE(QORFONTUSEOK_EX(0, &e));
  double x1, y1, x2, y2;
  GETSTRINGSEPOINT_EX(1, &e, 0, 2, 1, text, &x1, &y1, &x2, &y2);  // right end at the origin
  EXPECT_DOUBLE_EQ(x1, -6);
  EXPECT_DOUBLE_EQ(x2, 0);

  // "@" names are set in square cells; other names keep their ratio.
  double dir = 0, h = 2, ratio = 1.5;
  STRING_ATMARKFONT_HOSEI(entry("@ＭＳ 明朝").name, &dir, &h, &ratio);
  EXPECT_EQ(ratio, 1.0);
  ratio = 1.5;
  STRING_ATMARKFONT_HOSEI(entry("ＭＳ 明朝").name, &dir, &h, &ratio);
  EXPECT_EQ(ratio, 1.5);
}

TEST(Y4strcal, ATextFittedBetweenTwoPointsSplitsIntoItsCharacters) {
  const std::string t = "AB漢字";
  uint8_t text[256];
  qor::pstr_set(text, t);
  FNT_ENTRY e = entry("ＭＳ ゴシック");
  double pitch = 0, natural = 0, dist = 0, rot = 0;
  GETSTRINGPICH_EX(&e, 0, 2, 1.5, text, 1, 1, 1 + 12 * 0.6, 1 + 12 * 0.8, &pitch, &natural, &dist);
  EXPECT_NEAR(pitch, 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(natural, 9);
  STRINGARRANGEINIT_EX(&e, 0, 2, 1.5, text, 1, 1, 1 + 12 * 0.6, 1 + 12 * 0.8, &rot);
  EXPECT_NEAR(rot, std::atan2(0.8, 0.6), 1e-12);
  uint8_t rest[81], piece[81];
  double adv = 0, gap = 0, x = 0, y = 0;
  std::string joined;
  while (STRINGARRANGERTN(rest, piece, &adv, &gap, &x, &y)) {
    joined += qor::pstr_view(piece);
    EXPECT_EQ(std::string(qor::pstr_view(rest)), t.substr(joined.size()));
  }
  EXPECT_EQ(joined, t);
  EXPECT_NEAR((x - 1) / 0.6 + adv, 12, 1e-9);  // the last piece ends at the end point
  EXPECT_EQ(piece[0], 0);
}

TEST(Y4strcal, PositionsCountOnlyWhereCharactersStart) {
  // "ソ" is 0x83 0x5C and "＝" 0x81 0x81: their trail bytes look like "\" and
  // a lead byte.
  struct Case {
    const char* pattern;
    const char* text;
    int16_t first, last;
  } cases[] = {
      {"\\", "ソ\\ソ\\", 3, 6},
      {"\\", "ソソ", 0, 0},
      {"　", "＝\x40　", 4, 4},  // 0x81 0x40 straddling "＝" and "@" is not one
      {" ", " a  ", 1, 4},
      {"ab", "xabab", 2, 4},
      {"", "abc", 0, 0},
      {"a", "", 0, 0},
  };
  for (const auto& c : cases) {
    qor::PStr p(c.pattern), t(c.text);
    EXPECT_EQ(POSCAHRSTRING(p.raw(), t.raw()), c.first) << c.text;
    EXPECT_EQ(POSCAHRLONGSTRING(p.raw(), t.raw()), c.first) << c.text;
    EXPECT_EQ(BACKPOSCAHRSTRING(p.raw(), t.raw()), c.last) << c.text;
  }
  // The short form looks at the first 80 bytes only.
  qor::PStr x("x"), far(std::string(100, '.') + "x");
  EXPECT_EQ(POSCAHRSTRING(x.raw(), far.raw()), 0);
  EXPECT_EQ(POSCAHRLONGSTRING(x.raw(), far.raw()), 101);
}

TEST(Y4strcal, Stringcopy2NeverEndsOrStartsInsideACharacter) {
  struct Case {
    int32_t count, start;
    const char* src;
    const char* want;
  } cases[] = {
      {3, 1, "abあ", "ab"},    // the lead byte would be last: one byte fewer
      {4, 1, "abあ", "abあ"},
      {2, 3, "abあc", "あ"},
      {2, 4, "abあc", "c"},    // a start on a trail byte begins behind it
      {10, 2, "abc", "bc"},
      {0, 1, "abc", ""},
      {2, 9, "abc", ""},
      {2, 0, "abc", ""},
  };
  for (const auto& c : cases) {
    qor::PStr src(c.src), dst("old");
    STRINGCOPY2(dst.raw(), c.count, c.start, src.raw());
    EXPECT_EQ(dst.view(), c.want) << c.src << " " << c.count << " " << c.start;
  }
  qor::PStr same("abcdef");
  STRINGCOPY2(same.raw(), 3, 2, same.raw());  // in place
  EXPECT_EQ(same.view(), "bcd");
}

}  // namespace
