// The correction list and the per-kind correction dialogs: paging over 25
// findings, a layer destination given to every finding mapped to the same
// layer, the line-kind glyph button, the standard text heights, a
// correction switched off and a cancelled dialog.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "stdwin.h"

namespace {

using cmdfix::Line;
using cmdfix::pen;
using cmdfix::u8;

class CorrectionList : public cmdfix::Command {
 protected:
  // Layers 1..25 outside the standard, a line on each.
  void layer_findings() {
    std::vector<std::pair<int16_t, std::string>> layers;
    std::vector<Line> lines;
    for (int16_t l = 1; l <= 25; ++l) {
      layers.push_back({l, "X-L" + std::to_string(l)});
      lines.push_back({l, 0, double(l), 10, double(l)});
    }
    build(layers, lines);
  }
};

// Check, then the layer item's result button.
const std::string kLayerList = "click 18 19\nkey 8\nclick 4 22\n";
const std::string kLeave = "key 5\nkey 7\nkey 8\n";

TEST_F(CorrectionList, PagingOverTwentyFiveFindings) {
  layer_findings();
  auto snaps = run(kLayerList +
                   "snapshot\nkey 13\nsnapshot\nkey 13\nsnapshot\nkey 13\nsnapshot\nkey 12\nsnapshot\n"
                   "key 11\nsnapshot\n" + kLeave);
  ASSERT_EQ(snaps.size(), 6u);
  contest::expect_golden("correction_list.txt", cmdfix::titled(snaps[0], u8"データ訂正設定"));
  struct { const char* position; const char* first; const char* last; } want[] = {
      {"[  1/ 25]", "(  1.X-L1 ", "( 10.X-L10 "}, {"[ 10/ 25]", "( 10.X-L10 ", "( 19.X-L19 "},
      {"[ 19/ 25]", "( 19.X-L19 ", nullptr},        {"[ 25/ 25]", "( 25.X-L25 ", nullptr},
      {"[ 16/ 25]", "( 16.X-L16 ", "( 25.X-L25 "}, {"[ 25/ 25]", "( 25.X-L25 ", nullptr}};
  for (int i = 0; i < 6; ++i) {
    const std::string list = cmdfix::titled(snaps[i], u8"データ訂正設定");
    EXPECT_NE(cmdfix::snapshot_row(list, 1).find(want[i].position), std::string::npos) << i;
    EXPECT_NE(cmdfix::snapshot_row(list, 2).find(want[i].first), std::string::npos) << i;
    const std::string last = cmdfix::snapshot_row(list, 11);
    if (want[i].last) EXPECT_NE(last.find(want[i].last), std::string::npos) << i;
    else EXPECT_EQ(last.find("X-L"), std::string::npos) << i << last;
  }
  // 19 to 25: three empty rows at the end.
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"データ訂正設定"), 8).find("( 25.X-L25 "), std::string::npos);
  EXPECT_EQ(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"データ訂正設定"), 9).find("X-L"), std::string::npos);
}

TEST_F(CorrectionList, DestinationNameGoesToEveryFindingOfTheLayer) {
  layer_findings();
  auto snaps = run(kLayerList +
                   "click 2 10\n"     // finding 1: the layer dialog
                   "snapshot\n"
                   "type 12\n"        // another finding maps to 12 (X-L12): its name
                   "snapshot\n"
                   "type ROAD\n"
                   "key 5\n"          // confirmed
                   "snapshot\n"
                   "key 3\nkey 3\nkey 3\n"
                   "click 10 10\n"    // finding 12, correction off: its dialog
                   "snapshot\n"
                   "key 7\n"          // cancelled
                   "click 10 10\n"    // the same dialog again, confirmed as it is
                   "key 8\n"
                   "click 10 10\n"    // switched off again without a dialog
                   "snapshot\n" + kLeave);
  ASSERT_EQ(snaps.size(), 5u);
  contest::expect_golden("layer_dialog.txt", cmdfix::titled(snaps[0], u8"層訂正"));
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[1], u8"層訂正"), 1).find("[ 12][X-L12     ]"), std::string::npos);
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"データ訂正設定"), 2).find(u8(u8"→( 12.ROAD ")), std::string::npos);
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[3], u8"層訂正"), 1).find("[ 12][ROAD      ]"), std::string::npos);
  // The row is reversed while its dialog is open.
  EXPECT_EQ(cmdfix::snapshot_row(cmdfix::titled(snaps[3], u8"データ訂正設定"), 10, "attributes").substr(0, 4), "2222");
  const std::string off = cmdfix::snapshot_row(cmdfix::titled(snaps[4], u8"データ訂正設定"), 10);
  EXPECT_EQ(off.substr(0, 3), u8(u8"□"));
  EXPECT_EQ(off.find("→"), std::string::npos);
}

