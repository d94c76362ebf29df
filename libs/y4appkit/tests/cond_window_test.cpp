// The calculation-condition window: the lines and colour lines of the
// builders byte for byte, their hit areas, the method list and the input
// loops over scripted dialogues.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_support.h"
#include "y4appkit/cond_window.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"

namespace {

using contest::ConsoleTest;
using contest::text;

// The buffers hold a length byte followed by the text, so the comparison covers the counted text
// and not whatever lies behind it.
std::string pstr(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

// The caller's two buffers and their position.
struct Buffers {
  // Text and colours run in parallel: a byte in colours belongs to the byte at the same offset in
  // text, which is why one position serves both buffers.
  char text[kCondBufferSize] = {};
  char colours[kCondBufferSize] = {};
  // Positions count from 1, so an empty buffer starts at 1; line() and colour() take such a
  // position and subtract 1 to index the array.
  int32_t pos = 1;
  std::string line(int32_t from, size_t n) const { return std::string(text + from - 1, n); }
  std::string colour(int32_t from, size_t n) const { return std::string(colours + from - 1, n); }
};

// Colours of a rounding line, 44 bytes and CR LF. The 2s lie over the three digit places (bytes 18
// to 20) and the method number (byte 35), the 3s over the eight bytes of the method name.
const std::string kRound = "11111111111111111222111111111111112133333333\r\n";
// Colours of a choice line: the 2 at byte 18 lies over the chosen number, and the 5s from byte 21
// on cover the two choice texts, which can be clicked.
const std::string kChoice = "11111111111111111211555555555555555555555555\r\n";

// With start 0, rfind matches at the beginning of a line only, so the arguments logged after the
// prefix do not matter.
bool logged(const std::string& prefix) {
  for (const auto& l : qor::con::call_log())
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(CondTexts, NumbersAndMethodTexts) {
  // The width is a minimum: -2 in 3 places is padded on the left to " -2", while 1234 in 3 places
  // keeps all four digits.
  struct Num {
    int32_t value, width;
    const char* text;
  } nums[] = {{-2, 3, " -2"}, {1234, 3, "1234"}, {0, 1, "0"}, {7, 0, "7"},
              {-2147483647 - 1, 1, "-2147483648"}, {5, 4, "   5"}};
  for (const auto& n : nums) {
    uint8_t t[256];
    STR_FM_QUAT_INTEGER(n.value, n.width, t);
    EXPECT_EQ(pstr(t), n.text) << n.value;
  }
  // The index is the method number. Methods are 1 to 6, and 0 and 7 on either side give the error
  // text. Each text fills 8 bytes, with blanks where needed, so the rounding lines keep their
  // length.
  const char* methods[] = {"K_Error ", "四捨五入", "切り捨て", "切り上げ", "五捨五入",
                           "桁止め  ", "二捨三入", "K_Error "};
  for (int m = 0; m <= 7; ++m) {
    uint8_t t[16];
    GET_MARUME_MSG(m, t);
    EXPECT_EQ(pstr(t), methods[m]) << m;
  }
}

TEST_F(ConsoleTest, BuildersAppendTheirLinesByteForByte) {
  CCB w{};
  OPN_WND(&w, 8, 46, 7);
  OPN_HIT_BOX(&w);
  Buffers b;
  // The arguments after the title are the window line, the code of the first field, the digits and
  // the method. The appended line takes 46 bytes, which moves the position from 1 to 47.
  SAV_WND_PER2(&w, text("座  標").raw(), 0, -10, 3, 1, &b.pos, b.colours, b.text);
  EXPECT_EQ(b.pos, 47);
  EXPECT_EQ(b.line(1, 46), "座  標  少数以下[  3]位  丸め方法[1]四捨五入\r\n");
  EXPECT_EQ(b.colour(1, 46), kRound);

  // This line has a single input field, the digits. The method stands in round brackets as fixed
  // text, so only code -20 is clicked on it below.
  SAV_WND_PER3(&w, text("面  積").raw(), 1, -20, -2, &b.pos, b.colours, b.text);
  EXPECT_EQ(b.line(47, 46), "面  積  少数以下[ -2]位  丸め方法(2)切り捨て\r\n");
  EXPECT_EQ(b.colour(47, 46), kRound);

  SAV_WND_PER1(&w, 2, -30, 2, 4, 7, &b.pos, b.colours, b.text);
  EXPECT_EQ(b.line(93, 92),
            "座標計算条件    [2] 1:丸め処理 2:浮動処理   \r\n"
            "座  標  少数以下[  4]位  丸め方法[7]K_Error \r\n");
  EXPECT_EQ(b.colour(93, 92), kChoice + kRound);

  // Here the rounding line comes first and the choice line second, so -40 and -41 are digits and
  // method and -42 is the choice number.
  SAV_WND_PER4(&w, 4, -40, 5, 6, 2, &b.pos, b.colours, b.text);
  EXPECT_EQ(b.line(185, 92),
            "鉛直角  少数以下[  5]位  丸め方法[6]二捨三入\r\n"
            "      鉛直角区分[2] 1:水平０゜ 2:天頂０゜   \r\n");
  EXPECT_EQ(b.colour(185, 92), kRound + kChoice);
  EXPECT_EQ(b.pos, 277);

  // Shown from line 0 without the final LF; the fields answer their codes.
  DSP_PWR_WIND(&w, b.pos, b.colours, b.text);
  STT_HIT_BOX(&w);
  // Rows and columns count from 0, so the digits at bytes 18 to 20 are columns 17 to 19. Choice
  // texts answer codes of their own, -201 and -202 on row 2, -203 and -204 on row 5, whatever base
  // code the builder was given.
  struct Click {
    const char* at;
    int32_t code;
  } clicks[] = {{"0 18", -10}, {"0 34", -11}, {"1 17", -20}, {"2 17", -30}, {"2 25", -201},
                {"2 40", -202}, {"3 19", -31}, {"3 34", -32}, {"4 17", -40}, {"4 34", -41},
                {"5 17", -42}, {"5 20", -203}, {"5 31", -204}};
  std::string script;
  for (const auto& c : clicks) script += std::string("click ") + c.at + "\n";
  qor::con::use_script(script);
  // Each KEY_OFF takes one click of the script, so both loops must run over the same table in the
  // same order.
  for (const auto& c : clicks) {
    int32_t key = 0;
    KEY_OFF(&w, &key);
    EXPECT_EQ(key, c.code) << c.at;
  }
  const std::string snap = qor::con::snapshot();
  EXPECT_NE(snap.find(contest::shown("|鉛直角  少数以下[  5]位  丸め方法[6]二捨三入  |")),
            std::string::npos)
      << snap;
  // The window is 46 columns wide and a line has 44 visible bytes, hence the two 1s after the
  // colours of the choice line.
  EXPECT_NE(snap.find("|1111111111111111121155555555555555555555555511|"), std::string::npos)
      << snap;
  END_HIT_BOX(&w);
  CLS_HIT_BOX(&w);
  CLS_WND(&w);
}

// The 16 spare bytes behind the nominal size make a write past the end visible as a lost 'x'.
TEST_F(ConsoleTest, BuffersAreNeverWrittenPastTheirEnd) {
  std::vector<char> big(kCondBufferSize + 16, 'x');
  // Four bytes are left from here. "abcd" fills them and "ef" is dropped, yet the position moves
  // on by all 8 bytes of the line, six letters and CR LF, to size + 5. A position past the size is
  // therefore possible after a full buffer.
  int32_t pos = kCondBufferSize - 3;
  SAV_CON_BUFF(&pos, text("abcdef").raw(), big.data());
  EXPECT_EQ(pos, kCondBufferSize + 5);
  EXPECT_EQ(std::string(big.data() + kCondBufferSize - 4, 4), "abcd");
  EXPECT_EQ(big[kCondBufferSize], 'x');
}

TEST_F(ConsoleTest, MethodListPicksOrLeavesTheMethod) {
  // The row clicked is the method number: row 3 gives 3. Row 0 picks nothing and the list reads
  // on, so the click on row 6 counts. Key 8 or the end of the script leaves the 4 that was passed
  // in.
  struct Case {
    const char* script;
    int32_t method;
  } cases[] = {{"click 3 5\n", 3}, {"click 0 5\nclick 6 11\n", 6}, {"key 8\n", 4}, {"", 4}};
  for (const auto& c : cases) {
    qor::con::reset();
    qor::con::use_script(std::string("snapshot list\n") + c.script);
    int32_t m = 4;
    MKIND_SELECT(&m);
    EXPECT_EQ(m, c.method) << c.script;
  }
  const auto snaps = qor::con::snapshots();
  ASSERT_FALSE(snaps.empty());
  const std::string& s = snaps.back();
  EXPECT_NE(s.find(contest::shown("title \"丸め方法\"")), std::string::npos) << s;
  EXPECT_NE(s.find("|<F0D7><F0D7><F0D7><F0D7><F0D7><F0D7>|"), std::string::npos) << s;
  EXPECT_NE(s.find(contest::shown("|   桁止め   |")), std::string::npos) << s;
  EXPECT_NE(s.find("|444444444444|"), std::string::npos) << s;
  EXPECT_EQ(qor::con::snapshot().find("window"), std::string::npos) << "the list is closed";
}

class Loops : public ConsoleTest {
 protected:
  void open() {
    OPN_WND(&w, 4, 46, 7);
    OPN_HIT_BOX(&w);
    SAV_WND_PER1(&w, 0, -10, 1, 3, 1, &b.pos, b.colours, b.text);
    SAV_WND_PER4(&w, 2, -20, 4, 1, 2, &b.pos, b.colours, b.text);
    DSP_PWR_WIND(&w, b.pos, b.colours, b.text);
    STT_HIT_BOX(&w);
  }
  CCB w{};
  Buffers b;
};

TEST_F(Loops, RoundingLoopEndsWithTheListKey) {
  open();
  // Digits typed, then the popup on the method field and a pick in the list.
  qor::con::use_script("type 4\npopup 1\nclick 2 3\n");
  // The 99 stands for a key the loop has not set. A pick from the list ends this loop with -301,
  // whereas INP_WND_PER1 answers 0 after one.
  int32_t digits = 3, method = 1, key = 99;
  INP_WND_PER2(&w, 1, 1, 0, 9, &digits, &method, &key);
  EXPECT_EQ(key, -301);
  EXPECT_EQ(digits, 4);
  EXPECT_EQ(method, 2);
  EXPECT_NE(qor::con::snapshot().find(contest::shown("[2]切り捨て")), std::string::npos)
      << qor::con::snapshot();
}

TEST_F(Loops, RoundingLoopKeys) {
  open();
  // Key 0 means that the last field was filled in. A refused number leaves the loop on the same
  // field, and an exit key keeps what was already typed: "type 5", "key 8" returns digits 5 with
  // key 8. A script that runs out gives key 7.
  struct Case {
    const char* script;
    int32_t start, digits, method, key;
  } cases[] = {
      {"type 12\ntype 5\ntype 0\ntype 7\ntype 6\n", 1, 5, 6, 0},  // 12, 0 and 7 out of range
      {"type 5\nkey 2\ntype 6\ntype 3\n", 1, 6, 3, 0},          // back to the digits
      {"key 2\nkey 1\n", 1, 3, 1, 1},                           // 2 stays on field 1
      {"key 3\n", 2, 3, 1, 3},
      {"type 5\nkey 8\n", 1, 5, 1, 8},
      {"", 1, 3, 1, 7},
      {"", 3, 3, 1, 99},  // past the last field: nothing read
  };
  for (const auto& c : cases) {
    qor::con::use_script(c.script);
    int32_t digits = 3, method = 1, key = 99;
    INP_WND_PER2(&w, c.start, 1, 0, 9, &digits, &method, &key);
    EXPECT_EQ(digits, c.digits) << c.script;
    EXPECT_EQ(method, c.method) << c.script;
    EXPECT_EQ(key, c.key) << c.script;
  }
}

TEST_F(Loops, CoordinateLoopChoicesBuzzerAndList) {
  open();
  // "2:浮動処理" sets the flag; clicked again while the digits are read it
  // sounds the buzzer and the digits are read again; the list choice leaves
  // the key 0.
  qor::con::use_script("click 0 35\nclick 0 35\ntype 5\npopup 1\nclick 4 3\n");
  int32_t flag = 1, digits = 3, method = 1, key = 99;
  INP_WND_PER1(&w, 1, 0, 1, 2, &flag, 0, 9, &digits, &method, &key);
  EXPECT_EQ(flag, 2);
  EXPECT_EQ(digits, 5);
  EXPECT_EQ(method, 4);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(logged("BUZZER"));

  // Fields are 1 the flag, 2 the digits and 3 the method. Keys 1 to 3 move to that field and end
  // the loop only when it is already the current one.
  struct Case {
    const char* script;
    int32_t start, flag, digits, method, key;
  } cases[] = {
      {"type 3\ntype 2\ntype 6\ntype 2\n", 1, 2, 6, 2, 0},  // flag 3 out of range
      {"type 7\ntype 0\ntype 5\n", 3, 1, 3, 5, 0},          // methods 7 and 0 refused
      {"key 1\nkey 1\n", 3, 1, 3, 1, 1},                    // 1 goes to field 1, then ends
      {"key 3\nkey 3\n", 2, 1, 3, 1, 3},                    // 3 goes to field 3, then ends
      {"key 2\nclick 0 25\nkey 7\n", 3, 1, 3, 1, 7},        // 2 to the digits; a choice buzzes
  };
  for (const auto& c : cases) {
    qor::con::use_script(c.script);
    // The dialogue above and each earlier case change these variables, so every case has to start
    // from the same values.
    flag = 1, digits = 3, method = 1, key = 99;
    INP_WND_PER1(&w, c.start, 0, 1, 2, &flag, 0, 9, &digits, &method, &key);
    EXPECT_EQ(flag, c.flag) << c.script;
    EXPECT_EQ(digits, c.digits) << c.script;
    EXPECT_EQ(method, c.method) << c.script;
    EXPECT_EQ(key, c.key) << c.script;
  }
}

TEST_F(Loops, VerticalAngleAndTruncatedLoops) {
  open();
  struct Case {
    const char* script;
    int32_t start, digits, method, kind, key;
  } cases[] = {
      {"type 5\npopup 1\nclick 1 3\nclick 3 25\n", 1, 5, 1, 1, 0},  // list, then "1:水平０゜"
      {"click 3 35\ntype 6\ntype 2\ntype 1\n", 1, 6, 2, 1, 0},      // a choice text on field 1 buzzes
      {"type 3\ntype 9\n", 3, 4, 1, 2, 7},                          // kind 3 and 9 refused, then out
      {"key 3\nkey 1\nkey 2\nkey 2\nkey 1\n", 1, 4, 1, 2, 1},       // 3 to the kind, 1 back, 2 stays
      {"type 5\nkey 2\nkey 8\n", 1, 5, 1, 2, 8},
  };
  for (const auto& c : cases) {
    qor::con::use_script(c.script);
    int32_t digits = 4, method = 1, kind = 2, key = 99;
    INP_WND_PER4(&w, c.start, 2, 0, 9, &digits, &method, 1, 2, &kind, &key);
    EXPECT_EQ(digits, c.digits) << c.script;
    EXPECT_EQ(method, c.method) << c.script;
    EXPECT_EQ(kind, c.kind) << c.script;
    EXPECT_EQ(key, c.key) << c.script;
  }

  // The limits are 0 and 4, so 9 is refused and 3 ends the first call with key 0. The rest of the
  // script stays for the second call, which ends with key 5 and leaves the digits alone.
  qor::con::use_script("type 9\ntype 3\nkey 5\n");
  int32_t digits = 2, key = 99;
  INP_WND_PER3(&w, 0, 1, 0, 4, &digits, &key);
  EXPECT_EQ(digits, 3);
  EXPECT_EQ(key, 0);
  INP_WND_PER3(&w, 0, 1, 0, 4, &digits, &key);
  EXPECT_EQ(digits, 3);
  EXPECT_EQ(key, 5);
}

}  // namespace
