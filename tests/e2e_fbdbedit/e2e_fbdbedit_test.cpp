// FBDBEDIT under qorhost on a job folder "B:\JOB" and a drawing whose
// entity database holds points 1 to 5: a set-up with backsight and three
// targets keyed in automatic mode, a target equal to the instrument
// refused, a negative slope distance kept and the next entries in their
// fields; the tables read back as the distribution's dBASE reader gives
// them; the printout of the lines.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "qortest/point_table.h"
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
      "type 370\ntype -5.1020\ntype -12.5\n" + point(2) + point(1) + point(4) +
      "type -10\ntype 90\ntype 20.5\n" + point(2) + "key 0\n" + point(5) +
      "type 45.3\ntype 0.3\ntype 100\nkey 7\n";
  auto r = run(script);
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string log = qortest::read_file(record_);
  EXPECT_NE(log.find(u8s(u8"器械と同一点の視準が入力されました。")), std::string::npos);
  EXPECT_EQ(records("B:\\JOB\\角度ＤＢ.DBF"),
            "2|1|3|10.0|0.0|''\n2|1|4|350.0|0.0|''\n2|1|5|45.3|0.0|''\n");
  EXPECT_EQ(records("B:\\JOB\\距離ＤＢ.DBF"),
            "2|3|-5.102|-12.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|4|90.0|20.5|0.0|0.0|0.0|0.0|0.0|0.0\n"
            "2|5|0.3|100.0|0.0|0.0|0.0|0.0|0.0|0.0\n");
}

// The printout (button 7, the print conditions taken as they are) of lines
// whose points have no point-attribute records (as lines filed by other
// programs have none): every stored line prints with its names and values,
// none as a blank row, and the host names the job it left in the spool.
TEST_F(FbdbeditE2e, ThePrintoutHoldsEveryStoredLineAndTheHostNamesItsJob) {
  auto r = run("key 89\nclick 9 3\nkey 1\n" + point(2) + point(1) + point(3) +
               "type 370\ntype -5.1020\ntype -12.5\n" + point(2) + point(1) + point(4) +
               "type -10\ntype 90\ntype 20.5\nkey 7\n");
  ASSERT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("print system:"), std::string::npos) << r.out;
  qortest::make_point_table();
  ASSERT_FALSE(HasFatalFailure());
  r = run("key 87\nkey 5\nkey 7\n");
  EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
  const std::string key = "print system: the job is in the spool as ";
  const size_t at = r.out.find(key);
  ASSERT_NE(at, std::string::npos) << r.out;
  const fs::path job = r.out.substr(at + key.size(), r.out.find('\n', at) - at - key.size());
  EXPECT_EQ(job.parent_path(), host_.root() / "run" / "spool");
  const std::string text = qor::cp932_to_utf8(qortest::read_file(job));
  // The lines after the rule under the heading.
  const size_t rule = text.find("====");
  ASSERT_NE(rule, std::string::npos) << text;
  std::vector<std::string> lines;
  for (size_t b = text.find('\n', rule) + 1, e; (e = text.find("\r\n", b)) != std::string::npos; b = e + 2)
    lines.push_back(text.substr(b, e - b));
  ASSERT_EQ(lines.size(), 2u) << text;
  for (const auto& l : lines) EXPECT_NE(l.substr(0, 2), "* ") << "a blank row: " << l;
  EXPECT_NE(lines[0].find("3:"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("-12.500"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("4:"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("20.500"), std::string::npos) << lines[1];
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
