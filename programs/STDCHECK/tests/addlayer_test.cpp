// The add-standard-layers window: the first layer proposed from the
// drawing's highest layer, the start layer refused beyond the range of the
// kind, the layers made through the standard library with the standard
// palette and their settings, and the confirmation checked on 5 as on 8.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "dbsrv.h"
#include "stdwin.h"

namespace {

using cmdfix::u8;

class AddLayers : public cmdfix::Command {
 protected:
  std::string layer_name(int16_t layer) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    if (DB_OPEN_LONG(dbcb, cmdfix::kDrawing) != 0) return "?";
    uint8_t name[256] = {};
    DB_REP_LAYERNAME(dbcb, layer, name);
    bool exists = DB_EXIST_LAYER(dbcb, layer);
    DB_CLOSE(dbcb);
    return exists ? std::string(qor::pstr_view(name)) : "-";
  }
};

// The add window opened from the edit window and left at once.
const std::string kPeek = "click 0 5\nsnapshot\nkey 7\nkey 8\n";

TEST_F(AddLayers, FirstLayerProposal) {
  struct { int16_t highest; const char8_t* row; } cases[] = {
      {37, u8"登録層No[ 41]"}, {40, u8"登録層No[ 51]"}, {995, u8"登録層No[  1]"}};
  for (auto& c : cases) {
    SetUp();
    build({{1, "S-BGD"}, {c.highest, "X-ABC"}}, {{1, 0, 0, 1, 1}});
    auto snaps = run(kPeek);
    ASSERT_EQ(snaps.size(), 1u);
    const std::string add = snaps[0].substr(snaps[0].find("window #2"));
    EXPECT_NE(cmdfix::snapshot_row(add, 2).find(u8(c.row)), std::string::npos) << c.highest;
    if (c.highest == 37) contest::expect_golden("add_window.txt", snaps[0]);
    TearDown();
  }
}

TEST_F(AddLayers, StartBeyondTheKindRefusedThenCreated) {
  build({{1, "S-BGD"}, {2, "X-ABC"}}, {{1, 0, 0, 1, 1}});
  run("click 0 5\n"
      "type 991\n"     // 991 + 10 layers passes 999: asked again
      "type 990\n"
      "key 0\nkey 0\nkey 0\n"  // group number, group name, coordinate layer
      "key 5\n"        // confirmed
      "key 5\n"        // the palette message
      "key 8\n");
  EXPECT_TRUE(logged("type \"991\" -> 0").size() == 1u);
  EXPECT_EQ(layer_name(990), "D-TTL");
  EXPECT_EQ(layer_name(999), "D-A3");
  EXPECT_EQ(layer_name(2), "X-ABC");
  EXPECT_EQ(setting("TTL", "COLOR"), "1");
  EXPECT_EQ(setting("BGD", "COLOR"), "2");
  EXPECT_EQ(setting("CL", "LINE"), "3");
  EXPECT_EQ(setting("CL", "WIDTH"), "1");
  // The edit window lists the new layers from the first.
  EXPECT_FALSE(logged("D-TTL").empty());
}

TEST_F(AddLayers, ConfirmWithFiveIsCheckedLikeEight) {
  // No layer at all: the coordinate layer 1 does not exist.
  build({});
  run("click 0 5\nkey 3\nkey 3\nkey 3\nkey 3\nkey 5\nkey 0\nkey 7\nkey 8\n");
  EXPECT_FALSE(logged(u8(u8"層座標系の入力が不正です。")).empty());
  EXPECT_EQ(layer_name(1), "-");
}

TEST_F(AddLayers, ModeLayerBeyondTheRangeIsNotTaken) {
  build({{1, "S-BGD"}, {995, "X-ABC"}}, {{1, 0, 0, 1, 1}});
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, cmdfix::kDrawing), 0);
    DB_PUT_CUR_LAYER(dbcb, 995);
    DB_CLOSE(dbcb);
  }
  auto snaps = run("click 0 5\nkey 501\nsnapshot\nkey 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_NE(cmdfix::snapshot_row(snaps[0].substr(snaps[0].find("window #2")), 2).find(u8(u8"登録層No[  1]")),
            std::string::npos);
}

// The kind uses four groups: 97 and above leave no room; the same number
// again keeps the typed group name, another takes the drawing's (none).
TEST_F(AddLayers, GroupNumberAndName) {
  build({{1, "S-BGD"}}, {{1, 0, 0, 1, 1}});
  auto snaps = run("click 0 5\nkey 0\n"
                   "type 99\ntype 97\ntype 96\n"
                   "type GRP\n"
                   "key 1\nkey 1\ntype 96\nsnapshot\n"
                   "key 1\ntype 95\nsnapshot\n"
                   "key 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(logged("type \"99\" -> 0").size(), 1u);
  EXPECT_EQ(logged("type \"97\" -> 0").size(), 1u);
  const std::string kept = cmdfix::snapshot_row(cmdfix::titled(snaps[0], u8"製図基準層登録"), 3);
  EXPECT_NE(kept.find("[96]  [GRP "), std::string::npos) << kept;
  const std::string other = cmdfix::snapshot_row(cmdfix::titled(snaps[1], u8"製図基準層登録"), 3);
  EXPECT_NE(other.find("[95]  [    "), std::string::npos) << other;
}

}  // namespace
