// The console routines of the write-out command: string helpers, the
// centred error window and the progress window.
#include <gtest/gtest.h>

#include <string>

#include "consub.h"
#include "console_support.h"
#include "y4conlib/console.h"

namespace {

// Checks the string helpers on length-prefixed buffers that they rewrite in place, then the window
// routines on the scripted console. Input is queued with use_script before the call that waits for
// it. Results are read back from the text buffer, the ending code, a snapshot or the list of open
// windows.
TEST(ConsoleText, StringHelpers) {
  struct {
    const char* text;
    int32_t width;
    const char* formatted;
  } fits[] = {
      {"ABCDEFG平面", 8, "ABCDEFG "},  // the 8th byte begins a double-byte character
      {"ABC", 6, "ABC   "},
      {"平面図", 6, "平面図"},
      {"ABCDEFGHIJ", 4, "ABCD"},
  };
  for (auto& c : fits) {
    qor::PStr t(c.text);
    STRINGFORMAT(t.raw(), c.width);
    EXPECT_EQ(t.view(), c.formatted) << c.text;
  }
  struct {
    const char* text;
    int32_t value;
  } numbers[] = {{"-1", -1}, {"1-2", -12}, {" 42 ", 42}, {"A1B2", 12}, {"", 0}};
  // Digits are gathered across other characters and a "-" anywhere negates the whole: "1-2" gives
  // 12, then -12.
  for (auto& c : numbers) EXPECT_EQ(STR_TO_INT(qor::PStr(c.text).raw()), c.value) << c.text;
  qor::PStr up("abc平面xyz");
  LARGE_STRING(up.raw());
  EXPECT_EQ(up.view(), "ABC平面XYZ");
  // The four bytes sit on range edges: 81 and FC are the outermost first bytes, A0 and FD lie one
  // past 9F and FC.
  EXPECT_TRUE(ISZENKAKULEFT(0x81));
  EXPECT_TRUE(ISZENKAKULEFT(0xFC));
  EXPECT_FALSE(ISZENKAKULEFT(0xA0));
  EXPECT_FALSE(ISZENKAKULEFT(0xFD));
  int32_t w = 0, h = 0;
  // The longest line has 5 bytes, rounded up to 6; one CR LF makes two rows.
  SQR_WIND_WH(qor::PStr("ABC\r\nDEFGH").raw(), &w, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 2);
}

class ConsoleWindows : public contest::ConsoleTest {};

// Two lines of 11 and 5 bytes: a window of 12 x 2 at row 9, column 34.
TEST_F(ConsoleWindows, ErrorWindowIsCentred) {
  // The snapshot comes before the key, since the key ends the wait and the window closes.
  qor::con::use_script("snapshot\nkey 0\n");
  drwexprt::DISP_ERROR(qor::PStr("ABCDEFGHIJK\r\nLMNOP").raw());
  const auto shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  contest::expect_golden("error_window.txt", shots[0]);
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

TEST_F(ConsoleWindows, TextFieldStartsFromTheCurrentText) {
  struct {
    const char* script;
    const char* text;
    int32_t code;
  } cases[] = {
      {"type ZUMEN\n", "ZUMEN   ", 0},
      {"key 0\n", "ABC     ", 0},  // Enter alone keeps the text
      {"key 5\n", "        ", 5},
      {"pick 1 2\n", "ABC", 6},
      {"type \"X\" 7\n", "ABC", 7},
  };
  CCB ccb{};
  CON_OPEN(&ccb, 20, 2);
  for (auto& c : cases) {
    qor::con::use_script(c.script);
    // A fresh text for each case, because GET_STR overwrites it; codes 6 and 7 leave "ABC"
    // unpadded.
    qor::PStr t("ABC");
    int32_t code = -1;
    drwexprt::GET_STR(&ccb, 1, 2, 8, t.raw(), &code);
    EXPECT_EQ(t.view(), c.text) << c.script;
    EXPECT_EQ(code, c.code) << c.script;
  }
  CON_CLOSE(&ccb);
}

TEST_F(ConsoleWindows, ProgressWindowFollowsItsText) {
  TMP_WND_OPN(3, 5);
  TMP_WND_MSG_INS(qor::PStr("(KOUZU)を書き出し中です").raw());
  auto windows = qor::con::screen_windows();
  ASSERT_EQ(windows.size(), 1u);
  // 7 single-byte and 8 double-byte characters make 23 bytes, rounded up to 24.
  EXPECT_EQ(windows[0].columns, 24);
  EXPECT_EQ(windows[0].lines, 1);
  EXPECT_EQ(windows[0].top, 3);
  EXPECT_EQ(windows[0].left, 5);
  TMP_WND_CLS();
  EXPECT_TRUE(qor::con::screen_windows().empty());
}

}  // namespace
