// The attribute change run in process on a lent drawing: the kind menu and
// the kind loop, the command state kept between runs, the part-number
// start, and the screens as the console shows them.
#include <string>
#include <vector>

#include "display.h"
#include "dsp_utl.h"
#include "drawfix/composite.h"
#include "fixture.h"

namespace {

using namespace attrtest;

class Command : public Fixture {};

TEST_F(Command, KindMenuChoosesTheKindAndKeepsItForTheNextRun) {
  struct Case {
    const char* name;
    std::string script;
    int16_t last_kind;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"typed kind", "type 3\nkey 8\n", 3, {}},
      {"a kind outside 1..6 is read again", "type 7\ntype 2\nkey 8\n", 2, {"0"}},
      {"a click on the symbol row", "click 4 3\nkey 8\n", 4, {}},
      {"a picked line opens the line screen", "pick 5 0 0.5\nkey 8\n", 1, {}},
      {"a picked mark opens the mark screen", "pick 80 0 0.5\nkey 8\n", 3, {}},
      {"a picked point is refused", "pick 120 0 0.5\nkey 8\n", 0, {"0"}},
      {"the end key at once keeps nothing new", "key 5\n", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const attrchng::CMD_STATE none{};
    PUT_CRNT_CMDNO(attrchng::kCommandNo);
    CDI_SAVE(1, &none);
    run(c.script);
    EXPECT_EQ(saved().last_kind, c.last_kind);
    EXPECT_EQ(errors(), c.errors);
  }
}

TEST_F(Command, KindMenuShowsTheSavedKind) {
  // A saved kind 0 (a first run) leaves the field empty and no icon lit;
  // a saved 3 shows 3 and the mark icon lit.
  run("snapshot\nkey 8\n");
  std::string first = qor::con::snapshots().at(0);
  run("type 3\nkey 8\n");
  run("snapshot\nkey 8\n");
  std::string second = qor::con::snapshots().at(0);
  contest::expect_golden("kind_menu.txt", "first run\n" + first + "saved kind 3\n" + second);
  EXPECT_NE(first.find(contest::shown("属性種別[ ]")), std::string::npos);
  EXPECT_NE(second.find(contest::shown("属性種別[3]")), std::string::npos);
}

TEST_F(Command, PartNumberOpensTheKindAtOnceAndEndsWithIt) {
  nubex::set_part_no(3);
  // The mark screen at once; its option button toggled, then the end.
  run("snapshot\nclick 1 28\nkey 8\n");
  EXPECT_NE(qor::con::snapshots().at(0).find(contest::shown("マーク変更")), std::string::npos);
  // The menu never showed: every title is the mark screen's.
  for (const std::string& t : logged("DSP_TITLE"))
    EXPECT_NE(t.find(contest::shown("マーク変更")), std::string::npos) << t;
  EXPECT_EQ(saved().last_kind, 3);
  EXPECT_EQ(saved().mark_option, 1);
  // The option is back at the next start, and a cancel keeps it.
  run("key 7\n");
  EXPECT_TRUE(attrchng::mark_option);
  EXPECT_EQ(saved().mark_option, 1);
  EXPECT_EQ(saved().last_kind, 3);
}

// A dimension line at y 60 besides the fixture's elements.
class CommandWithDimension : public Command {
 protected:
  void build(drawfix::Builder& b) override {
    drawfix::Arrows arrows;
    arrows.start_kind = 4, arrows.start_size = 3.5;
    dim_ = drawfix::add_dimension(b, 0, 60, 10, 60, arrows);
  }
  int32_t dim_ = 0;
};

TEST_F(CommandWithDimension, APickedDimensionOpensTheArrowScreenWithItsValues) {
  run("pick 5 60 0.5\nsnapshot\nkey 7\nkey 8\n");
  EXPECT_EQ(saved().last_kind, 5);
  EXPECT_TRUE(errors().empty());
  const std::string shot = qor::con::snapshots().at(0);
  EXPECT_NE(shot.find(contest::shown("矢印変更")), std::string::npos) << shot;
  // Its arrow kind and size are the screen's values.
  EXPECT_NE(shot.find(contest::shown("矢印種別[ 4]")), std::string::npos) << shot;
  EXPECT_NE(shot.find(contest::shown("サイズ[ 3.5]")), std::string::npos) << shot;
}

TEST_F(Command, ScreensAsShown) {
  // Each screen on its own (the kind modules draw their values into them):
  // texts, colours, title, size, popup items and the awake hit boxes.
  std::string all;
  for (int32_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
    qor::con::reset();
    SCREEN_START(&attrchng::cmcb, 0);
    SCREEN_SHOW(&attrchng::cmcb, n);
    all += "screen " + std::to_string(n) + "\n" + qor::con::snapshot();
    SCREEN_END(&attrchng::cmcb);
  }
  contest::expect_golden("screens.txt", all);
}

TEST_F(Command, ScreenChangesResizeOnlyWhenTheSizeDiffers) {
  qor::con::reset();
  SCREEN_START(&attrchng::cmcb, 0);  // 12 x 7, the menu's size
  SCREEN_SHOW(&attrchng::cmcb, 0);
  EXPECT_TRUE(logged("CHG_WINDSIZE").empty());
  EXPECT_TRUE(logged("CON_CLEAR").empty());
  SCREEN_SHOW(&attrchng::cmcb, 2);
  EXPECT_EQ(logged("CHG_WINDSIZE").size(), 1u);
  // Leaving the string screen puts its group and group 9 to sleep.
  qor::con::clear_log();
  SCREEN_SHOW(&attrchng::cmcb, 4);
  const auto sleeps = logged("HIT_BOX_SLEEP");
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_NE(sleeps[0].find(" " + std::to_string(attrchng::screen_group(2))), std::string::npos);
  EXPECT_NE(sleeps[1].find(" " + std::to_string(attrchng::screen_group(9))), std::string::npos);
  // Screens 10 and 11 take no clicks: their group is never woken.
  qor::con::clear_log();
  SCREEN_SHOW(&attrchng::cmcb, 10);
  EXPECT_TRUE(logged("HIT_BOX_AWAKE").empty());
  SCREEN_END(&attrchng::cmcb);
}

TEST_F(Command, CheckColumn) {
  qor::con::reset();
  SCREEN_START(&attrchng::cmcb, 0);
  SCREEN_SHOW(&attrchng::cmcb, 2);
  EXPECT_EQ(attrchng::check_count, 7);
  EXPECT_FALSE(ANY_FLAGGED(2));
  EXPECT_TRUE(ANY_FLAGGED(1));  // the line screens have no check column
  EXPECT_TRUE(ANY_FLAGGED(7));
  CHECK_SET(&attrchng::cmcb, 3);
  EXPECT_TRUE(ANY_FLAGGED(2));
  CHECK_TOGGLE(&attrchng::cmcb, 3);
  EXPECT_FALSE(CHECK_GET(3));
  CHECK_ALL(true);
  CHECK_SHOW_ALL(&attrchng::cmcb);
  const std::string row6 = qor::con::window_line(qor::con::window_of(&attrchng::cmcb.ccb), 6);
  EXPECT_EQ(row6.rfind("<F3A0>", 0), 0u) << row6;
  SCREEN_END(&attrchng::cmcb);
}

}  // namespace

