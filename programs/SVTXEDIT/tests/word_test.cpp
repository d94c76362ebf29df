// A word text written back on its leader: a text of a class-3 set without
// a link record gets its leader as the set's third member; the marker
// leader deletes the old leader; two moves and two step undos give the
// drawing back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "set_element.h"
#include "svtxedit.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D02";

using svtx_test::set_bytes;

// Fixture for a drawing of four elements: the text, a plain line, an old leader and the set that
// holds the first two. Each test ends its own session with CLEAR_SET_HEAD and then DB_CLOSE, and a
// test that checks the file reads it only after that.
class Word : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    text_ = b.text(10, 10, "12345", 2.0);                                      // 1
    const int32_t other = b.line(0, 0, 5, 0);                                  // 2
    old_leader_ = drawfix::add_arrow_polyline(b, {{0, 0}, {5, 5}}, 1);         // 3
    // The third member starts as -1, an empty slot, so a leader id found there later was put there
    // by the call under test.
    auto s = set_bytes("属性作図画地籍図", {text_, other, -1});
    set_ = b.raw(s.data(), s.size());                                          // 4
    b.close();
    // Taken between closing the builder and opening the database, so it holds the drawing before
    // any edit; the undo test compares against it.
    start_ = drawfix::read_elements(kDrawing);
    ASSERT_EQ(DB_OPEN(DBCB, kDrawing), 0);
    INIT_SET_HEAD();
  }
  PICK_LIST picks() {
    PICK_LIST p{};
    p.count = 1;
    qor::pstr_set(p.entry[0].text, "12345", 28);
    p.entry[0].id = text_;
    p.entry[0].kind = 7;
    return p;
  }
  // A two-point leader from the text's own place (10, 10) to (x2, 20): 30 makes it point right,
  // -30 left.
  static DRAG_POINTS points_to(double x2) {
    DRAG_POINTS p{};
    p.count = 2;
    p.xy[0][0] = 10;
    p.xy[0][1] = 10;
    p.xy[1][0] = x2;
    p.xy[1][1] = 20;
    return p;
  }
  qortest::TempWorkspace ws_;
  int32_t text_ = 0, old_leader_ = 0, set_ = 0;
  drawfix::Elements start_;
};

TEST_F(Word, AClassThreeSetTextGetsItsLeaderAsTheThirdMember) {
  int32_t cls = 0;
  CHK_SET_NAME(&cls, qor::PStr("属性作図画地籍図").raw());
  EXPECT_EQ(cls, 3);
  const PICK_LIST p = picks();
  // The -1 after -9999 is the old leader's id, here none; the marker test passes old_leader_ in
  // the same place.
  const int32_t leader = PUT_DRAGOUT_DATA(1, 1, set_, 37, -9999, -1, false, false, true, points_to(30), &p);
  CLEAR_SET_HEAD();
  DB_CLOSE(DBCB);
  ASSERT_GT(leader, set_);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  ASSERT_TRUE(e.count(leader));
  EXPECT_EQ(qor::ld_i16(e.at(leader).data()), 10);
  // Member ids follow a 60-byte head at 4 bytes each, so the third one is at 60 + 2 * 4 = 68.
  EXPECT_EQ(qor::ld_i32(e.at(set_).data() + 60 + 8), leader);
  EXPECT_EQ(qor::ld_i32(e.at(set_).data() + 60), text_);
  // The text stays the same element, moved to the leader's end.
  ASSERT_TRUE(e.count(text_));
  EXPECT_NE(e.at(text_), start_.at(text_));
}

TEST_F(Word, TheMarkerLeaderDeletesTheOldLeader) {
  const PICK_LIST p = picks();
  EXPECT_EQ(PUT_DRAGOUT_DATA(1, 1, set_, 37, -9999, old_leader_, true, false, true, points_to(30), &p), -1);
  CLEAR_SET_HEAD();
  DB_CLOSE(DBCB);
  const drawfix::Elements e = drawfix::read_elements(kDrawing);
  EXPECT_FALSE(e.count(old_leader_));
  EXPECT_EQ(qor::ld_i32(e.at(set_).data() + 60 + 8), -1);
}

TEST_F(Word, TwoMovesAndTwoStepUndos) {
  const PICK_LIST p = picks();
  PUT_DRAGOUT_DATA(1, 1, set_, 37, -9999, old_leader_, false, false, true, points_to(30), &p);
  // The second move goes left, so the undos have to take back two different placements.
  PUT_DRAGOUT_DATA(1, 1, set_, 37, -9999, old_leader_, false, false, true, points_to(-30), &p);
  UNDO_DRAGOUT_DATA();
  UNDO_DRAGOUT_DATA();
  CLEAR_SET_HEAD();
  DB_CLOSE(DBCB);
  // Compares the whole drawing, so a leader left behind or a set member still changed fails as
  // well as a misplaced text.
  EXPECT_EQ(drawfix::read_elements(kDrawing), start_);
}

TEST_F(Word, ElementsThereAndALeaderReadBack) {
  const PICK_LIST p = picks();
  DRAG_POINTS want = points_to(30);
  want.count = 3;
  want.xy[2][0] = 40;
  want.xy[2][1] = 20;
  const int32_t leader = PUT_DRAGOUT_DATA(1, 1, set_, 37, -9999, -1, false, false, true, want, &p);
  ASSERT_GT(leader, 0);
  DRAG_POINTS got{};
  // The id is passed negated and the same leader must still be found.
  GET_HIKIDASHI_REC(&got, -leader);
  ASSERT_EQ(got.count, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(got.xy[i][0], want.xy[i][0]) << i;
    EXPECT_DOUBLE_EQ(got.xy[i][1], want.xy[i][1]) << i;
  }
  // got still holds three points from the read before, so a count of 0 shows that it was reset.
  GET_HIKIDASHI_REC(&got, text_);  // not a leader
  EXPECT_EQ(got.count, 0);
  EXPECT_TRUE(EXIST_PID(text_));
  EXPECT_TRUE(EXIST_PID(-set_));
  // Not the negated id of element 1, though the text has that id: -1 means no element, while -set_
  // above is found.
  EXPECT_FALSE(EXIST_PID(-1));
  EXPECT_FALSE(EXIST_PID(9999));
  // The delete takes a pointer, so it gets a copy and old_leader_ keeps the id for the check after
  // it.
  int32_t gone = old_leader_;
  PRM_ID_DEL(DBCB, &gone);
  EXPECT_FALSE(EXIST_PID(old_leader_));
  CLEAR_SET_HEAD();
  DB_CLOSE(DBCB);
}

}  // namespace
