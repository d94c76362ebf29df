// STDCHECK under qorhost on a served drawing: the edit window gives a
// standard layer's settings to two picked lines and moves the elements of
// layers outside the standard to layer 0; the check dialog corrects a
// colour and finds nothing afterwards. The command's changes form one
// block of the host's journal, a break point per step: the host's undo
// steps take back everything the command changed, and nothing before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "command_fixture.h"
#include "drawfix/drawfix.h"
#include "inisrv.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

namespace fs = std::filesystem;
using cmdfix::u8;

constexpr const char* kDrawing = "B:\\STDHOST.DRW";

class StdcheckE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    ids_ = cmdfix::build_host_drawing(kDrawing);
    start_ = drawfix::read_elements(kDrawing);
  }

  qortest::Env env(const fs::path& script = {}) {
    qortest::Env e{{"QOR_LENT_DRAWING", kDrawing}, {"QOR_CONSOLE_RECORD", record_.string()}};
    if (!script.empty()) e.emplace_back("QOR_CONSOLE_SCRIPT", script.string());
    return e;
  }

  qortest::Run run(const std::string& script) {
    if (!serving_) serving_ = host_.serve({y4dbcal::kServerName}, env());
    EXPECT_TRUE(serving_);
    fs::path s = host_.write("session.txt", script);
    return host_.host({"run", "STDCHECK", "--timeout", "20000"}, env(s));
  }

  std::string record() { return qortest::read_file(record_); }

  // The host's undo, step by step through the command's block (the
  // journal holds nothing before it), then the drawing as it stands.
  drawfix::Elements undone(int steps) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN(dbcb, "********"), 0);
    for (int i = 0; i < steps; ++i) DB_STEP_RECOVER(dbcb);
    DB_CLOSE(dbcb);
    return drawfix::read_elements(kDrawing);
  }

  std::string setting(const char* section, const char* key) {
    uint8_t path[256] = {};
    GET_SETTING_FILENAME(path);
    char buf[256] = {};
    qor::ini::get_string(qor::host_path(qor::pstr_view(path)).path, section, key, "", buf, sizeof buf);
    return buf;
  }

  qortest::HostWorkspace host_;
  fs::path record_ = host_.dir() / "console.log";
  bool serving_ = false;
  std::vector<int32_t> ids_;
  drawfix::Elements start_;
};

int16_t layer_of(const drawfix::Elements& e, int32_t id) {
  auto it = e.find(id);
  return it == e.end() ? -1 : qor::ld_i16(it->second.data() + 2);
}

TEST_F(StdcheckE2e, EditWindowThenTheHostsUndo) {
  auto r = run(u8(u8"snapshot edit\n"
                  u8"click 3 5\n"      // D-TTL current
                  u8"click 14 8\n"     // colour 5, width 2, kind 3
                  u8"type 5\ntype 2\ntype 3\n"
                  u8"pick 5 0 0.5\n"
                  u8"pick 5 20 0.5\n"
                  u8"popup \"基準外要素を補助層へ移動\"\nkey 5\n"
                  u8"key 8\n"));
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_NE(rec.find(u8(u8"title \"製図基準図面編集\"")), std::string::npos);
  EXPECT_NE(rec.find("|  1.S-BGD           <F24B>|\n|  2.D-TTL           <F24B>|\n|                    <F24B>|"),
            std::string::npos);
  EXPECT_EQ(setting("TTL", "COLOR"), "5");
  EXPECT_EQ(setting("TTL", "WIDTH"), "2");
  EXPECT_EQ(setting("TTL", "LINE"), "3");
  auto after = drawfix::read_elements(kDrawing);
  EXPECT_EQ(layer_of(after, ids_[0]), 2);
  EXPECT_EQ(layer_of(after, ids_[1]), 2);
  EXPECT_EQ(layer_of(after, ids_[2]), 0);
  EXPECT_EQ(layer_of(after, ids_[3]), 2);
  // The last step (the move) first, then the two picks.
  auto one = undone(1);
  EXPECT_EQ(layer_of(one, ids_[2]), 4);
  EXPECT_EQ(layer_of(one, ids_[0]), 2);
  EXPECT_EQ(undone(2), start_);
  EXPECT_EQ(undone(1), start_);  // nothing of the drawing before the command
}

TEST_F(StdcheckE2e, CheckCorrectsTheColourAndFindsNothingAfter) {
  // Elements of the layers outside the standard moved off first: the red
  // line on D-TTL (white in the standard) is the only finding left.
  auto r = run(u8(u8"popup \"基準外要素を補助層へ移動\"\nkey 5\n"
                  u8"click 18 19\n"    // the check dialog
                  u8"key 8\n"          // check: one colour finding, ticked
                  u8"snapshot check\n"
                  u8"key 8\nkey 5\n"   // repair, then nothing found
                  u8"key 7\nkey 8\n"));
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string rec = record();
  EXPECT_NE(rec.find(u8(u8"<F3A0> 色  → (     1)件 [訂正]")), std::string::npos) << rec.substr(0, 4000);
  EXPECT_NE(rec.find(u8(u8"基準外データはありませんでした")), std::string::npos);
  // Two steps: the move and the repair.
  EXPECT_EQ(undone(2), start_);
}

// The edit window in a terminal (tmux): its title buttons, the check
// button, the line-kind samples and the list's scroll column read as their
// stand-ins, none as the general mark or the placeholder.
TEST_F(StdcheckE2e, TheWindowInATerminalShowsEveryGlyphAsItsStandIn) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(host_.serve({y4dbcal::kServerName}, env()));
  Tmux t;
  ASSERT_TRUE(t.start(host_.argv({"run", "STDCHECK", "--tty"}), {std::string("QOR_LENT_DRAWING=") + kDrawing}, 100, 40));
  ASSERT_TRUE(t.shows(u8s(u8"製図基準図面編集"))) << t.pane();
  ASSERT_TRUE(t.shows("S-BGD")) << t.pane();
  const std::string pane = t.pane();
  for (const char8_t* stand_in : {u8"検査", u8"☑", u8"──", u8"▽"})
    EXPECT_NE(pane.find(u8s(stand_in)), std::string::npos) << u8s(stand_in) << "\n" << pane;
  EXPECT_EQ(pane.find(u8s(u8"＊")), std::string::npos) << pane;
  EXPECT_EQ(pane.find(u8s(u8"〓")), std::string::npos) << pane;
}

}  // namespace
