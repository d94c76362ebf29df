// Number texts and text fitting of the console service modules CONSRV and
// CONSRV0, and the limits of their line blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console_support.h"
#include "qcore/text.h"
#include "y4appkit/consrv.h"
#include "y4appkit/consrv0.h"
#include "y4conlib/console.h"

namespace {

using contest::text;

// An 81-byte text buffer of the sources' text, the bytes after it marked.
struct Text80 {
  uint8_t b[96];
  explicit Text80(std::string_view s) {
    std::memset(b, 0xEE, sizeof b);
    qor::pstr_set(b, s, 80);
  }
  std::string str() const { return std::string(qor::pstr_view(b)); }
  bool tail_untouched() const {
    for (size_t i = 81; i < sizeof b; ++i)
      if (b[i] != 0xEE) return false;
    return true;
  }
};

TEST(ConsrvNumbers, StrIntAndStrToInt0DifferOnlyInTheirMinusSigns) {
  struct Case {
    const char* text;
    int32_t str_int, str_to_int0;
  } cases[] = {
      {"12a3", 123, 123}, {"-5", -5, -5},   {"--5", 5, -5},   {"1-2", -12, -12},
      {"--7", 7, -7},     {"7-", -7, -7},   {"", 0, 0},       {"a b", 0, 0},
      {"２", 0, 0},        // full-width digits are no digits here
  };
  for (const auto& c : cases) {
    EXPECT_EQ(STR_INT(text(c.text).raw()), c.str_int) << c.text;
    EXPECT_EQ(STR_TO_INT0(text(c.text).raw()), c.str_to_int0) << c.text;
  }
  // Only the first 80 bytes are read: the 81st digit is not there.
  const std::string long_text = std::string(79, 'x') + "12";
  EXPECT_EQ(STR_INT(text(long_text).raw()), 1);
  // Ten digits wrap in 32 bits instead of overflowing.
  EXPECT_EQ(STR_INT(text("4294967297").raw()), 1);
}

TEST(ConsrvNumbers, StrRel) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {" 12.5 ", 12.5}, {"-0.25", -0.25}, {".5", 0.5},     {"7.", 7.0},   {"3", 3.0},
      {"1 2 . 5", 12.5}, {"", 0.0},       {"-", 0.0},      {"0.5.0", 0.05},  // "5.0": 50 thousandths
      {"--5", 5.0},     {"0.001", 0.001}, {"-12.75", -12.75},
  };
  for (const auto& c : cases) EXPECT_EQ(STRREL(text(c.text).raw()), c.value) << c.text;
}

TEST(ConsrvNumbers, IntMojiKeepsTheNumberCharacters) {
  // Full-width minus, one, two, full stop, five and a full-width letter.
  Text80 t("－１２．５Ａ");
  EXPECT_TRUE(INTMOJI(t.b));
  EXPECT_EQ(t.str(), "-12.5");
  EXPECT_TRUE(t.tail_untouched());

  struct Case {
    const char* text;
    bool found;
    const char* result;
  } cases[] = {
      {"ABC", false, "ABC"},
      {"No.１２", true, ".12"},
      {"X=-3.5m", true, "-3.5"},
      {"１\x82", false, "１\x82"},     // ends in a lead byte
      {"9\xDE", false, "9\xDE"},       // 0xDE is a lead byte of this set
      {"\x80" "A5", true, "5"},       // 0x80 takes the A with it
      {"\xA1" "5", true, "5"},        // half-width katakana: a single byte
  };
  for (const auto& c : cases) {
    Text80 u(c.text);
    EXPECT_EQ(INTMOJI(u.b), c.found) << c.text;
    EXPECT_EQ(u.str(), c.result) << c.text;
  }
}

TEST(ConsrvNumbers, LeadBytesOfTheTwoModules) {
  for (int b = 0; b < 256; ++b) {
    const uint8_t c = uint8_t(b);
    const bool wide = (b >= 0x80 && b <= 0xA0) || b >= 0xDE;
    const bool cp932 = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(ZENKAKU(c), wide) << b;
    EXPECT_EQ(ISZENKAKULEFT0(c), cp932) << b;
  }
}

TEST(ConsrvText, StringFormatFitsWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    int32_t width;
    const char* wide;   // STRING_FORMAT, lead bytes 0x80-0xA0, 0xDE-0xFF
    const char* cp932;  // STRINGFORMAT0
  } cases[] = {
      {"ABCDE", 3, "ABC", "ABC"},
      {"AB", 4, "AB  ", "AB  "},
      {"AB", 0, "", ""},
      {"AB", -3, "", ""},
      {"A測点", 4, "A測 ", "A測 "},
      {"A測点", 5, "A測点", "A測点"},
      {"\xA0" "ABC", 1, " ", "\xA0"},    // 0xA0 leads only in the wide set
      {"\xFD" "AB", 1, " ", "\xFD"},
  };
  for (const auto& c : cases) {
    Text80 a(c.text), b(c.text);
    STRING_FORMAT(a.b, c.width);
    STRINGFORMAT0(b.b, c.width);
    EXPECT_EQ(a.str(), c.wide) << c.text << " " << c.width;
    EXPECT_EQ(b.str(), c.cp932) << c.text << " " << c.width;
  }
  // A width above 80 stops at the buffer's 80 bytes.
  Text80 big("AB");
  STRING_FORMAT(big.b, 200);
  EXPECT_EQ(big.str(), "AB" + std::string(78, ' '));
  EXPECT_TRUE(big.tail_untouched());
  STRINGFORMAT0(big.b, 81);
  EXPECT_EQ(big.b[0], 80);
  EXPECT_TRUE(big.tail_untouched());
}

