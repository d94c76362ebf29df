// The check dialog and its message window: a check with layer, colour and
// width findings, the correction of the colours and the check after it;
// no item chosen; elements outside the check reported by the first check
// only.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "stdwin.h"

namespace {

using cmdfix::Line;
using cmdfix::pen;
using cmdfix::u8;

class CheckDialog : public cmdfix::Command {};

// The edit window's check button, then the check dialog.
const std::string kOpen = "click 18 19\n";
const std::string kLeave = "key 7\nkey 8\n";

// A check with one layer, one colour and one width finding; the layer and
// the width get their corrections in their lists, the colour is ticked
// already; after the repair the check finds nothing.
TEST_F(CheckDialog, CheckCorrectAndCheckAgain) {
  auto ids = build({{1, "D-TTL"}, {2, "D-BGD"}, {3, "X-ABC"}},
                   {{3, 0, 0, 10, 0, pen(1, 1)},      // layer X-ABC
                    {2, 0, 20, 10, 20, pen(1, 2)},    // red on BGD
                    {2, 0, 40, 10, 40, pen(1, 1)},    // white on BGD (red)
                    {1, 0, 60, 10, 60, pen(3, 1)}});  // 0.3 is no standard width
  auto snaps = run(kOpen + "snapshot\nkey 8\nsnapshot\n"
                   "click 4 0\nclick 2 10\ntype 1\nkey 8\nkey 5\n"   // layer 3 to layer 1
                   "click 8 0\nclick 2 10\ntype 2\nkey 8\nkey 5\n"   // width 3 to width 2
                   "snapshot\nkey 8\nkey 5\nsnapshot\n" + kLeave);
  ASSERT_EQ(snaps.size(), 4u);
  contest::expect_golden("check_dialog.txt", cmdfix::titled(snaps[0], u8"製図基準チェック"));
  contest::expect_golden("check_dialog_correction.txt", cmdfix::titled(snaps[1], u8"製図基準チェック"));
  // Layer and width ticked after their lists.
  for (int r : {4, 5, 8}) EXPECT_EQ(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"製図基準チェック"), r).substr(0, 6), "<F3A0>") << r;
  EXPECT_FALSE(logged(u8(u8"基準外データはありませんでした")).empty());
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[3], u8"製図基準チェック"), 11).find(u8(u8"チェックを開始します")), std::string::npos);
  EXPECT_EQ(element(ids[0]).layno, 1);
  EXPECT_EQ(pen_of(ids[2]).first, 2);  // the standard red
  EXPECT_EQ(pen_of(ids[3]).second, 2);
}

TEST_F(CheckDialog, NoItemChosen) {
  build({{1, "D-TTL"}}, {{1, 0, 0, 1, 1}});
  std::string clicks;
  for (int r = 2; r <= 9; ++r) clicks += "click " + std::to_string(r) + " 0\n";
  run(kOpen + clicks + "key 8\nkey 5\n" + kLeave);
  EXPECT_FALSE(logged(u8(u8"チェック項目を選択してください")).empty());
  EXPECT_TRUE(logged(u8(u8"図面をチェック中です")).empty());
}

// A drawing none of whose layers is a layer of the standard: the edit
// window lists nothing and the colour and line-kind tests judge nothing;
// the command leaves a line that says why for the terminal. A drawing with
// a standard layer gets no such line.
TEST_F(CheckDialog, NoStandardLayerIsSaidAtTheEnd) {
  const struct {
    const char* layer;
    bool said;
  } cases[] = {{"X-ABC", true}, {"道路中心線", true}, {"D-TTL", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    build({{1, c.layer}}, {{1, 0, 0, 10, 0, pen(1, 2)}});
    run(kOpen + "key 8\nkey 5\n" + kLeave);
    const std::string err = stdcheck::end_note();
    for (const char8_t* said : {u8"図面の層はどれも製図基準の層ではありません", u8"編集画面の一覧は空です",
                                u8"色・塗色・線種は基準の層の要素だけを検査するため"})
      EXPECT_EQ(err.find(u8(said)) != std::string::npos, c.said) << err;
    contest::end_lent_drawing();
  }
}

TEST_F(CheckDialog, OutsideTheCheckReportedByTheFirstCheckOnly) {
  build({{1, "D-TTL"}}, {{1, 10, 10, 0, 0, 1, 8}});
  auto snaps = run(kOpen + "key 8\nsnapshot\nkey 5\nkey 5\nkey 8\nkey 5\n" + kLeave);
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("check_message.txt", cmdfix::titled(snaps[0], u8"チェック結果"));
  EXPECT_NE(snaps[0].find("window #4 36x4"), std::string::npos);
  EXPECT_EQ(logged(u8(u8"\"チェック結果\"")).size(), 1u);
  EXPECT_EQ(logged(u8(u8"基準外データはありませんでした")).size() >= 2u, true);
}

// The message window alone: its size by the bits, the keys that close it.
TEST_F(CheckDialog, MessageWindowSizesAndKeys) {
  struct { int16_t bits; const char* script; bool answer; const char* size; } cases[] = {
      {0x41, "", true, nullptr},
      {0x200, "snapshot\nkey 8\n", true, "36x4"},
      {0x700, "snapshot\nkey 7\n", false, "38x6"},
      {0x100, "snapshot\npick 1 1\nkey 0\nkey 5\n", true, "38x4"},
  };
  for (auto& c : cases) {
    qor::con::reset();
    qor::con::use_script(c.script);
    DISP_ERROR_INI();
    EXPECT_EQ(DISP_ERROR_MSG(c.bits), c.answer) << c.bits;
    auto snaps = qor::con::snapshots();
    if (c.size) {
      ASSERT_EQ(snaps.size(), 1u);
      EXPECT_NE(snaps[0].find(std::string("window #1 ") + c.size), std::string::npos) << snaps[0];
    } else {
      EXPECT_TRUE(snaps.empty());
    }
    EXPECT_TRUE(qor::con::snapshot().empty());
  }
}

// A standard whose default names no drawing kind: the check dialog and the
// add window ask for the kind at once; cancelling closes them.
TEST_F(CheckDialog, NoDrawingKindAsksAtOnce) {
  const std::string standard =
      u8(cmdfix::kStandard).replace(0, std::string("default|K1|D|K2|PLAN").size(), "default|K1|D|K2|");
  for (const char* open : {"click 18 19\n", "click 0 5\n"}) {
    SetUp();
    qortest::write_file(qor::Workspace::settings_dir() / "drafting-standard.tbl", standard);
    build({{1, "D-TTL"}}, {{1, 0, 0, 1, 1}});
    run(std::string(open) + "key 7\nkey 8\n");
    EXPECT_EQ(logged(u8(u8"\"図面種別選択\"")).size(), 1u) << open;
    EXPECT_TRUE(logged(u8(u8"図面をチェック中です")).empty());
    EXPECT_TRUE(logged("GET_FUNCTION #2").empty()) << open;  // closed without its key loop
    EXPECT_TRUE(qor::con::snapshot().empty());
    TearDown();
  }
}

}  // namespace