TEST_F(CorrectionList, LineKindGlyphCycle) {
  build({{1, "D-TTL"}}, {{1, 0, 0, 10, 0, pen(1, 1), 2, 1}});
  // The line-kind finding comes marked for repair: the first click switches
  // it off, the second opens its dialog.
  std::string script = "click 18 19\nkey 8\nclick 7 22\nclick 2 10\nclick 2 10\ntype 2\nsnapshot\n";
  for (int i = 0; i < 5; ++i) script += "click 1 10\nsnapshot\n";
  auto snaps = run(script + "key 7\n" + kLeave);
  ASSERT_EQ(snaps.size(), 6u);
  contest::expect_golden("linekind_dialog.txt", cmdfix::titled(snaps[0], u8"線種訂正"));
  const char* want[] = {"[2]", "[3]", "[4]", "[0]", "[1]", "[2]"};
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[i], u8"線種訂正"), 1).find(want[i]), std::string::npos) << i;
}

TEST_F(CorrectionList, StandardHeights) {
  build({{1, "D-TXT"}}, {{1, 10, 10, 0, 0, pen(1, 1), 7, 0, 4.0}});
  auto snaps = run("click 18 19\nkey 8\nclick 9 22\nclick 2 10\nsnapshot\nclick 3 14\nsnapshot\nkey 5\nsnapshot\n" +
                   kLeave);
  ASSERT_EQ(snaps.size(), 3u);
  contest::expect_golden("height_dialog.txt", cmdfix::titled(snaps[0], u8"字高訂正"));
  EXPECT_NE(cmdfix::titled(snaps[0], u8"字高訂正").find("24x6"), std::string::npos);
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[1], u8"字高訂正"), 1).find(" 14.0]"), std::string::npos);
  EXPECT_NE(cmdfix::titled(snaps[1], u8"字高訂正").find("cursor 5,6"), std::string::npos);  // the confirm field
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"データ訂正設定"), 2).find(u8(u8"→( 14.0)")), std::string::npos);
}

// The colour and width dialogs, each with its list window behind "▼": the
// colour finding comes marked for repair (the standard colour is in the
// drawing), so its first click switches it off.
TEST_F(CorrectionList, ColourAndWidthDialogsWithTheirLists) {
  build({{1, "D-TTL"}}, {{1, 0, 0, 10, 0, pen(1, 2)}, {1, 0, 20, 10, 20, pen(3, 1)}});
  auto snaps = run("click 18 19\nkey 8\n"
                   "click 5 22\nclick 2 10\nclick 2 10\nsnapshot\n"  // colour dialog
                   "click 1 11\ntype 3\nsnapshot\nkey 5\nkey 5\n"     // colour 3 from the list
                   "click 8 22\nclick 2 10\nsnapshot\n"                // width dialog
                   "click 1 11\ntype 2\nsnapshot\nkey 5\nkey 5\n"     // width 2 from the list
                   "key 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 4u);
  contest::expect_golden("colour_dialog.txt", cmdfix::titled(snaps[0], u8"色訂正"));
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[1], u8"色訂正"), 1).find("[  3]"), std::string::npos);
  EXPECT_NE(cmdfix::titled(snaps[1], u8"色訂正").find("cursor 3,6"), std::string::npos);
  contest::expect_golden("width_dialog.txt", cmdfix::titled(snaps[2], u8"線幅訂正"));
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[3], u8"線幅訂正"), 1).find("[  2]"), std::string::npos);
}

// A paint area in red on D-TTL (white in the standard): the paint-colour
// dialog offers no list; a typed paint colour of the drawing is taken.
TEST_F(CorrectionList, PaintColourDialog) {
  cmdfix::build_drawing(cmdfix::kDrawing, {{1, "D-TTL"}}, {}, 420, 297, [](drawfix::Builder& b) {
    int32_t block = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0)});
    drawfix::PaintArea a;
    a.boundaries = {block};
    a.layer = 1;
    a.ink = 1;
    a.pattern = 0;
    drawfix::add_paint_area(b, a);
  });
  contest::lend_drawing(cmdfix::kDrawing);
  auto snaps = run("click 18 19\nkey 8\nclick 6 22\nclick 2 10\nclick 2 10\nsnapshot\n"
                   "type 999\ntype 2\nsnapshot\nkey 5\nsnapshot\nkey 5\nkey 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 3u);
  contest::expect_golden("paint_dialog.txt", cmdfix::titled(snaps[0], u8"塗色訂正"));
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[1], u8"塗色訂正"), 1).find("[  2]"), std::string::npos)
      << snaps[1];
  EXPECT_NE(cmdfix::snapshot_row(cmdfix::titled(snaps[2], u8"データ訂正設定"), 2).find(u8(u8"→")),
            std::string::npos);
}

}  // namespace
