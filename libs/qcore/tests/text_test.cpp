#include <gtest/gtest.h>

#include <cstring>

#include "qcore/char_find.h"
#include "qcore/literals.h"
#include "qcore/text.h"

using namespace qor;

namespace {
std::string U(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string hex(std::string_view s) {
  std::string out;
  char b[4];
  for (unsigned char c : s) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  if (!out.empty()) out.pop_back();
  return out;
}
}  // namespace

TEST(Text, LiteralsAreCodePage932) {
  // "表" ends in 0x5C, the byte of "\" in single-byte text.
  EXPECT_EQ(hex("表"), "95 5C");
  EXPECT_EQ(hex("ｱ"), "B1");
  EXPECT_EQ(hex("データ"), "83 66 81 5B 83 5E");
  // A name that reaches a file has these bytes in a build of UTF-8
  // literals too; its kept copy lasts.
  const char* name = "角度ＤＢ.DBF";
  EXPECT_EQ(qor::cp932_literal(name), name);
  const char* kept = qor::kept_cp932(reinterpret_cast<const char*>(u8"角度ＤＢ.DBF"));
  (void)qor::kept_cp932("x");
  EXPECT_STREQ(kept, name);
}

TEST(Text, LeadByteSetsDifferAtTheirEdges) {
  struct Case {
    uint8_t c;
    bool cp932, wide, ext;
  } cases[] = {
      {0x80, false, true, true},  {0x81, true, true, true},   {0x9F, true, true, true},
      {0xA0, false, true, false}, {0xB1, false, false, false}, {0xDE, false, true, false},
      {0xE0, true, true, true},   {0xFC, true, true, true},   {0xFD, false, true, true},
      {0xFF, false, true, false}, {0x5C, false, false, false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(is_lead(k.c, LeadSet::Cp932), k.cp932) << std::hex << int(k.c);
    EXPECT_EQ(is_lead(k.c, LeadSet::Wide), k.wide) << std::hex << int(k.c);
    EXPECT_EQ(is_lead(k.c, LeadSet::Ext), k.ext) << std::hex << int(k.c);
  }
}

TEST(Text, CutsNeverSplitADoubleByteCharacter) {
  std::string s = "A表B";  // 41 95 5C 42
  EXPECT_EQ(safe_cut(s, 1), 1u);
  EXPECT_EQ(safe_cut(s, 2), 1u);  // would split 表
  EXPECT_EQ(safe_cut(s, 3), 3u);
  EXPECT_EQ(safe_cut(s, 10), 4u);
  // A lone lead byte at the end counts as one byte.
  EXPECT_EQ(safe_cut("A\x95", 2), 2u);
  EXPECT_EQ(byte_kind(s, 2), ByteKind::Trail);
  EXPECT_EQ(byte_kind(s, 1), ByteKind::Lead);
  EXPECT_EQ(byte_kind(s, 3), ByteKind::Single);
  // The 0x5C inside 表 is not a separator.
  EXPECT_EQ(find_single("表\\x", '\\'), 2u);
  EXPECT_EQ(rfind_single("a\\表", '\\'), 1u);
  EXPECT_EQ(find_single("表", '\\'), std::string_view::npos);
}

TEST(Text, FindsAndCopiesWholeCharactersOnly) {
  // The trail byte 0x5C of 表 is no match for a backslash.
  EXPECT_EQ(find_at_char("表\\x\\", "\\"), 3u);
  EXPECT_EQ(find_at_char("表\\x\\", "\\", true), 5u);
  EXPECT_EQ(find_at_char("表", "\\"), 0u);
  EXPECT_EQ(find_at_char("abc", ""), 0u);
  // Copies start at a character and never end inside one.
  EXPECT_EQ(copy_chars("A表B", 2, 1), "A");
  EXPECT_EQ(copy_chars("A表B", 3, 1), "A表");
  EXPECT_EQ(copy_chars("A表B", 9, 3), "B");  // byte 3 is 表's trail
  EXPECT_EQ(copy_chars("A表B", 0, 1), "");
  EXPECT_EQ(copy_chars("A表B", 2, 0), "");
}

TEST(Text, UpperCaseLeavesDoubleByteCharactersAlone) {
  // 0x82 0x61 is "Ａ"... its second byte is 'a' and must stay.
  EXPECT_EQ(upper_sjis("ab\x82\x61z"), "AB\x82\x61Z");
  EXPECT_TRUE(iequal_sjis("Data.dbf", "DATA.DBF"));
  EXPECT_FALSE(iequal_sjis("\x82\x61", "\x82\x41"));
}

TEST(Text, LengthPrefixedStrings) {
  PStr p("測量");
  EXPECT_EQ(p.len, 4);
  EXPECT_EQ(p.view(), "測量");
  std::string longer(254, 'x');
  longer += "表";  // the last character would need bytes 255 and 256
  PStr cut(longer);
  EXPECT_EQ(cut.len, 254);
  uint8_t buf[9];
  pstr_set(buf, "ABCDEFGHIJ", 8);
  EXPECT_EQ(pstr_view(buf), "ABCDEFGH");
  pstr_set(buf, "1234567表", 8);
  EXPECT_EQ(pstr_view(buf), "1234567");
  EXPECT_EQ(to_cstr(buf), std::string("1234567"));
  from_cstr(buf, nullptr, 8);
  EXPECT_EQ(buf[0], 0);
}

TEST(Text, FixedFieldsAndNames) {
  char f[6];
  put_fixed(f, 6, "ab");
  EXPECT_EQ(std::string(f, 6), "ab    ");
  put_fixed(f, 6, "abcde表");  // 7 bytes: the double-byte character cannot fit
  EXPECT_EQ(std::string(f, 6), "abcde ");
  EXPECT_EQ(get_fixed(f, 6), "abcde");
  char z[4] = {'a', 0, 'x', 'y'};
  EXPECT_EQ(get_fixed(z, 4), "a");
  EXPECT_EQ(Name8::of("Nubex").raw(), "Nubex   ");
  EXPECT_EQ(Name15::program("XSLEVCNV.EXE").raw(), "A:XSLEVCNV.EXE ");
  EXPECT_EQ(Name15::program("B:X.EXE").raw(), "B:X.EXE        ");
}

TEST(Text, WellFormedUtf8) {
  const struct {
    const char* what;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "PLAN.DRW", true},
      {"two, three and four bytes", "\xC3\xA9\xE8\xA1\xA8\xF0\x9F\x98\x80", true},
      {"the last code point", "\xF4\x8F\xBF\xBF", true},
      {"code page 932 bytes with a 0x5C trail byte", "\x95\x5C.TXT", false},
      {"a stray continuation byte", "a\x80", false},
      {"a sequence cut short", "\xE8\xA1", false},
      {"a lead byte before ASCII", "\xE8" "A", false},
      {"an overlong slash", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", false},
  };
  for (const auto& c : cases) EXPECT_EQ(qor::is_utf8(c.bytes), c.utf8) << c.what;
}

TEST(Text, EdgeConversions) {
  EXPECT_EQ(cp932_to_utf8("表ｱA"), U(u8"表ｱA"));
  EXPECT_EQ(utf8_to_cp932(U(u8"データ")), "データ");
  // User-defined characters survive the round trip.
  std::string gaiji = "\xF0\x40\xF9\xFC";
  EXPECT_EQ(utf8_to_cp932(cp932_to_utf8(gaiji)), gaiji);
  // A stray byte becomes U+FFFD rather than being dropped.
  EXPECT_EQ(cp932_to_utf8("a\x81"), "a\xEF\xBF\xBD");
  std::string out;
  EXPECT_FALSE(utf8_to_cp932("\xF0\x9F\x98\x80", out));  // an emoji has no CP932 form
  EXPECT_EQ(out, "?");
}
