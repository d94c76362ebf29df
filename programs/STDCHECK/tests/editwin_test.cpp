// The command's spine and the standard-drawing edit window, run in process
// with scripted console sessions: the list of standard layers and its
// paging, the settings kept per layer, the element field, the move of
// elements off layers outside the standard with its undo, the end once.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "dbsrv.h"
#include "qcore/record.h"
#include "stdwin.h"

namespace {

using cmdfix::Line;
using cmdfix::u8;

class EditWindow : public cmdfix::Command {};

std::vector<std::pair<int16_t, std::string>> many_layers(int n) {
  std::vector<std::pair<int16_t, std::string>> out;
  for (int i = 1; i <= n; ++i) out.push_back({int16_t(i), "D-L" + std::to_string(i)});
  return out;
}

TEST_F(EditWindow, ListsOnlyStandardLayers) {
  build({{1, "S-BGD"}, {2, "D-TTL"}, {3, "X-ABC"}, {4, "S"}, {5, ""}});
  auto snaps = run("snapshot\nkey 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("edit_window.txt", snaps[0]);
}

TEST_F(EditWindow, SettingsOfTheLayerAndPickedLines) {
  auto ids = build({{1, "S-BGD"}, {2, "C-TTL"}, {3, "X-ABC"}},
                   {{3, 0, 0, 10, 0}, {3, 0, 20, 10, 20}, {3, 100, 100, 110, 100}});
  auto snaps = run(
      "click 3 5\n"    // list row 2: C-TTL current
      "click 14 8\n"   // the colour field
      "type 5\n"
      "type 2\n"
      "type 3\n"
      "pick 5 0 0.5\n"
      "pick 5 20 0.5\n"
      "snapshot\n"
      "key 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  contest::expect_golden("edit_window_values.txt", snaps[0]);
  EXPECT_EQ(stored("TTL"), "5 2 3");
  // Layer 1 was current first: its shown defaults were stored.
  EXPECT_EQ(stored("BGD"), "1 1 0");
  for (int i : {0, 1}) {
    DBCAL_ELEMENT e = element(ids[i]);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&e);
    EXPECT_EQ(e.layno, 2) << i;
    EXPECT_EQ(pen_of(ids[i]), std::make_pair(int16_t(5), int16_t(2))) << i;
    EXPECT_EQ(qor::ld_i16(b + 8), 3) << i;
  }
  EXPECT_EQ(element(ids[2]).layno, 3);
}

TEST_F(EditWindow, StoredSettingsComeBackAndInvalidOnesAreReplaced) {
  build({{1, "S-BGD"}, {2, "D-TTL"}});
  qortest::write_file(setting_file(),
                      "[BGD]\r\nCOLOR=4\r\nWIDTH=3\r\nLINE=2\r\n[TTL]\r\nCOLOR=77\r\nWIDTH=2\r\nLINE=9\r\n");
  run("click 3 5\nkey 8\n");
  EXPECT_EQ(stored("BGD"), "4 3 2");
  // Colour 77 and kind 9 do not hold: the shown values of BGD stay.
  EXPECT_EQ(stored("TTL"), "4 2 2");
}

TEST_F(EditWindow, Paging) {
  build(many_layers(25));
  // Page down twice, one row down to the end, page up.
  auto snaps = run(
      "click 12 20\nsnapshot\n"
      "click 12 20\nsnapshot\n"
      "click 12 5\nclick 12 5\nclick 12 5\nclick 12 5\nclick 12 5\nclick 12 5\nclick 12 5\n"
      "snapshot\n"
      "click 1 20\nsnapshot\n"
      "key 8\n");
  ASSERT_EQ(snaps.size(), 4u);
  auto first_row = [](const std::string& snap) { return cmdfix::snapshot_row(snap, 2).substr(0, 6); };
  EXPECT_EQ(first_row(snaps[0]), " 10.D-");
  EXPECT_EQ(first_row(snaps[1]), " 19.D-");
  EXPECT_EQ(first_row(snaps[2]), " 25.D-");
  EXPECT_EQ(first_row(snaps[3]), " 16.D-");
}

// Row 10 from top 1 becomes current without a scroll; one row down and a
// click on row 10 makes layer 11 current, the list showing 2 to 11.
TEST_F(EditWindow, RowClicksScrollOnlyWhenNeeded) {
  build(many_layers(25));
  auto snaps = run("click 11 5\nsnapshot\nclick 12 5\nclick 11 5\nsnapshot\nkey 8\n");
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 2).substr(0, 6), "  1.D-");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 11).substr(0, 6), " 10.D-");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 11, "attributes").substr(0, 4), "2222");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[1], 2).substr(0, 6), "  2.D-");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[1], 11).substr(0, 6), " 11.D-");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[1], 11, "attributes").substr(0, 4), "2222");
  EXPECT_EQ(cmdfix::snapshot_row(snaps[1], 10, "attributes").substr(0, 4), "0000");
}