TEST(ConsrvText, RTrim) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {{"   ", ""}, {"AB  ", "AB"}, {" A B ", " A B"}, {"測　", "測　"}, {"", ""}};
  for (const auto& c : cases) {
    qor::PStr t(c.text);
    RTRIM(t.raw());
    EXPECT_EQ(std::string(qor::pstr_view(t.raw())), c.result) << c.text;
  }
}

TEST(ConsrvText, SqrWindSiz) {
  struct Case {
    std::string text;
    int32_t lines, width;
  } cases[] = {
      {"ABC", 1, 4},        {"ABCD", 1, 6},          {"AB\r\nD", 2, 4},
      {"", 1, 2},           {"A\r\nBCDEF\r\n", 3, 8}, {"ABCDE\r\nA\r\nB", 3, 8},
      {"A\rB", 1, 4},       // a CR alone does not end a line
  };
  for (const auto& c : cases) {
    int32_t lines = -1, width = -1;
    SQR_WIND_SIZ(&lines, &width, text(c.text).raw());
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(width, c.width) << c.text;
  }
}

// Shows a block on a fresh window; the text of its first lines.
class ConsrvBlocks : public contest::ConsoleTest {
 protected:
  std::string shown_lines(void (*show)(CCB*, int32_t), int lines) {
    CCB w{};
    CON_OPEN(&w, 80, lines);
    show(&w, 0);
    std::string out;
    for (int l = 0; l < lines; ++l) out += qor::con::window_line(qor::con::window_of(&w), l) + "|";
    CON_CLOSE(&w);
    return out;
  }
};

TEST_F(ConsrvBlocks, BlocksRefuseLinesThatDoNotFit) {
  // CONSRV: 2048 bytes. 26 lines of 76 bytes and CR LF take 2028 bytes; a
  // line of 18 bytes still fits (2048), one byte more does not.
  const std::string line76(76, 'x');
  DSP_MSG_INT();
  for (int i = 0; i < 26; ++i) DSP_MSG_SET(text(line76).raw());
  DSP_MSG_SET(text(std::string(19, 'y')).raw());  // 2049: refused
  DSP_MSG_SET(text(std::string(18, 'z')).raw());  // 2048: taken
  DSP_MSG_SET(text("").raw());                    // even an empty line is refused now
  CCB w{};
  CON_OPEN(&w, 80, 30);
  qor::con::clear_log();
  DSP_MSG_STT(&w, 0);
  const auto log = qor::con::call_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "CON_LOCATE #1 0 0");
  EXPECT_EQ(log[1].rfind("DSP_STRING #1 2046 ", 0), 0u) << log[1];
  EXPECT_EQ(qor::con::window_line(1, 26), std::string(18, 'z') + std::string(62, ' '));
  EXPECT_EQ(qor::con::window_line(1, 27), std::string(80, ' '));
  CON_CLOSE(&w);

  // CONSRV0: 512 bytes. Six lines of 80 bytes and CR LF take 492; a line
  // of 18 bytes fits exactly, one of 19 does not.
  AP_DISP_START0();
  for (int i = 0; i < 6; ++i) AP_DISP_SET0(text(std::string(80, 'x')).raw());
  AP_DISP_SET0(text(std::string(19, 'y')).raw());
  AP_DISP_SET0(text(std::string(18, 'z')).raw());
  std::string want;
  for (int i = 0; i < 6; ++i) want += std::string(80, 'x') + "|";
  want += std::string(18, 'z') + std::string(62, ' ') + "|" + std::string(80, ' ') + "|";
  EXPECT_EQ(shown_lines(AP_DISP_END0, 8), want);
}

TEST_F(ConsrvBlocks, EmptyBlocksShowNothingAndShowingKeepsTheBlock) {
  CCB w{};
  CON_OPEN(&w, 10, 3);
  DSP_CLR_INT();
  DSP_MSG_INT();
  AP_DISP_START0();
  AP_COLOR_START0();
  qor::con::clear_log();
  DSP_CLR_STT(&w, 0);
  DSP_MSG_STT(&w, 0);
  AP_DISP_END0(&w, 0);
  AP_COLOR_END0(&w, 0);
  EXPECT_TRUE(qor::con::call_log().empty());

  // An empty line still takes its CR LF; the last CR LF is not handed over.
  DSP_MSG_SET(text("AB").raw());
  DSP_MSG_SET(text("").raw());
  DSP_MSG_SET(text("CD").raw());
  DSP_CLR_SET(text("22").raw());
  DSP_CLR_SET(text("").raw());
  DSP_CLR_SET(text("33").raw());
  AP_COLOR_SET0(text("44").raw());
  DSP_MSG_STT(&w, 0);
  DSP_MSG_STT(&w, 0);  // kept: shown again
  DSP_CLR_STT(&w, 0);
  AP_COLOR_END0(&w, 2);
  EXPECT_EQ(contest::log_from(0), (std::vector<std::string>{
                                      "CON_LOCATE #1 0 0",
                                      "DSP_STRING #1 8 \"AB\\r\\n\\r\\nCD\"",
                                      "CON_LOCATE #1 0 0",
                                      "DSP_STRING #1 8 \"AB\\r\\n\\r\\nCD\"",
                                      "CON_COLOR #1 -1",
                                      "CON_LOCATE #1 0 0",
                                      "SET_CON_COLOR #1 8 \"22\\r\\n\\r\\n33\"",
                                      "CON_LOCATE #1 2 0",
                                      "SET_CON_COLOR #1 2 \"44\"",
                                  }));
}

}  // namespace
