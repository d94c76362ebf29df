// STDCHECK in the host's window on its drawing with the test standard of
// the default workspace: the elements of layers outside the standard moved
// off through the popup menu of the right button, the check dialog chosen
// by a click in its window and run with F8; its finding (a red line on a
// layer whose standard colour is white) is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_fixture.h"
#include "drawfix/drawfix.h"
#include "window_driver.h"

namespace {

constexpr const char* kDrawing = "B:\\STDHOST.DRW";

class WindowStdcheck : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    ids_ = cmdfix::build_host_drawing(kDrawing);
  }
  qortest::HostWorkspace host_;
  std::vector<int32_t> ids_;
};

TEST_F(WindowStdcheck, ACheckChosenFromItsWindowShowsItsFindings) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "STDCHECK", "--drawing", kDrawing})) << w.out();
  // The window is the only one, cascaded to line 1, column 2; the popup
  // menu opens a line below its top, two columns in.
  w.click_cell(10, 10, 3);
  qor::sleep_ms(200);
  w.screenshot("stdcheck-menu");
  w.click_cell(2 + 3, 6);  // 4 基準外要素を補助層へ移動
  ASSERT_TRUE(w.next()) << w.saved();
  w.key("F5");
  ASSERT_TRUE(w.next()) << w.saved();
  w.click_cell(2 + 18, 3 + 19);  // 検査: the check dialog
  ASSERT_TRUE(w.next()) << w.saved();
  w.key("F8");
  ASSERT_TRUE(w.next()) << w.saved();
  w.screenshot("stdcheck");
  w.key("Escape");
  ASSERT_TRUE(w.next()) << w.saved();
  w.key("F8");
  ASSERT_EQ(w.finish(), 0) << w.out();
  EXPECT_NE(w.out().find("task ended with code 0"), std::string::npos) << w.out();
  const std::vector<std::string> acts{"popup 4", "key 5", "click 18 19", "key 8", "key 7", "key 8"};
  EXPECT_EQ(w.actions(), acts) << w.saved();
  // The screens the person saw: the check's one finding, ticked.
  const std::string rec = w.record();
  EXPECT_NE(rec.find(cmdfix::u8(u8"<F3A0> 色  → (     1)件 [訂正]")), std::string::npos) << rec.substr(0, 4000);
}

// At the "確認：" of the dialog that moves the elements of layers outside
// the standard, the status line names F8 and F5 as the confirming keys: a
// longer line than the pick keys' one, inked past where that one ends.
TEST_F(WindowStdcheck, TheStatusLineNamesTheConfirmingKeysAtTheConfirmation) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "STDCHECK", "--drawing", kDrawing})) << w.out();
  using wintest::kCellH;
  using wintest::kCellW;
  const int status_y = 25 * kCellH, past = wintest::kViewW + 47 * kCellW, width = 29 * kCellW;
  EXPECT_EQ(w.ink(past, status_y, width, kCellH), 0) << "the pick keys' line is longer than it was";
  w.click_cell(10, 10, 3);
  qor::sleep_ms(200);
  w.click_cell(2 + 3, 6);  // 4 基準外要素を補助層へ移動
  ASSERT_TRUE(w.next()) << w.saved();
  qor::sleep_ms(150);
  w.screenshot("stdcheck-confirm");
  EXPECT_GT(w.ink(past, status_y, width, kCellH), 20) << "the status line does not name the confirming keys";
  w.key("F5");
  ASSERT_TRUE(w.next()) << w.saved();
  w.key("Escape");
  w.waits(w.waited() + 1, 1000);  // the list of findings, when it asks again
  w.key("F8");
  EXPECT_GE(w.finish(3000), 0) << w.out();
}

}  // namespace
