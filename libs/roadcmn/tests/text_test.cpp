// Text to number, character counts, the symbol-file names and the code
// letters.
#include <gtest/gtest.h>

#include <string>

#include "qcore/text.h"
#include "roadcmn/text_num.h"
#include "roadcmn/utl.h"

namespace {

// Checks the text helpers on length-prefixed strings: number parsing, trimming, overlapping
// copies, tolerant comparisons, file names and letter codes. The small wrappers turn a C string
// into such a text and return the parsed number, so a case fits on one line.
qor::PStr P(const std::string& s) { return qor::PStr(s); }

// The start value -7 is expected by no case, so an output left unwritten shows up. The temporary
// text lives until the call returns, which keeps its raw pointer valid.
int32_t intg(const char* s) {
  int32_t v = -7;
  road::MOJI_INTG(P(s).raw(), v);
  return v;
}

double real(const char* s) {
  double v = -7;
  road::MOJI_REAL(P(s).raw(), v);
  return v;
}

}  // namespace

TEST(RoadText, MojiIntegerAndReal) {
  EXPECT_EQ(intg("-120"), -120);
  EXPECT_EQ(intg(""), 0);
  EXPECT_EQ(real("2.05"), 2.05);
  EXPECT_EQ(real("12."), 12.0);
  EXPECT_EQ(real(".5"), 0.5);
  EXPECT_EQ(real("-3.25"), -3.25);
  // The sign of the text, also where the whole part is 0.
  EXPECT_EQ(real("-0.5"), -0.5);
  // Any bytes end without overflow traps.
  EXPECT_NO_FATAL_FAILURE(intg("99999999999999999999"));
  // Only the return from the call is checked here, not the value.
  EXPECT_NO_FATAL_FAILURE(real("1.9999999999999999999999"));
}

TEST(RoadText, CharacterCountAndCopies) {
  EXPECT_EQ(road::BAILENGTH(P("測点番12").raw()), 5);
  EXPECT_EQ(road::BAILENGTH(P("").raw()), 0);
  uint8_t row[6] = {1, 2, 3, 4, 5, 6};
  // Source comes first, then destination. Copying upward from the lowest byte would repeat the 1
  // through the row, so the result 1 1 2 3 4 6 proves the overlap is handled.
  road::MOVMEMSP(row, row + 1, 4);  // one place up, overlapping
  EXPECT_EQ(std::string(row, row + 6), std::string("\x01\x01\x02\x03\x04\x06", 6));
  road::MOVMEM1(row + 1, row, 5);
  EXPECT_EQ(std::string(row, row + 6), std::string("\x01\x02\x03\x04\x06\x06", 6));
}

TEST(RoadText, TrimIntegersReals) {
  qor::PStr s("  12.5   ");
  road::LR_TRM(s.raw());
  EXPECT_EQ(qor::pstr_view(s.raw()), "12.5");
  qor::PStr blanks("    ");
  road::LR_TRM(blanks.raw());
  EXPECT_EQ(qor::pstr_view(blanks.raw()), "");
  EXPECT_EQ(road::INTEGER_CHG(P(" -42 ").raw()), -42);
  EXPECT_EQ(road::INTEGER_CHG(P("").raw()), 0);
  EXPECT_EQ(road::MOJ_TO_REA(P("2").raw()), 2.0);
  EXPECT_EQ(road::MOJ_TO_REA(P("1.25").raw()), 1.25);
  EXPECT_EQ(road::MOJ_TO_REA(P("-1.5").raw()), -1.5);
  EXPECT_EQ(road::MOJ_TO_REA(P("-0.5").raw()), -0.5);
}

TEST(RoadText, Comparisons) {
  EXPECT_TRUE(road::SAME_INT(-3, 3));
  EXPECT_TRUE(road::SAME_TL(10.0, 10.0005));
  EXPECT_FALSE(road::SAME_TL(10.0, 10.002));
  EXPECT_TRUE(road::SAME_REA(1.0, 1.000009));
  EXPECT_FALSE(road::SAME_REA(1.0, 1.00002));
  EXPECT_TRUE(road::SAME_CHR('A', 'A'));
}

TEST(RoadText, SymbolFileNames) {
  uint8_t name[17];
  // Numbers are padded to three digits, but longer ones are written in full.
  for (auto [no, want] : {std::pair<int32_t, const char*>{5, "FKIGO005.FIL"},
                          {12, "FKIGO012.FIL"},
                          {1234, "FKIGO1234.FIL"}}) {
    road::FNM_MAKE(no, P("FKIGO").raw(), name);
    EXPECT_EQ(qor::pstr_view(name), want);
  }
  int32_t no = 0;
  road::FNM_NO_GET(P("FKIGO012.FIL").raw(), no);
  EXPECT_EQ(no, 12);
  road::FNM_NO_GET(P("FKIGO1234.FIL").raw(), no);
  EXPECT_EQ(no, 123);  // only numbers 0 to 999 come back
  road::FNM_NO_GET(P("FK").raw(), no);
  EXPECT_EQ(no, 0);
}

TEST(RoadText, CodeLetters) {
  uint8_t t[81];
  // From 100 on, a letter stands for the tens, with A = 10: 123 is 12 tens and 3, so C3. Z9 = 359
  // is the last code; numbers outside 0 to 359 give an empty text.
  for (auto [n, want] : {std::pair<int32_t, const char*>{0, "0"}, {7, "7"}, {40, "40"},
                         {123, "C3"}, {359, "Z9"}, {360, ""}, {-1, ""}}) {
    road::INT_TO_HEX(n, t);
    EXPECT_EQ(qor::pstr_view(t), want) << n;
  }
  int32_t v = 0;
  road::HEX_TO_INT(v, P(" C 3").raw());
  EXPECT_EQ(v, 123);
  road::HEX_TO_INT(v, P("Z9").raw());
  EXPECT_EQ(v, 359);
  // B counts 11 and is added to the 5 already in v, giving 16.
  v = 5;
  road::HEX_TO_INT_TABLE(v, 'B');
  EXPECT_EQ(v, 16);
}
