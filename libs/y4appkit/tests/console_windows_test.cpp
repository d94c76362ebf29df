// Console windows: the window table of the openings, the builder, popups,
// the device function kind; scripted sessions against golden files.
#include <gtest/gtest.h>

#include <string>

#include "console/console_internal.h"
#include "console_support.h"
#include "y4appkit/console.h"

using contest::ConsoleTest;
using contest::text;

namespace {

// The status of one GET_FUNCTION on the window.
int32_t wait_on(CCB* ccb) {
  GET_FUNCTION(ccb);
  return CON_RTN(ccb);
}

}  // namespace

// Kinds 0, 2 and 7; every option with the first code -999 and both helper
// buttons (the check flag has no effect); a first code of 0 with the flags
// set; the builder with entries 1 and 4. The buttons are pressed by script.
TEST_F(ConsoleTest, WindowTable) {
  CCB k0{}, k2{}, k7{}, all{}, none{}, neo{};
  OPN_WND(&k0, 4, 20, 0);
  OPN_WND(&k2, -4, 20, 2);
  OPN_WND(&k7, 3, 10, 7);
  OPN_WND_ALL(&all, 2, 10, 3, 30, text("座標入力").raw(), 2, 2,
              colour_elem(1) | colour_elem(4) | colour_elem(7), -5, -999, true, true, true);
  OPN_WND_ALL(&none, 0, 0, 2, 12, text("NONE").raw(), 1, 2, 0, 0, 0, true, true, true);
  INIT_WND_NEO();
  DEF_WND_NEO_JKN_FUNC(-800);
  DEF_WND_NEO_TRV_FUNC();
  DEF_WND_NEO_BASE_ICHI(5, 6);
  OPN_WND_NEO(&neo, 2, 16, text("NEO").raw());
  const std::string snap = qor::con::snapshot();

  qor::con::use_script("button 1\nbutton 2\nbutton 3\nbutton 1\nbutton 2\nbutton 3\n");
  EXPECT_EQ(wait_on(&all), -999);
  EXPECT_EQ(wait_on(&all), -32702);
  EXPECT_EQ(wait_on(&all), -32701);
  EXPECT_EQ(wait_on(&neo), -800);
  EXPECT_EQ(wait_on(&neo), -32701);
  // No third button: the line is logged and the input ends with the script.
  EXPECT_EQ(wait_on(&neo), 7);
  for (CCB* c : {&k0, &k2, &k7, &all, &none, &neo}) CLS_WND(c);
  contest::expect_golden("windows.txt", contest::session({snap}));
}

TEST_F(ConsoleTest, OpeningMarksAndLimits) {
  struct Case { int32_t lines; uint8_t kind; const char* mode; } cases[] = {
      {4, 0, "move 0 title 3 base 0 0 close 0 size 20 4"},
      {-4, 2, "move 0 title 2 base 0 0 close 1 size 20 4"},
      {4, 1, "move 0 title 2 base 0 0 close 3 size 20 4"},
      {4, 3, "move 0 title 2 base 0 0 close 3 size 20 4"},
      {-2, 7, "move 0 title 0 base 0 0 close 1 size 20 2"},
      {3, 7, "move 0 title 0 base 0 0 close 0 size 20 3"}};
  for (auto c : cases) {
    qor::con::clear_log();
    CCB ccb{};
    OPN_WND(&ccb, c.lines, 20, c.kind);
    auto log = qor::con::call_log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find(c.mode), std::string::npos) << log[0];
    EXPECT_EQ(log.size(), 1u) << "no title, no buttons";
    CLS_WND(&ccb);
  }
  // Every opening of the full form sets the name-input limits.
  DEF_NO_NM_LIMIT(1, 2);
  CCB ccb{};
  OPN_WND2(&ccb, 1, 10, text("").raw(), 0, 0);
  int32_t a = 0, b = 0;
  appkit::no_nm_limit(&a, &b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 10);
}

TEST_F(ConsoleTest, ButtonsWithoutTitleAndTheJknWindow) {
  CCB a{}, b{};
  // An empty title shows neither title nor labels; the table is registered.
  OPN_WND_ALL(&a, 0, 0, 2, 20, text("").raw(), 0, 0, 0, 0, -7, false, true, false);
  OPN_WND_JKN(&b, 2, 20, text("条件").raw(), 2, 3, -450);
  const std::vector<std::string> want = {
      "CON_OPEN_MODE_SET #1 move 0 title 0 base 0 0 close 10 size 20 2 colours 0 tabs 0 change 0 0",
      "SET_WINDOW_FUNCTION #1 2 (0,4,-7) (4,4,-32701)",
      "CON_OPEN_MODE_SET #2 move 0 title 2 base 0 0 close 13 size 20 2 colours 0 tabs 0 change 0 0",
      "DSP_TITLE_AND_BUTTON #2 \"" + contest::shown("条件") + "\" \"<F4DC><F4DD>\"",
      "SET_WINDOW_FUNCTION #2 1 (0,4,-450)"};
  EXPECT_EQ(qor::con::call_log(), want);
}

