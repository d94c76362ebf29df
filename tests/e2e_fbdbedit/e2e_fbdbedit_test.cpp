// FBDBEDIT under qorhost on a job folder "B:\JOB" and a drawing whose
// entity database holds points 1 to 5: a set-up with backsight and three
// targets keyed in automatic mode, a target equal to the instrument
// refused; the tables read back as the distribution's dBASE reader gives
// them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "qortest/tmux_session.h"
#include "site_job.h"
#include "y4edbdll/entity_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDrawing = fbdbtest::kSiteDrawing;

class FbdbeditE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fbdbtest::make_site_job();
  }
  qortest::Run run(const std::string& script) {
    const fs::path s = host_.write("session.txt", script);
    return host_.host({"run", "FBDBEDIT", "--mode", "16=1", "--timeout", "30000"},
                      {{"QOR_LENT_DRAWING", kDrawing},
                       {"QOR_CONSOLE_SCRIPT", s.string()},
                       {"QOR_CONSOLE_RECORD", record_.string()}});
  }
  std::string records(const char* table) { return fbdbtest::table_records(table, host_.dir() / "dbf.txt"); }

  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
};

std::string point(int n) { return "type " + std::to_string(n) + "\n"; }

TEST_F(FbdbeditE2e, ASetUpWithThreeTargetsIsKeyedInAndStored) {
  // Automatic mode chosen in the help window, then up to the instrument.
  const std::string script =
      "key 89\nclick 9 3\nkey 1\n" + point(2) + point(1) + point(3) +
      "type 370\ntype -5.1020\ntype -12.5\nkey 0\nkey 0\n" + point(2) + point(1) + point(4) +
      "type -10\ntype 90\ntype 20.5\n" + point(2) + "key 0\n" + point(5) +
      "type 45.3\ntype 0.3\ntype 100\nkey 7\n";
  auto r = run(script);
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string log = qortest::read_file(record_);
  EXPECT_NE(log.find(u8s(u8"器械と同一点の視準が入力されました。")), std::string::npos);
  EXPECT_EQ(records("B:\\JOB\\角度ＤＢ.DBF"),
            "2|1|3|10.0|0.0|''\n2|1|4|350.0|0.0|''\n2|1|5|45.3|0.0|''\n");
  EXPECT_EQ(records("B:\\JOB\\距離ＤＢ.DBF"),
            "2|3|-5.102|12.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|4|90.0|20.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|5|0.3|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
}

// The sheet in a terminal (tmux): every user-defined character of the
// window (the button bar, the mode strip, the rules and marks) reads as its
// stand-in, none as the general mark or the placeholder.
TEST_F(FbdbeditE2e, TheSheetInATerminalShowsEveryGlyphAsItsStandIn) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  Tmux t;
  ASSERT_TRUE(t.start(host_.argv({"run", "FBDBEDIT", "--mode", "16=1", "--tty"}), {std::string("QOR_LENT_DRAWING=") + kDrawing}, 100, 32));
  ASSERT_TRUE(t.shows(u8s(u8"総数"))) << t.pane();
  ASSERT_TRUE(t.shows(u8s(u8"印刷"))) << t.pane();
  const std::string pane = t.pane();
  for (const char8_t* label : {u8"入力", u8"削除", u8"条件", u8"項目", u8"名称", u8"番号", u8"印刷", u8"──"})
    EXPECT_NE(pane.find(u8s(label)), std::string::npos) << u8s(label) << "\n" << pane;
  EXPECT_EQ(pane.find(u8s(u8"＊")), std::string::npos) << pane;
  EXPECT_EQ(pane.find(u8s(u8"〓")), std::string::npos) << pane;
}

}  // namespace