namespace {

TEST(MessageBoxes, WidthsRowsAndAnswers) {
  struct Case {
    std::string line1, line2, script;
    bool answer;
    std::string window;  // the snapshot's window line
  };
  const Case cases[] = {
      {"0123456789", "", "snapshot\nkey 8\n", true, "window #1 18x2"},
      {"01234567890123456", "", "snapshot\nkey 5\n", true, "window #1 18x2"},
      {"012345678901234567890", "", "snapshot\nkey 7\n", false, "window #1 22x2"},
      {"0123456789", "two", "snapshot\nkey 3\nkey 1\nkey 7\n", false, "window #1 18x3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1 + "/" + c.script);
    qor::con::reset();
    qor::con::use_script(c.script);
    qor::PStr l1(c.line1), l2(c.line2);
    EXPECT_EQ(DSP_UTL(true, l1.raw(), l2.raw()), c.answer);
    EXPECT_EQ(qor::con::snapshots().at(0).rfind(c.window, 0), 0u) << qor::con::snapshots().at(0);
  }
  // The confirmation box: the message over its prompt, 7 answers no.
  qor::con::reset();
  qor::con::use_script("snapshot\nkey 2\nkey 7\n");
  qor::PStr m("0123456789");
  EXPECT_FALSE(DISPLAYKAKUNINOK(m.raw()));
  contest::expect_golden("confirm_box.txt", qor::con::snapshots().at(0));
  qor::con::reset();
}

}  // namespace
