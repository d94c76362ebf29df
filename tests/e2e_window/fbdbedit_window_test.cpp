// FBDBEDIT in the host's window on a job folder "B:\JOB" whose drawing's
// entity database holds points 1 to 5: the input method chosen in its help
// window by clicks, a set-up keyed in, and the values typed into its
// fields stored in the angle and distance tables (read back with the
// distribution's dBASE reader).
#include <gtest/gtest.h>

#include <string>

#include "site_job.h"
#include "window_driver.h"

namespace {

constexpr const char* kDrawing = fbdbtest::kSiteDrawing;

class WindowFbdbedit : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fbdbtest::make_site_job();
  }
  std::string records(const char* table) { return fbdbtest::table_records(table, host_.dir() / "dbf.txt"); }
  qortest::HostWorkspace host_;
};

// The sheet's window is the only one, cascaded to line 1, column 2: its
// cells start a line and a column further.
constexpr int kTop = 2, kLeft = 3;

TEST_F(WindowFbdbedit, AValueTypedIntoAFieldIsStored) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "FBDBEDIT", "--mode", "16=1", "--drawing", kDrawing})) << w.out();
  // The target field clicked, then a target keyed in: point 2, the angle,
  // the vertical angle and the distance typed, the site code left.
  w.click_cell(kTop + 18, kLeft + 8);
  ASSERT_TRUE(w.next()) << w.out();
  for (const char* v : {"2", "45.3", "90", "100", ""}) {
    if (*v) w.type(v);
    w.key("Return");
    ASSERT_TRUE(w.next()) << v << "\n" << w.saved();
  }
  w.screenshot("fbdbedit");
  w.key("Escape");
  ASSERT_EQ(w.finish(), 0) << w.out();
  EXPECT_NE(w.out().find("task ended with code 0"), std::string::npos) << w.out();
  const auto acts = w.actions();
  ASSERT_EQ(acts.size(), 7u) << w.saved();
  EXPECT_EQ(acts[0], "click 18 8");
  EXPECT_EQ(acts[2], "type \"45.3\" 0");
  EXPECT_EQ(acts[6], "key 7");
  EXPECT_EQ(records("B:\\JOB\\角度ＤＢ.DBF"), "0|0|2|45.3|0.0|''\n");
  EXPECT_EQ(records("B:\\JOB\\距離ＤＢ.DBF"), "0|2|90.0|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
}

}  // namespace