TEST_F(ConsoleTest, BuilderState) {
  INIT_WND_NEO();
  DEF_WND_NEO_CHG_FUNC(-5);
  DEF_WND_NEO_CHG_FUNC(0);  // changes nothing
  DEF_WND_NEO_COLOR(colour_elem(1));
  DEF_WND_NEO_COLOR(colour_elem(3) | colour_elem(0));  // repeated calls add up
  DEF_WND_NEO_TTL_MARK(2);
  DEF_WND_NEO_CLS_MARK(3);
  DEF_WND_NEO_MOV_MARK(1);
  DEF_WND_NEO_TAB_COUNT(4);
  DEF_WND_NEO_COD_FUNC();
  DEF_WND_NEO_CHK_FUNC(-600);
  CCB a{}, b{}, c{};
  OPN_WND_NEO(&a, 2, 12, text("").raw());
  // The raise of the close mark stays in the builder until it is set again.
  OPN_WND_NEO(&b, 2, 12, text("").raw());
  DEF_WND_NEO_CLS_MARK(3);
  OPN_WND_NEO(&c, 2, 12, text("").raw());
  std::vector<std::string> mode, buttons;
  for (auto& l : qor::con::call_log()) {
    if (l.rfind("CON_OPEN_MODE_SET", 0) == 0) mode.push_back(l.substr(l.find(" move")));
    if (l.rfind("SET_WINDOW_FUNCTION", 0) == 0) buttons.push_back(l.substr(l.find(' ', 22)));
    if (l.rfind("SET_BUTTON_IMAGE", 0) == 0) {
      EXPECT_EQ(l, "SET_BUTTON_IMAGE \"<F4DE><F4DF><F4E0><F4E1>\"");
    }
  }
  ASSERT_EQ(mode.size(), 3u);
  EXPECT_EQ(mode[0], " move 1 title 2 base 0 0 close 13 size 12 2 colours 5 tabs 4 change 1 -5");
  EXPECT_NE(mode[1].find("close 23 "), std::string::npos) << mode[1];
  EXPECT_NE(mode[2].find("close 13 "), std::string::npos) << mode[2];
  for (auto& bl : buttons) EXPECT_EQ(bl, " 2 (0,4,-32702) (4,4,-600)");
}

// Items of 3, 20 and 25 characters and the step-undo item; a chosen item
// ends the input with its code.
TEST_F(ConsoleTest, PopupItems) {
  CCB ccb{};
  OPN_WND(&ccb, 2, 20, 0);
  SET_POPUP(&ccb, text("ABC").raw(), -101);
  SET_POPUP(&ccb, text("12345678901234567890").raw(), -102);
  SET_POPUP(&ccb, text("ABCDEFGHIJKLMNOPQRSTUVWXY").raw(), -103);
  SET_POPUP(&ccb, text("範囲指定").raw(), -104);
  SET_POPUP_BY_STEPUNDO(&ccb, -700);
  const std::string snap = qor::con::snapshot();
  qor::con::use_script("popup 2\npopup 5\n");
  EXPECT_EQ(wait_on(&ccb), -102);
  EXPECT_EQ(wait_on(&ccb), -700);
  OFF_POPUP(&ccb);
  CLR_POPUP(&ccb);
  CLS_WND(&ccb);
  contest::expect_golden("popups.txt", contest::session({snap}));
  auto log = qor::con::call_log();
  EXPECT_EQ(log[1], "SET_POPUP_MENU #1 \"         ABC        \" -101");
  EXPECT_EQ(log[2], "SET_POPUP_MENU #1 \"12345678901234567890\" -102");
  EXPECT_EQ(log[3], "SET_POPUP_MENU #1 \"ABCDEFGHIJKLMNOPQRST\" -103");
}

TEST_F(ConsoleTest, FunctionKindClosesItsScratchLink) {
  SET_AP_FUNCTION_KIND(3);
  SET_AP_FUNCTION_KIND(4);
  auto log = qor::con::call_log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "CON_OPEN2 #1");
  EXPECT_EQ(log[1], "DEV_FUNC #1 3 50");
  EXPECT_EQ(log[2], "CON_CLOSE #1");
  EXPECT_EQ(log[4], "DEV_FUNC #2 4 50");
  EXPECT_EQ(log[5], "CON_CLOSE #2");
  // Size, then closing.
  CCB ccb{};
  OPN_WND(&ccb, 2, 10, 0);
  CHG_WND_SIZE(&ccb, 14, 3);
  EXPECT_EQ(qor::con::snapshot().substr(0, 16), "window #3 14x3 a");
}
