// The console kit on a played console: window widths, nesting, colours,
// popups, the confirmation box and its widths, the undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/console.h"
#include "roadcmn/context.h"
#include "y4conlib/console.h"
#include "y4rabdrg/call_log.h"

namespace {

// The played console and the state behind OSCRTCMN() outlive a single test, so both are reset
// before each one, and the console again afterwards. Tests load a script, call the road console
// functions and then read the call log, whose lines carry the window number after '#'.
class ConsoleKit : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    road::reset_console_kit();
  }
  void TearDown() override { qor::con::reset(); }
  // Matches line starts, since rfind with position 0 can only match there. A prefix ending in a
  // number also counts longer numbers: "CON_OPEN #2 76 1" would match a height of 10 too.
  static int count(const std::vector<std::string>& log, const std::string& prefix) {
    return int(std::count_if(log.begin(), log.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  // Needs the whole line to be equal, but accepts it anywhere in the log, so it says nothing about
  // order.
  static bool has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  qortest::TempWorkspace ws_;
};

// Used as P(...).raw() inside a call: the temporary lives until the end of that full expression,
// so the pointer must not be kept beyond it.
qor::PStr P(const std::string& s) { return qor::PStr(s); }

std::string joined(const std::vector<std::string>& log) {
  std::string all;
  for (const auto& l : log) all += l + "\n";
  return all;
}

// A u8 literal is made of char8_t in C++20 and does not convert to std::string, hence the cast;
// the UTF-8 bytes stay as they are.
std::string U(const char8_t* s) { return reinterpret_cast<const char*>(s); }

}  // namespace

TEST_F(ConsoleKit, WindowsOpenEvenAndCloseInOrder) {
  qor::con::use_script("");
  // Odd widths are raised to the next even number, 39 to 40, 25 to 26 and 9 to 10, while heights
  // pass unchanged.
  road::DSP_OPEN(39, 20);
  road::DSP2OPEN(25, 5);
  road::DSP2OPEN(9, 2);
  EXPECT_EQ(road::OSCRTCMN().window_count, 3);
  road::DSP_CLOSE();
  const auto log = qor::con::call_log();
  EXPECT_TRUE(has(log, "CON_OPEN #1 40 20")) << ::testing::PrintToString(log);
  EXPECT_TRUE(has(log, "CON_OPEN #2 26 5"));
  EXPECT_TRUE(has(log, "CON_OPEN #3 10 2"));
  // A single DSP_CLOSE closes all three nested windows and ends with one CON_ERREND.
  EXPECT_EQ(count(log, "CON_CLOSE"), 3);
  EXPECT_EQ(count(log, "CON_ERREND"), 1);
  EXPECT_EQ(road::OSCRTCMN().window_count, 0);
  // Closing again, or without an open, calls nothing.
  qor::con::clear_log();
  road::DSP_CLOSE();
  EXPECT_TRUE(qor::con::call_log().empty());
}

TEST_F(ConsoleKit, ColoursTextsAndPopups) {
  qor::con::use_script("");
  road::DSP_OPEN(40, 4);
  road::OCTCDISP(5, 0, 2, P("測点").raw());
  road::DISPCREAL(3, 1, 17, 4, 3, 12.5);
  road::DISPCINTG(9, 2, 0, 5, 42);
  road::PULL_DOWN_MENU_SET(P("ＢａｃｋＳｋｉｐ").raw(), 7);
  road::PULL_DOWN_MENU_SET(P("123456789").raw(), 8);
  road::PULL_DOWN_MENU_SET(P("").raw(), 9);
  const auto log = qor::con::call_log();
  EXPECT_TRUE(has(log, "CON_COLOR #1 3")) << ::testing::PrintToString(log);
  EXPECT_TRUE(has(log, "CON_COLOR #1 2"));
  EXPECT_TRUE(has(log, "CON_COLOR #1 1"));  // code 9: colour 1
  EXPECT_TRUE(has(log, "CON_LOCATE #1 1 17"));
  const std::string popups = joined(log);
  // Popup texts are centred in 20 bytes. Eight full-width letters take 16 bytes, leaving 2 blanks
  // on each side; nine digits leave 11, split 5 before and 6 after, so the odd blank goes to the
  // right.
  EXPECT_NE(popups.find(U(u8"\"  ＢａｃｋＳｋｉｐ  \" 7")), std::string::npos) << popups;
  EXPECT_NE(popups.find("\"     123456789      \" 8"), std::string::npos) << popups;
  EXPECT_NE(popups.find("\"                    \" 9"), std::string::npos) << popups;
  road::DSP_CLOSE();
}

TEST_F(ConsoleKit, ErrorBoxWidthsAndCut) {
  // Each box ends with the end of the script (key 7).
  qor::con::use_script("");
  road::DSP_OPEN(40, 4);
  // The 9 extra bytes belong to the box's own text around the message. The window is the text plus
  // 3, made even: 27 gives 30, 72 gives 75 and so 76, and the cut 73 gives 76 as well.
  road::ERRDISP(P(std::string(18, 'a')).raw());  // 9 + 18 = 27 bytes
  road::ERRDISP(P(std::string(63, 'b')).raw());  // 72 bytes
  road::ERRDISP(P(std::string(65, 'c')).raw());  // 74 bytes: cut to 73
  const auto log = qor::con::call_log();
  EXPECT_TRUE(has(log, "CON_OPEN #2 30 1")) << ::testing::PrintToString(log);
  EXPECT_TRUE(has(log, "CON_LOCATE #2 0 28"));
  const std::string all = joined(log);
  // Adds up the possible window numbers, so the check does not depend on which number the later
  // boxes get.
  EXPECT_EQ(count(log, "CON_OPEN #2 76 1") + count(log, "CON_OPEN #3 76 1") + count(log, "CON_OPEN #4 76 1"), 2) << all;
  // The cut to 73 bytes leaves 73 - 9 = 64 letters of the message: a run of 64 must be found and a
  // run of 65 must not.
  EXPECT_NE(all.find(std::string(64, 'c')), std::string::npos);
  EXPECT_EQ(all.find(std::string(65, 'c')), std::string::npos);
  EXPECT_FALSE(road::OSCRTCMN().box_open);
  road::DSP_CLOSE();
}

TEST_F(ConsoleKit, StepUndoInTheBoxKeepsItOpen) {
  // The popup answers the box's first GET_FUNCTION with the step undo, which does not end the box;
  // key 5 answers the second one and does. Hence the count of 2.
  qor::con::use_script("popup 1\nkey 5\n");
  road::DSP_OPEN(40, 4);
  road::WARNING(P("確認").raw());
  const auto log = qor::con::call_log();
  EXPECT_EQ(count(log, "GET_FUNCTION #2"), 2) << joined(log);
  road::DSP_CLOSE();
  int32_t key = road::kStepUndoKey;
  // Turns the step-undo code into the key 31 that callers see, and leaves other codes such as -622
  // alone.
  road::APINT_CHK(key);
  EXPECT_EQ(key, 31);
  key = -622;
  road::APINT_CHK(key);
  EXPECT_EQ(key, -622);
}

TEST_F(ConsoleKit, WaitingDragStartsAtTheNextColourOnce) {
  qor::con::use_script("");
  y4rabdrg::call_log_on();
  road::DSP_OPEN(40, 4);
  // The waiting drag is set by hand in the shared state. The first COLORSET starts it with this
  // kind and point, and the second finds nothing waiting, so the log holds one VO_DRAGS0 line.
  road::OSCRTCMN().drag_pending = true;
  road::OSCRTCMN().drag_kind = 0;
  road::OSCRTCMN().drag_x = 1.5;
  road::OSCRTCMN().drag_y = 2.5;
  road::COLORSET(3);
  road::COLORSET(7);
  const auto calls = y4rabdrg::call_log();
  y4rabdrg::call_log_off();
  EXPECT_EQ(calls, (std::vector<std::string>{"VO_DRAGS0 0 1.5 2.5"}));
  EXPECT_TRUE(road::RABRGCMN().rubber_on);
  EXPECT_FALSE(road::RABRGCMN().base_set);
  road::DSP_CLOSE();
}
