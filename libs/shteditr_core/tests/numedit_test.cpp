/*
 * Drives the integer and real number edits without a window, by setting their text and calling the
 * handlers a form would call. Enter comes before the text is altered where a refused Exit must
 * restore the earlier value. Beeps and messages go to a fake port, so each reaction can be
 * counted. The cases cover leaving a field, the range modes, keys with the clipboard, and
 * spinning.
 */
#include "shteditr_core/numedit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace shted;

namespace {

// Counts beeps and keeps message texts, answering OK at once so that no test waits for a user.
struct FakeUi : UiPort {
  int beeps = 0;
  std::vector<std::string> shown;
  void beep() override { ++beeps; }
  Answer message_box(const std::string& text, BoxKind, Buttons) override {
    shown.push_back(text);
    return Answer::kOk;
  }
};

}  // namespace

TEST(NumEdit, RealExitDropsThePointAndShowsDecimals) {
  FakeUi ui;
  TRealEdit e;
  e.RealPart = 2;
  e.Enter();
  e.edit.text = "12.";
  EXPECT_TRUE(e.Exit(ui));
  EXPECT_EQ(e.edit.text, "12.00");
  // A text without digits counts as 0 and is shown with the one decimal that RealPart asks for.
  for (const char* t : {"", "+"}) {
    TRealEdit z;
    z.RealPart = 1;
    z.edit.text = t;
    EXPECT_TRUE(z.Exit(ui));
    EXPECT_EQ(z.edit.text, "0.0");
  }
  // An empty text with a minimum above 0: 0 first, then the range reaction.
  TRealEdit r;
  r.RealPart = 1;
  r.MinNumber = 0.5, r.MaxNumber = 9.5;
  r.RangeCheckMode = MessageMode;
  // 2.0 is the value on entry, and the refused Exit brings it back.
  r.SetNumber(2.0);
  r.Enter();
  r.edit.text = "";
  EXPECT_FALSE(r.Exit(ui));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0], "入力範囲(0.5～9.5)外です");
  EXPECT_EQ(r.edit.text, "2.0");
}

TEST(NumEdit, RangeModes) {
  struct Case {
    TRangeCheckMode mode;
    int beeps, boxes;
    bool leaves;
  } cases[] = {{NoneMode, 0, 0, true},
               {BeepMode, 1, 0, false},
               {MessageMode, 0, 1, false},
               {BothMode, 1, 1, false},
               {KolmSpecialMode, 0, 0, false}};
  for (const Case& c : cases) {
    FakeUi ui;
    TIntegerEdit e;
    e.MinNumber = 1, e.MaxNumber = 100;
    e.RangeCheckMode = c.mode;
    e.SetNumber(50);
    e.Enter();
    e.edit.text = "0";
    EXPECT_EQ(e.Exit(ui), c.leaves) << int(c.mode);
    EXPECT_EQ(ui.beeps, c.beeps) << int(c.mode);
    ASSERT_EQ(int(ui.shown.size()), c.boxes) << int(c.mode);
    if (c.boxes) {
      EXPECT_EQ(ui.shown[0], "入力範囲(1～100)外です");
    }
    EXPECT_EQ(e.edit.text, c.leaves ? "0" : "50") << int(c.mode);
  }
}

TEST(NumEdit, KeysClipboardAndSpin) {
  FakeUi ui;
  TIntegerEdit e;
  e.MinNumber = 1, e.MaxNumber = 100;
  e.edit = {"1", 1, 0};
  uint8_t key = 'x';
  EXPECT_FALSE(e.KeyPress(ui, key));
  EXPECT_EQ(ui.beeps, 1);
  // Ctrl+V: the paste, and no beep for the control character after it.
  EXPECT_EQ(e.KeyDown('V', 4), ClipAction::kPaste);
  // 0x16 is the character that Ctrl+V produces, as 0x18 is for Ctrl+X.
  key = 0x16;
  EXPECT_FALSE(e.KeyPress(ui, key));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(e.KeyDown('X', 4), ClipAction::kCut);
  key = 0x18;
  EXPECT_FALSE(e.KeyPress(ui, key));
  EXPECT_EQ(ui.beeps, 1);
  key = 'q';  // the flag went with the control character: this one beeps
  EXPECT_FALSE(e.KeyPress(ui, key));
  EXPECT_EQ(ui.beeps, 2);
  key = '5';
  EXPECT_TRUE(e.KeyPress(ui, key));
  // A text of "0" raises no change.
  e.edit.text = "0";
  EXPECT_FALSE(e.Change());
  e.edit.text = "7z";  // a foreign paste: back to the entry value
  e.Enter();
  EXPECT_TRUE(e.Change());
  EXPECT_EQ(e.edit.text, "0");
  // 99 + 5 would be 104, so the spin stops at the maximum of 100 and selects its three digits.
  e.SetNumber(99);
  e.Increment = 5;
  EXPECT_TRUE(e.Spin(ui, true));
  EXPECT_EQ(e.edit.text, "100");
  EXPECT_EQ(e.edit.sel_length, 3);
  e.ReadOnly = true;
  EXPECT_FALSE(e.Spin(ui, false));
  EXPECT_EQ(ui.beeps, 3);
  // The first repeat comes at 400 and not at 399; two more have come by 650.
  EXPECT_EQ(SpinRepeat::clicks_until(399), 0);
  EXPECT_EQ(SpinRepeat::clicks_until(400), 1);
  EXPECT_EQ(SpinRepeat::clicks_until(650), 3);
}
