// Table tests of the converter core's text helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"

namespace {

TEST(Pathsep, SplitsDriveFoldersAndName) {
  struct Case { const char* path; const char* dir; const char* name; } cases[] = {
      {"C:\\DXF\\A.DXF", "C:\\DXF\\", "A.DXF"},
      {"A.DXF", "", "A.DXF"},
      {"C:A.DXF", "C:", "A.DXF"},
      // the last byte is not examined
      {"C:\\DXF\\", "C:\\", "DXF\\"},
      // 表 ends in 0x5C: not a separator
      {"C:\\表\\図.DXF", "C:\\表\\", "図.DXF"},
      {"C:\\表.DXF", "C:\\", "表.DXF"},
      // half-width katakana are single bytes
      {"B:\\ｱｲｳ\\ｴｵ.TXT", "B:\\ｱｲｳ\\", "ｴｵ.TXT"},
      // no "\": a name of more than 16 bytes is dropped
      {"ABCDEFGHIJKLMNOPQ", "", ""},
      {"ABCDEFGHIJKLMNOP", "", "ABCDEFGHIJKLMNOP"},
      // a name after "\" is cut to 16 bytes, never inside a character
      {"C:\\ABCDEFGHIJKLMNOPQR", "C:\\", "ABCDEFGHIJKLMNOP"},
      {"C:\\ABCDEFGHIJKLMNO表", "C:\\", "ABCDEFGHIJKLMNO"},
  };
  for (auto& c : cases) {
    qor::PStr path(c.path), dir, name;
    PATHSEP(path.raw(), dir.raw(), name.raw());
    EXPECT_EQ(dir.view(), c.dir) << c.path;
    EXPECT_EQ(name.view(), c.name) << c.path;
  }
  // the long form keeps long names
  std::string lng = "C:\\" + std::string(100, 'N') + ".DXF";
  qor::PStr path(lng), dir, name;
  LONGPATHSEP(path.raw(), dir.raw(), name.raw());
  EXPECT_EQ(dir.view(), "C:\\");
  EXPECT_EQ(name.view(), std::string(100, 'N') + ".DXF");
}

TEST(Fnamesep, SplitsAtTheFirstDotOfTheFileName) {
  struct Case { const char* path; const char* base; const char* ext; } cases[] = {
      {"C:\\X\\A.B.C", "C:\\X\\A", "B.C"},
      {"C:\\X\\ABC", "C:\\X\\ABC", ""},
      {"C:\\X\\", "C:\\X\\", ""},
      {"C:\\A.B\\", "C:\\A.B\\", ""},          // a folder with a dot, ending in "\"
      {"C:\\A.B\\FILE", "C:\\A.B\\FILE", ""},  // the dot of a folder is not an extension
      {"A.DXF", "A", "DXF"},
      {"C:\\表\\表.ﾃｷ", "C:\\表\\表", "ﾃｷ"},
      // a file name longer than 16 bytes keeps its extension and base
      {"C:\\ABCDEFGHIJKLM.DXF", "C:\\ABCDEFGHIJKLM", "DXF"},
      {"LONGFILENAME12345.TXT", "LONGFILENAME12345", "TXT"},
  };
  for (auto& c : cases) {
    qor::PStr path(c.path), base, ext;
    FNAMESEP(path.raw(), base.raw(), ext.raw());
    EXPECT_EQ(base.view(), c.base) << c.path;
    EXPECT_EQ(ext.view(), c.ext) << c.path;
    qor::PStr lbase, lext;
    LONGFNAMESEP(path.raw(), lbase.raw(), lext.raw());
    EXPECT_EQ(lbase.view(), c.base) << c.path;
    EXPECT_EQ(lext.view(), c.ext) << c.path;
  }
  // the extension field holds 16 bytes
  qor::PStr path("A." + std::string(20, 'E')), base, ext;
  FNAMESEP(path.raw(), base.raw(), ext.raw());
  EXPECT_EQ(ext.view(), std::string(16, 'E'));
}

TEST(Baistcut, CutsWholeCharactersByBytePositions) {
  const std::string fifteen = "ABCDEFGHIJKLMNO";
  struct Case { std::string src; int spos, epos; std::string want; } cases[] = {
      {fifteen + "表Z", 1, 16, fifteen},           // byte 16 is a lead byte
      {fifteen + "PQ", 1, 16, fifteen + "P"},
      {"ABCDEFGHIJ", 1, 16, "ABCDEFGHIJ"},         // shorter than the count
      {"ABCDEFGHIJ", 1, 0, "ABCDEFGHIJ"},          // count 0: whole text
      {"ABCDEFGHIJ", 0, 5, "ABCDEFGHIJ"},          // refused
      {"表表表", 1, 3, "表"},
      {"ｱｲｳｴｵ", 1, 3, "ｱｲｳ"},                      // half-width katakana
      {"\xFD\x40\x41\x42", 1, 1, ""},              // 0xFD leads in this set
      {"\x80\x40\x41\x42", 1, 3, "\x80\x40\x41"},
      {"AB表CDEFG", 3, 4, "表CD"},
      {"AB表CDEFG", 4, 5, "CDEF"},                 // byte 4 is a trail: the character is dropped
      {"ABCDEFGH", 3, 4, "CDEF"},
      {"ABCDEFGH", 9, 10, "ABCDEFGH"},             // text shorter than spos
  };
  for (auto& c : cases) {
    qor::PStr src(c.src), out;
    BAISTCUT(src.raw(), c.spos, c.epos, out.raw());
    EXPECT_EQ(out.view(), c.want) << c.src << ' ' << c.spos << ' ' << c.epos;
  }
}

TEST(Baistcut, LeftPartTrimAndShorten) {
  struct Left { std::string src; int count; std::string want; } lefts[] = {
      {"ab表", 3, "ab"}, {"ab表", 4, "ab表"}, {"ab表", 300, "ab表"},
      {"", 5, ""},       {"abc", 0, ""},      {"abc", -1, ""},
  };
  for (auto& c : lefts) {
    qor::PStr src(c.src), out;
    LONGBAISTCUT(src.raw(), c.count, out.raw());
    EXPECT_EQ(out.view(), c.want) << c.src << ' ' << c.count;
  }

  struct Trim { std::string text; int want; } trims[] = {
      {"AB  ", 2}, {"AB\x81\x40 \x81\x40", 2}, {"    ", 1}, {"\x81\x40", 0},
      {"\x88\x81\x40", 3},  // 0x88 0x81 is one character: the "@" stays
      {"表 ", 2},
  };
  for (auto& c : trims) {
    int32_t len = static_cast<int32_t>(c.text.size());
    BAITRIMEND(reinterpret_cast<const uint8_t*>(c.text.data()), &len);
    EXPECT_EQ(len, c.want) << c.text;
  }

  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('A' + i % 26);
  struct Short { std::string src; int width; std::string want; } shorts[] = {
      {hundred, 10, hundred.substr(0, 7) + "…" + hundred.substr(99)},
      {hundred, 20, hundred.substr(0, 17) + "…" + hundred.substr(99)},
      {hundred.substr(0, 16) + "表" + hundred.substr(0, 10) + "表", 20,
       hundred.substr(0, 16) + "…表"},  // ends in a double-byte character: 20 - 2 - 2 = 16
      // byte 17 starts a double-byte character: 16 bytes, then one blank
      {hundred.substr(0, 16) + "表" + hundred, 20,
       hundred.substr(0, 16) + "…" + hundred.substr(99) + " "},
      {"AB   ", 4, "AB  "},
      {"AB\x81", 4, "AB  "},  // a lone lead byte at the end is dropped
      {"ABCDEF", 2, "AB"},    // no room for the ellipsis
      {"ABC", 200, "ABC" + std::string(77, ' ')},
  };
  for (auto& c : shorts) {
    qor::PStr src(c.src), out;
    BAISTSHORTEN(src.raw(), c.width, out.raw());
    EXPECT_EQ(out.view(), c.want) << c.src << ' ' << c.width;
  }
}

TEST(Baichk, ByteKindsInSetB) {
  EXPECT_TRUE(BAICHKST(0x81));
  EXPECT_TRUE(BAICHKST(0xFC));
  EXPECT_FALSE(BAICHKST(0x80));
  EXPECT_FALSE(BAICHKST(0xFD));
  EXPECT_FALSE(BAICHKST(0xB1));  // half-width katakana
  EXPECT_TRUE(BAICHKEND(0x40));
  EXPECT_TRUE(BAICHKEND(0x5C));
  EXPECT_FALSE(BAICHKEND(0x7F));
  EXPECT_FALSE(BAICHKEND(0xFD));
  const std::string t = "A表ｱ\x80\x41";
  const auto* b = reinterpret_cast<const uint8_t*>(t.data());
  int16_t want[] = {0, 1, 2, 0, 0, 0};  // 0x80 is a single byte in set B
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(BAICHKPOS(b, n), want[n - 1]) << n;
  EXPECT_EQ(BAICHKPOS(b, 0), 2);
}

TEST(StrSrv, CharacterCountsAndSearches) {
  // "ソ" is 0x83 0x5C: its trail byte equals "\".
  qor::PStr so_a("ソA"), so_path("ソ\\X"), empty, wide("あいう"), mixed("aあ");
  EXPECT_EQ(BAIPOS(3, so_a.raw()), 2);
  EXPECT_EQ(BAIPOS(1, so_a.raw()), 1);
  EXPECT_EQ(BAIPOS(50, so_a.raw()), 2);  // bounded by the text
  EXPECT_EQ(BAILENGTHLONG(so_a.raw()), 2);
  EXPECT_EQ(BAILENG(wide.raw()), 3);
  EXPECT_EQ(BAILENG(empty.raw()), 0);
  qor::PStr lone(std::string("a\x82", 2));
  EXPECT_EQ(BAILENG(lone.raw()), 2);  // a lead byte at the end counts as one
  int16_t half = -1, all = -1;
  GETCOUNTHANZENLONGSTRING(mixed.raw(), &half, &all);
  EXPECT_EQ(half, 1);
  EXPECT_EQ(all, 1);
  struct Case {
    const char* ch;
    qor::PStr* st;
    int16_t pos;
  } cases[] = {
      {"\\", &so_path, 3},                     // the trail byte is skipped
      {"X", &so_path, 4},
      {"\\X", &so_path, 3},
      {"\\A", &so_a, 2},                        // two bytes: a plain search, across characters
      {"", &so_path, 0},
  };
  for (const auto& c : cases) {
    qor::PStr ch(c.ch);
    EXPECT_EQ(POSCHARLONGSTRING(ch.raw(), c.st->raw()), c.pos) << c.ch;
  }
  EXPECT_TRUE(STRSRV_ISSHIFTJIS_FIRSTCHAR(0x80));
  EXPECT_TRUE(STRSRV_ISSHIFTJIS_FIRSTCHAR(0xFD));
  EXPECT_FALSE(STRSRV_ISSHIFTJIS_FIRSTCHAR(0xA0));
}

TEST(StrSrv, BlanksLayerNamesAndCase) {
  struct Edit {
    int16_t kbn, len;
    const char* in;
    const char* out;
  } edits[] = {
      {0, 5, "AB", "   AB"},
      {1, 5, "AB", "AB   "},
      {1, 3, "abあ", "ab "},    // the cut character's place is a blank
      {0, 3, "abあ", " ab"},
      {1, 2, "ABCD", "AB"},
      {1, 0, "AB", ""},
      {1, 200, "A", nullptr},  // capped at 80
  };
  for (const auto& e : edits) {
    qor::PStr s(e.in);
    STRINGSPACEEDIT(e.kbn, e.len, s.raw());
    if (e.out)
      EXPECT_EQ(s.view(), e.out) << e.in << " " << e.len;
    else
      EXPECT_EQ(s.len, 80);
  }
  struct Layer {
    int16_t no;
    const char* name;
  } layers[] = {{7, "LAYER007"}, {100, "LAYER100"}, {1234, "LAYER1234"}, {-1, "LAYER0-1"}, {0, "LAYER000"}};
  for (const auto& l : layers) {
    qor::PStr g;
    MAKELAYERGASOUNAME(l.no, g.raw());
    EXPECT_EQ(g.view(), l.name);
  }
  qor::PStr tabs("\t a b\t"), blanks(" a b "), sspc(" x y ");
  LONGSTRINGSPACEDEL(tabs.raw());
  SPACE_DEL(blanks.raw());
  SSPCDEL(sspc.raw());
  EXPECT_EQ(tabs.view(), "ab");
  EXPECT_EQ(blanks.view(), "ab");
  EXPECT_EQ(sspc.view(), "xy");
  struct Check {
    const char* s;
    bool blank;
  } checks[] = {{"", true}, {"　 ", true}, {"\t　\t", true}, {" a ", false},
                {"\x81\x81\x40", false}};  // "＝" is 0x81 0x81: its trail is no blank's lead
  for (const auto& c : checks) {
    qor::PStr s(c.s);
    EXPECT_EQ(STRINGSPACECHECK(s.raw()), c.blank) << c.s;
  }
  qor::PStr up("abcソxyz");
  UPCASE(up.raw());
  EXPECT_EQ(up.view(), "ABCソXYZ");
  qor::PStr tr(std::string("\x82\x61z", 3));  // a double-byte character whose trail is "a"
  LONGUPCASE(tr.raw());
  EXPECT_EQ(tr.view(), std::string("\x82\x61Z", 3));
}

TEST(StrSrv, NumberTexts) {
  struct Real {
    int16_t marume, syou;
    double v;
    const char* text;
  } reals[] = {
      {0, 2, 3.14159, "3.14"},   {0, 2, -0.004, "0.00"},  {0, 2, -0.006, "-0.01"},
      {0, 2, 0.125, "0.13"},     {1, 2, 2.679, "2.67"},   {0, 0, 2.5, "3"},
      {0, 3, 1.0625, "1.063"},   {0, 2, 0.999, "1.00"},   {0, 4, 7.03125, "7.0313"},
      {0, 2, -12.3456, "-12.35"}, {0, 1, 1e12, "1000000000000.0"},
      {0, 40, 1.5, "1.500000000"},  // decimals held to 9
      {0, 3, 123456789012345678.0, "123456789012345680.000"}, {0, 2, 1e300, ""},
      // zeros after the point before the fraction's digits; a negative zero
      {0, 6, 0.000123, "0.000123"}, {0, 6, -2.5, "-2.500000"}, {0, 2, -0.0, "0.00"},
  };
  for (const auto& r : reals) {
    qor::PStr s;
    REAL_TO_STR(r.marume, r.syou, r.v, s.raw());
    if (*r.text) EXPECT_EQ(s.view(), r.text) << r.v << " " << r.syou;
    else EXPECT_EQ(s.view().substr(0, 5), "10000") << r.v;  // 301 digits: cut to 80
    // The same text in place, or none where it takes the long form.
    char b[cnvtext::kRealChars];
    const size_t n = cnvtext::real_chars(r.marume, r.syou, r.v, b);
    EXPECT_EQ(std::string(b, n), *r.text ? r.text : "") << r.v;
  }
  double keep = 1.23456;
  qor::PStr s;
  REAL_TO_STR(0, 2, keep, s.raw());
  EXPECT_EQ(keep, 1.23456);
  MARUME_LONGREAL(0, 3, &keep);
  EXPECT_NEAR(keep, 1.235, 1e-12);
  struct Ang {
    double v;
    int16_t syo;
    const char* text;
  } angs[] = {
      {3.14159, 2, "3.14"}, {2.999, 2, "2.99"},  // truncated, never rounded
      {-0.004, 2, "-0.00"}, {-1.5, 0, "-1"},    {12.25, 3, "12.250"}, {0.5, -3, "0"},
  };
  for (const auto& a : angs) {
    ANG_TO_STR(a.v, a.syo, s.raw());
    EXPECT_EQ(s.view(), a.text) << a.v << " " << a.syo;
  }
  ANG_TO_STR(0.1, 32000, s.raw());
  EXPECT_EQ(s.len, 80);  // cut to the short text
  for (int64_t n = 0, p = 1; n <= 9; ++n, p *= 10) EXPECT_EQ(EXP10(int16_t(n)), p);  // the powers the number texts use
  EXPECT_EQ(EXP10(9), 1000000000);
  EXPECT_EQ(EXP10(12), INT32_MAX);
  struct Val {
    const char* s;
    int32_t i;
    double r;
  } vals[] = {
      {" 1 2 ", 12, 12},     {"-7", -7, -7}, {"1.5", 0, 1.5}, {"2e3", 0, 2000}, {"abc", 0, 0},
      {"", 0, 0},            {"99999", 99999, 99999},         {"99999999999", 0, 99999999999.0},
      // one leading sign only; the number must run to the end
      {"+5", 5, 5}, {"+-5", 0, 0}, {"--5", 0, 0}, {"-", 0, 0}, {"5-", 0, 0}, {"+.5", 0, 0.5},
      {"5.", 0, 5}, {".", 0, 0}, {"1e", 0, 0}, {"1e+", 0, 0}, {"1.5e-3", 0, 0.0015},
      {"2147483647", 2147483647, 2147483647.0}, {"-2147483648", INT32_MIN, -2147483648.0},
      {"2147483648", 0, 2147483648.0},
      // out of the range of a double, or below its normal range: no number
      {"1e999", 0, 0}, {"1e-400", 0, 0}, {"1e-310", 0, 0}, {"0e-999", 0, 0}, {"-0.0", 0, -0.0},
      // whole numbers as a drawing file writes them, at the edges of the
      // quick reading (blanks before, a minus, nine digits and ten)
      {"   -128", -128, -128}, {"     3", 3, 3}, {"999999999", 999999999, 999999999},
      {"-1234567890", -1234567890, -1234567890.0}, {"- 5", -5, -5}, {"12 ", 12, 12}, {"   ", 0, 0},
      {"-0", 0, -0.0}, {" 1.5", 0, 1.5},
  };
  for (const auto& v : vals) {
    qor::PStr t(v.s);
    EXPECT_EQ(VALINT32(t.raw()), v.i) << v.s;
    EXPECT_EQ(VALREAL(t.raw()), v.r) << v.s;
  }
  qor::PStr big("99999");
  EXPECT_EQ(VALINT(big.raw()), static_cast<int16_t>(99999));  // the low 16 bits
}

// Plain decimals are read by a quicker way: every one must come out as
// the full reading (strtod) gives it, to the last bit, at the edges of
// the quick way (15 digits, 16, a point anywhere, a minus, zeros).
TEST(StrSrv, PlainDecimalsReadAsStrtodReadsThem) {
  std::mt19937_64 rng(20261219);
  auto check = [](const std::string& t) {
    double got = 0, want = std::strtod(t.c_str(), nullptr);
    ASSERT_TRUE(cnvtext::read_real(t, got)) << t;
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t << " " << got << " " << want;
  };
  for (const char* t : {"0", "-0", "-0.000", "0.1", "0.3", "123456789012345", "-999999999999999",
                        "1234567890123456", "12345678901234567", "0.000000000000001", ".5", "-.5", "5.",
                        "000000000000001.5", "9007199254740993", "4.35", "2.675", "1.005"})
    check(t);
  for (int i = 0; i < 20000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 17);
    std::string t = rng() % 2 ? "-" : "";
    const int point = static_cast<int>(rng() % static_cast<uint64_t>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    check(t);
  }
}

TEST(Hanzen, HalfWidthToFullWidth) {
  HANZEN();
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"A", "Ａ"},
      {"\\", "￥"},
      {"~", "～"},
      {"\x7F", "　"},
      {"ｱ", "ア"},
      {"ﾟ", "゜"},
      {"\xFE", "ヰ"},
      {"\xFF", "ヱ"},
      {"\x82", "　"},                // a lone lead byte alone
      {"a1ソｶ", "ａ１ソカ"},          // double-byte characters stay
      {"", ""},
  };
  for (const auto& c : cases) {
    qor::PStr src(c.in), dst("junk");
    HANZEN_CHANGE(src.raw(), dst.raw());
    EXPECT_EQ(dst.view(), c.out) << c.in;
  }
  qor::PStr longsrc(std::string(200, 'x')), dst;
  HANZEN_CHANGE(longsrc.raw(), dst.raw());
  EXPECT_EQ(dst.len, 254);  // whole characters only
}

}  // namespace