// The next-kind button runs 0, 1, 2, 3, 4, 0 and ticks the kind box.
TEST_F(EditWindow, NextKindCyclesAndTicksTheBox) {
  build({{1, "S-BGD"}});
  std::string script = "click 16 0\nsnapshot\n";
  for (int i = 0; i < 5; ++i) script += "click 16 14\nsnapshot\n";
  auto snaps = run(script + "key 8\n");
  ASSERT_EQ(snaps.size(), 6u);
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 16).substr(0, 12), u8(u8"□線種[0]"));
  const char* want[] = {"[1]", "[2]", "[3]", "[4]", "[0]"};
  for (int i = 1; i <= 5; ++i) {
    std::string row = cmdfix::snapshot_row(snaps[i], 16);
    EXPECT_EQ(row.substr(0, 6), "<F3A0>") << i;
    EXPECT_NE(row.find(want[i - 1]), std::string::npos) << row;
  }
  EXPECT_EQ(setting("BGD", "LINE"), "0");
}

// Elements on layers outside the standard (X-ABC, S, an undefined layer)
// go to layer 0; step undo takes the whole move back.
TEST_F(EditWindow, OutsideElementsToLayerZeroInOneStep) {
  const std::string move = u8(u8"popup \"基準外要素を補助層へ移動\"\nkey 5\n");
  struct { bool undo; int16_t want[4]; } cases[] = {{false, {1, 0, 0, 0}}, {true, {1, 2, 3, 7}}};
  for (auto& c : cases) {
    SetUp();
    auto ids = build({{1, "S-BGD"}, {2, "X-ABC"}, {3, "S"}},
                     {{1, 0, 0, 10, 0}, {2, 0, 20, 10, 20}, {3, 0, 40, 10, 40}, {7, 0, 60, 10, 60}});
    run(move + (c.undo ? u8(u8"popup \"ＳｔｅｐＵＮＤＯ\"\n") : "") + "key 8\n");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(element(ids[i]).layno, c.want[i]) << c.undo << " " << i;
    TearDown();
  }
}

TEST_F(EditWindow, CheckButtonEndsWithCheckAndCommandEndsOnce) {
  build({{1, "S-BGD"}});
  // Check twice; the check dialog is left at once with 7 each time.
  run("click 18 19\nkey 7\nclick 18 19\nkey 7\nkey 8\n");
  EXPECT_EQ(logged(u8(u8"\"製図基準チェック\"")).size() >= 2u, true);
  const auto opens = logged(u8(u8"\"製図基準図面編集\""));
  EXPECT_EQ(opens.size(), 3u);
  // After the run every window is closed.
  EXPECT_TRUE(qor::con::snapshot().empty());
}

// No standard layer: an empty list and note; the element field only waits
// (up and down are ignored there) and the cancel key leaves the window.
TEST_F(EditWindow, NoStandardLayer) {
  auto ids = build({{1, "X-ABC"}}, {{1, 0, 0, 10, 0}});
  auto snaps = run("key 1\nkey 3\nsnapshot\nkey 7\n");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 2).substr(0, 20), std::string(20, ' '));
  EXPECT_EQ(cmdfix::snapshot_row(snaps[0], 13).substr(9), std::string(16, ' '));
  EXPECT_EQ(logged("GET_FUNCTION #1").size(), 3u);
  EXPECT_TRUE(qor::con::snapshot().empty());
  EXPECT_EQ(element(ids[0]).layno, 1);
}

}  // namespace
