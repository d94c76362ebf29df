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

TEST(DxfStrChange, UnderlineAndOverlinePositions) {
  struct Case { const char* in; const char* out; int32_t us, ue, os, oe; } cases[] = {
      {"AB%%uCD%%uEF", "ABCDEF", 3, 5, 0, 0},
      {"AB%%uCD", "ABCD", 3, 4, 0, 0},
      {"%%uAB%%u", "AB", 1, 2, 0, 0},
      {"ABC", "ABC", 0, 0, 0, 0},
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
