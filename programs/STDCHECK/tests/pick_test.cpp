// The element field of the edit window and its number inputs: Enter
// before a pick, the area of "範囲指定", the next candidate taking the
// previous change back, the cursor patterns; colours and line kinds typed
// out of range or not in the drawing, and taken from picked elements.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "picksrv.h"
#include "stdwin.h"

namespace {

using cmdfix::Line;
using cmdfix::pen;
using cmdfix::u8;

class ElementField : public cmdfix::Command {};

TEST_F(ElementField, EnterBeforeAnyPickChangesNothing) {
  auto ids = build({{1, "S-BGD"}, {2, "X-ABC"}}, {{2, 0, 0, 10, 0}});
  run("key 0\nkey 8\n");
  EXPECT_EQ(logged("ERROR_DISP #1 100").size(), 1u);
  EXPECT_EQ(element(ids[0]).layno, 2);
}

TEST_F(ElementField, AreaThenBackToPicks) {
  auto ids = build({{1, "S-BGD"}, {2, "X-ABC"}},
                   {{2, 0, 0, 10, 0}, {2, 0, 5, 10, 5}, {2, 100, 100, 110, 100}, {2, 200, 0, 210, 0}});
  run(u8(u8"popup \"範囲指定\"\npick -1 -1\npick 20 20\n"  // the area at once
         u8"pick 105 100 0.5\n"                             // then a pick
         u8"key 8\n"));
  EXPECT_EQ(element(ids[0]).layno, 1);
  EXPECT_EQ(element(ids[1]).layno, 1);
  EXPECT_EQ(element(ids[2]).layno, 1);
  EXPECT_EQ(element(ids[3]).layno, 2);
  EXPECT_TRUE(logged("ERROR_DISP").empty());
}

TEST_F(ElementField, NextCandidateTakesThePreviousChangeBack) {
  auto ids = build({{1, "S-BGD"}, {2, "X-ABC"}}, {{2, 0, 0, 10, 0}, {2, 5, -5, 5, 5}});
  run(u8(u8"pick 5 0 0.5\npopup \"次 候 補\"\nkey 8\n"));
  const int16_t a = element(ids[0]).layno, b = element(ids[1]).layno;
  EXPECT_EQ(a + b, 3) << a << " " << b;  // one on layer 1, the other back on 2
}

TEST_F(ElementField, CursorPatterns) {
  struct { int32_t kind; const char* logged; } cases[] = {
      {1, "CHG_PCUR #- 1 2 4"}, {2, "CHG_PCUR #- 3 3 3"}, {3, "CHG_PCUR #- 5 5 5"}};
  for (auto& c : cases) {
    qor::con::reset();
    CCB ccb{};
    stdcheck::PTN_CUR_SET(&ccb, c.kind);
    EXPECT_EQ(logged(c.logged).size(), 1u) << c.kind;
  }
}

TEST_F(ElementField, NumberInputsTypedAndPicked) {
  build({{1, "S-BGD"}},
        {{1, 50, 50, 0, 0, pen(2, 4), 7},          // a string in colour 4, width 2
         {1, 0, 100, 10, 100, pen(1, 1), 2, 6}});  // a line of kind 6
  auto snaps = run("click 14 8\n"
                   "type 300\n"          // out of range: error 0
                   "type 9\n"            // no colour 9 in the drawing: error 0
                   "pick 50 50 0.5\n"    // the string's colour: 4
                   "click 15 7\n"
                   "pick 50 50 0.5\n"    // its width: 2
                   "click 16 7\n"
                   "pick 5 100 0.5\n"    // kind 6: the value stays
                   "snapshot\nkey 7\nkey 8\n");
  ASSERT_EQ(snaps.size(), 1u);
  EXPECT_EQ(logged("ERROR_DISP #1 0").size(), 2u);
  EXPECT_NE(cmdfix::snapshot_row(snaps[0], 14).find("[  4]"), std::string::npos);
  EXPECT_NE(cmdfix::snapshot_row(snaps[0], 15).find("[ 2]"), std::string::npos);
  EXPECT_NE(cmdfix::snapshot_row(snaps[0], 16).find("[0]"), std::string::npos);
  EXPECT_EQ(setting("BGD", "COLOR"), "4");
  EXPECT_EQ(setting("BGD", "WIDTH"), "2");
}

}  // namespace
