// Closing the host's window while CUTTER works: the close button (the
// window manager's request) asks first and a "go on" keeps the task and its
// cut; a window destroyed without asking ends the host and its task at
// once, leaving no process of the run and the drawing as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "window_driver.h"
#include "y4dbcal/view.h"

namespace {

using wintest::kViewH;
using wintest::kViewW;

class WindowClose : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    auto conv = wintest::make_cross_drawing(host_);
    ASSERT_EQ(conv.code, 0) << conv.out;
    DBCAL_VO_WMATRIX rec{};
    const double paper[4] = {0, 0, 420, 297};
    y4dbcal::wmatrix_paper(rec, paper, kViewW, kViewH);
    std::memcpy(m_, reinterpret_cast<const char*>(&rec) + 77, sizeof m_);
    ox_ = rec.part[0];
    oy_ = rec.part[1];
  }
  // The line from (50, 100) to (350, 100) picked, then the cutting line.
  void cut(wintest::WindowRun& w) {
    w.click(px(100, 100), py(100, 100));
    ASSERT_TRUE(w.next()) << w.saved();
    w.click(px(200, 150), py(200, 150));
    ASSERT_TRUE(w.next()) << w.saved();
  }
  int px(double x, double y) const { return int(std::floor(m_[0] * x + m_[1] * y + m_[2] - ox_)); }
  int py(double x, double y) const { return int(std::floor(m_[3] * x + m_[4] * y + m_[5] - oy_)); }
  qortest::HostWorkspace host_;
  double m_[9] = {}, ox_ = 0, oy_ = 0;
};

TEST_F(WindowClose, TheCloseButtonAsksAndGoingOnKeepsTheCut) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  cut(w);
  w.close_asked();
  const std::string box = w.question();
  ASSERT_FALSE(box.empty()) << "no question was asked" << w.out();
  qor::sleep_ms(100);
  w.screenshot("close-question");
  EXPECT_EQ(w.finish(300), -1) << "the host ended without an answer: " << w.out();
  w.key_to(box, "Escape");  // 続ける
  qor::sleep_ms(200);
  EXPECT_TRUE(w.question(200).empty()) << "the question stays";
  w.key("F8");
  ASSERT_EQ(w.finish(), 0) << w.out();
  EXPECT_EQ(drawfix::read_elements("B:\\CROSS.DRW").size(), 3u) << "the cut was lost";
}

TEST_F(WindowClose, EndingAtTheQuestionStopsTheTaskWithNothingWritten) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  cut(w);
  w.close_asked();
  const std::string box = w.question();
  ASSERT_FALSE(box.empty()) << "no question was asked" << w.out();
  w.key_to(box, "Tab space");  // from 続ける to 終了する, pressed
  const int code = w.finish(4000);
  EXPECT_NE(code, -1) << "the host goes on: " << w.out();
  EXPECT_NE(code, 0) << w.out();
  EXPECT_EQ(drawfix::read_elements("B:\\CROSS.DRW").size(), 2u);
  EXPECT_FALSE(w.anything_left());
}

TEST_F(WindowClose, ADestroyedWindowEndsTheHostAndItsTask) {
  wintest::WindowRun w(host_);
  ASSERT_TRUE(w.start({"run", "CUTTER", "--drawing", "B:\\CROSS.DRW"})) << w.out();
  cut(w);
  w.destroy();
  const int code = w.finish(4000);
  EXPECT_NE(code, -1) << "the host goes on without its window: " << w.out();
  EXPECT_NE(code, 0) << w.out();
  w.screenshot("destroyed-window");
  EXPECT_EQ(drawfix::read_elements("B:\\CROSS.DRW").size(), 2u);
  EXPECT_FALSE(w.anything_left()) << "a process of the run is left";
  EXPECT_EQ(w.out().find("QStandardPaths"), std::string::npos) << w.out();
  EXPECT_TRUE(std::filesystem::is_directory(host_.root() / "run" / "xdg-runtime")) << "no runtime folder in the workspace";
}

}  // namespace
