// Field conversions of the SIMA reader: the exact reals, integers and cuts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "sima/text.h"

namespace {

std::string hex(double v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
  return buf;
}

TEST(SimaText, RealsKeepTheirBitPatterns) {
  struct Case {
    const char* text;
    const char* bits;
    const char* shortest;
  } cases[] = {
      {"12.5", "4029000000000002", "12.500000000000004"},
      {"-0.25", "BFD0000000000001", "-0.25000000000000006"},
      {".5", "3FE0000000000000", "0.5"},
      {"3", "4008000000000002", "3.0000000000000009"},
      {"1.123456789", "3FF1F9ADD1091C8B", "1.1234567800000004"},
      {"", "0000000000000000", "0"},
      {" 1 2 . x 5 ", "4029000000000002", "12.500000000000004"},
      // Only the first minus counts; the second is a byte like any other.
      {"1-2-3.5", "C05EE00000000002", "-123.50000000000003"},
      {"-.5", "BFE0000000000000", "-0.5"},
      {"1.-5", "BFF8000000000001", "-1.5000000000000002"},
      {"1.2.3", "3FF3AE147AE147AF", "1.2300000000000002"},
      {".", "0000000000000000", "0"},
      {"  -  3 . 2 5  ", "C00A000000000002", "-3.2500000000000009"},
      // Digits among the first 16 bytes of each part, 8 of the fraction.
      {"12345678901234567.5", "41DFFFFFFFE00002", "2147483647.5000005"},
      {"0.1234567890123", "3FBF9ADD1091C899", "0.12345678000000006"},
      {"1.12 x34 5678 9", "3FF1F9ADD1091C8B", "1.1234567800000004"},
      {"1.abcdefghijklmnop9", "3FF0000000000001", "1.0000000000000002"},
  };
  for (const auto& c : cases) {
    double v = sima::STRREL(c.text);
    EXPECT_EQ(hex(v), c.bits) << c.text;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    EXPECT_EQ(std::string(buf), c.shortest) << c.text;
  }
}

TEST(SimaText, IntegersAndAbsurdLengths) {
  EXPECT_EQ(sima::STRINT("A-12"), -12);
  EXPECT_EQ(sima::STRINT(""), 0);
  EXPECT_EQ(sima::STRINT("1-2"), -12);
  EXPECT_EQ(sima::STRINT("00042"), 42);
  // Past 32 bits the value stays at the largest magnitude, never wrapping
  // round to a small number of another meaning.
  EXPECT_EQ(sima::STRINT("4294967397"), INT32_MAX);
  EXPECT_EQ(sima::STRINT(std::string(80, '9')), INT32_MAX);
  EXPECT_EQ(sima::STRREL("99999999999999999999"), INT32_MAX * 0x1.0000000000001p+0);
  // Only the first 80 bytes are looked at.
  EXPECT_EQ(sima::STRREL(std::string(79, ' ') + "7.5"), 0.0);
  EXPECT_EQ(sima::STRREL(std::string(78, '1') + ".5"), INT32_MAX * 0x1.0000000000001p+0 + 0.5);
}

TEST(SimaText, TrimsAndCleans) {
  std::string s = "  a b  ";
  sima::STRML(s);
  EXPECT_EQ(s, "a b  ");
  sima::STRMR(s);
  EXPECT_EQ(s, "a b");
  std::string d = "1a2-3.4567890123456789";
  sima::ST_CLEAN(d);
  EXPECT_EQ(d, "1234567890123");  // cut to 16 characters first
}

TEST(SimaText, CutsOnCharacterBoundaries) {
  struct Case {
    std::string text;
    size_t width;
    std::string want;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", 16, "ABCDEFGHIJKLMNOP"},
      // the byte at the width is a lead byte: the character is left out
      {"ABCDEFGHIJKLMNO\x82\xA0XYZ", 16, "ABCDEFGHIJKLMNO"},
      {"\x82\xA0\x82\xA2\x82\xA4", 4, "\x82\xA0\x82\xA2"},
      {"\x82\xA0\x82\xA2\x82\xA4", 3, "\x82\xA0"},
      {"\x82\xA0", 1, ""},
      {"short", 16, "short"},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    sima::STRCUT(t, c.width);
    EXPECT_EQ(t, c.want) << c.text << " / " << c.width;
  }
}

}  // namespace
