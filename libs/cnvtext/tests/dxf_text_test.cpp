// DXF text codes and multi-line text cleaning.
#include <gtest/gtest.h>

#include <string>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"

namespace {

struct Lines {
  std::string text;
  int32_t os, oe, us, ue;
};

Lines change(const std::string& in) {
  qor::PStr s(in);
  Lines r{};
  r.os = r.oe = r.us = r.ue = -99;
  DXF_STR_CHANGE(s.raw(), &r.os, &r.oe, &r.us, &r.ue);
  r.text = s.str();
  return r;
}

TEST(DxfStrChange, SpecialCharacters) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"100%%d", "100゜"},         {"%%c20", "φ20"},          {"%%%", "％"},
      {"%%C%%D%%P", "φ゜±"},       {"\\U+2205\\u+00B0\\u+00B1", "φ゜±"},
      {"50%", "50%"},              {"%%%d", "％d"},
  };
  for (auto& c : cases) EXPECT_EQ(change(c.in).text, c.out) << c.in;
}

// "\U+" and "\M+" escapes of characters outside a file's code page: the
// code page 932 character where there is one, else the escape as it
// stands; never inside a double-byte character.
TEST(DxfStrChange, UnicodeAndDoubleByteEscapes) {
  struct Case { std::string in, out; } cases[] = {
      {"\\U+6E2C\\U+70B9", "測点"},
      {"\\u+6e2cA\\U+0041", "測AA"},
      {"\\M+191AA\\M+1935F", "測点"},
      {"\\M+2B4FA", "測"},                  // Big5 of the same character
      {"\\U+D55C", "\\U+D55C"},            // Korean: no code page 932 form
      {"\\U+000A|\\U+D800|\\U+12", "\\U+000A|\\U+D800|\\U+12"},  // control, surrogate, short
      {"\\M+1FFFF\\M+9915A\\M+1414", "\\M+1FFFF\\M+9915A\\M+1414"},
      {"\x83\x5CU+6E2C", "\x83\x5CU+6E2C"},  // "ソ" ends in 0x5C: no escape
      {"\\U+00B0", "゜"},                    // the table's own mapping first
  };
  for (auto& c : cases) EXPECT_EQ(change(c.in).text, c.out) << c.in;
}

TEST(DxfUtf8, TextOfModernFiles) {
  struct Case { std::string in; bool ok; std::string out; } cases[] = {
      {"\xE6\xB8\xAC\xE7\x82\xB9 A", true, "測点 A"},  // UTF-8 bytes
      {"\xED\x95\x9CX", true, "\\U+D55CX"},
      {"plain", true, "plain"},
      {"\x91\xAA", false, "kept"},           // code page 932 bytes are no UTF-8
      {"\xE6\xB8", false, "kept"},           // cut short
      {"\xC0\xAF", false, "kept"},           // overlong
  };
  for (auto& c : cases) {
    std::string out = "kept";
    EXPECT_EQ(cnvtext::dxf_utf8_to_cp932(c.in, out), c.ok) << c.in;
    EXPECT_EQ(out, c.out) << c.in;
  }
}

TEST(DxfStrChange, UnderlineAndOverlinePositions) {
  struct Case { const char* in; const char* out; int32_t us, ue, os, oe; } cases[] = {
      {"AB%%uCD%%uEF", "ABCDEF", 3, 5, 0, 0},
      {"AB%%uCD", "ABCD", 3, 4, 0, 0},
      {"%%uAB%%u", "AB", 1, 2, 0, 0},
      {"ABC", "ABC", 0, 0, 0, 0},
      {"\x91\xAA\x93\x5F 1", "\x91\xAA\x93\x5F 1", 0, 0, 0, 0},  // "測点 1": no code in it
      // the lower-case switch is found first, each position taken in the
      // text of its moment
      {"A%%UB%%uC", "ABC", 6, 2, 0, 0},
      {"X%%oYZ%%O", "XYZ", 0, 0, 2, 3},
      // double-byte characters count as one
      {"測%%u量点%%u", "測量点", 2, 3, 0, 0},
      // three switches: the end is the last one, never clamped
      {"A%%uB%%uC%%u", "ABC", 2, 4, 0, 0},
  };
  for (auto& c : cases) {
    Lines r = change(c.in);
    EXPECT_EQ(r.text, c.out) << c.in;
    EXPECT_EQ(r.us, c.us) << c.in;
    EXPECT_EQ(r.ue, c.ue) << c.in;
    EXPECT_EQ(r.os, c.os) << c.in;
    EXPECT_EQ(r.oe, c.oe) << c.in;
  }
}

std::string sep(const std::string& in, int32_t* align = nullptr) {
  qor::PStr s(in);
  int32_t a = -99;
  MULTITEXTSEP(s.raw(), &a);
  if (align) *align = a;
  return s.str();
}

TEST(MultiTextSep, FormattingCodes) {
  struct Case { const char* in; const char* out; int32_t align; } cases[] = {
      {"\\A1;Text", "Text", 1},
      {"{\\C1;Red}", "Red", 0},
      {"a\\~b", "a b", 0},
      {"x\\Pnext", "x next", 0},
      // an escaped backslash followed by c becomes a colour code
      {"\\\\c3;Z", "Z", 0},
      {"\\Farial|b0;\\H2.5x;Big", "Big", 0},
      {"\\O\\L\\o\\lUL", "UL", 0},
      {"1\\S2^3;", "123;", 0},
      {"\\{kept\\}", "{kept}", 0},
      {"\\A1;a\\a2;b", "ab", 2},
      {"\\Cred", "", 0},  // no ";": the rest is the parameter
      {"{\\W0.8;%%d}", "゜", 0},
  };
  for (auto& c : cases) {
    int32_t a = 0;
    EXPECT_EQ(sep(c.in, &a), c.out) << c.in;
    EXPECT_EQ(a, c.align) << c.in;
  }
}

TEST(MultiTextSep, DoubleByteCharactersStayWhole) {
  // The trail bytes of ソ (0x83 0x5C) and 表 (0x95 0x5C) are no backslash:
  // "ソP" and "表~" keep their characters, and a caret as a trail byte stays.
  EXPECT_EQ(sep("ソPト"), "ソPト");
  EXPECT_EQ(sep("表~示"), "表~示");
  EXPECT_EQ(sep("表{A}"), "表A");
  EXPECT_EQ(sep("\x81\x5E^"), "\x81\x5E");
  Lines r = change("ソ\\u+2205");
  EXPECT_EQ(r.text, "ソφ");
}

TEST(MultiTextSep, LongTextStaysWithinItsCapacity) {
  std::string in = "\\P" + std::string(250, 'a') + "%%c";
  std::string out = sep(in);
  EXPECT_EQ(out, " " + std::string(250, 'a') + "φ");
  EXPECT_LE(out.size(), 255u);
}

}  // namespace
