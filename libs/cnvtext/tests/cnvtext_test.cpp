// Table tests of the converter core's text helpers.
#include <gtest/gtest.h>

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

}  // namespace
