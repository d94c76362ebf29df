// CUTTER's selection buffer, its candidate walk and its marks, on a small
// drawing opened in the test's own block.
#include <gtest/gtest.h>

#include <filesystem>

#include "command_session.h"
#include "drawfix/drawfix.h"
#include "pidbuf.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4cad_de/atrsel.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"

using namespace cutter;

namespace {

constexpr const char* kDrawing = "B:\\CUTSEL.DRW";

// Element numbers of the fixture drawing.
enum : int32_t {
  kHoriz = 1,  // (0,0)-(10,0)
  kVert = 2,   // (5,-5)-(5,5): crosses kHoriz at (5,0)
  kAlone = 3,  // (100,0)-(110,0)
};

class Selection : public ::testing::Test {
 protected:
  void SetUp() override {
    contest::fresh_drawing(kDrawing);
    {
      drawfix::Builder b(kDrawing);
      ASSERT_TRUE(b.ok());
      ASSERT_EQ(b.line(0, 0, 10, 0), kHoriz);
      ASSERT_EQ(b.line(5, -5, 5, 5), kVert);
      ASSERT_EQ(b.line(100, 0, 110, 0), kAlone);
      b.close();
    }
    ASSERT_EQ(DB_OPEN_LONG(cmcb_.dbcb, kDrawing), 0);
    ATRSEL_INIT();
    HEAP_MEMEORY_FLG();
    PRMID_BUFF_INIT();
    PICK_PRIMITIVE_INIT();
  }
  void TearDown() override {
    PRMID_BUFF_INIT();
    ATRSEL_FINISH();
    DB_CLOSE(cmcb_.dbcb);
    y4dbcal::call_log_off();
    qor::con::reset();
  }
  uint8_t* db() { return cmcb_.dbcb; }

  // One group of the given elements; answers whether all found room.
  bool group(std::initializer_list<int32_t> pids) {
    bool ok = false, room = true;
    PRMID_BUFF_START(db(), &ok);
    EXPECT_TRUE(ok);
    for (int32_t pid : pids) {
      bool r = true;
      PRMID_BUFF_PUT(db(), 0, pid, &r);
      room = room && r;
    }
    PRMID_BUFF_END(db());
    return room;
  }
  std::vector<int32_t> elements() {
    std::vector<int32_t> out;
    for (int i = 1; i <= PRMID_BUFF_CNT(); ++i) {
      uint8_t flag = 0;
      int32_t pid = 0;
      bool found = false;
      PRMID_BUFF_GET(i, &flag, &pid, &found);
      out.push_back(pid);
    }
    return out;
  }

  qortest::TempWorkspace ws_;
  CMCB cmcb_{};
};

TEST(SelectionPlace, IndexTable) {
  struct Case {
    int index, block, slot;
  } cases[] = {
      {1, 0, 1},          {1000, 0, 1000},    {1001, 1, 1},      {11000, 1, 10000}, {11001, 2, 1},
      {21000, 2, 10000},  {21001, 3, 1},      {31000, 3, 10000}, {31001, -1, 0},    {0, -1, 0},
  };
  for (const Case& c : cases) {
    const PidPlace p = PRIM_HEAP_MEM_ADDR(c.index);
    EXPECT_EQ(p.block, c.block) << c.index;
    if (c.block >= 0) {
      EXPECT_EQ(p.slot, c.slot) << c.index;
    }
  }
}

// The overflow blocks come with item 1001 and go with the next cut cycle;
// the 31001st element is refused (room false), the buffer never overrun.
TEST_F(Selection, ElementsBeyondTheBufferAreRefused) {
  bool ok = false, room = true;
  PRMID_BUFF_START(db(), &ok);
  ASSERT_TRUE(ok);
  for (int i = 1; i <= 1000; ++i) PRMID_BUFF_PUT(db(), 0, kHoriz, &room);
  EXPECT_FALSE(PRIM_HEAP_MEM_USED());
  PRMID_BUFF_PUT(db(), 0, kVert, &room);
  EXPECT_TRUE(PRIM_HEAP_MEM_USED());
  for (int i = 1002; i <= 11001; ++i) PRMID_BUFF_PUT(db(), 0, i == 11001 ? kAlone : kHoriz, &room);
  for (int i = 11002; i <= PID_MAX_NO; ++i) PRMID_BUFF_PUT(db(), 0, kHoriz, &room);
  EXPECT_TRUE(room);
  PRMID_BUFF_PUT(db(), 0, kVert, &room);
  EXPECT_FALSE(room);
  PRMID_BUFF_END(db());
  EXPECT_EQ(PRMID_BUFF_CNT(), PID_MAX_NO);
  EXPECT_EQ(PRMID_DATA_CNT(), PID_MAX_NO);
  for (auto [index, want] : {std::pair{1000, kHoriz}, {1001, kVert}, {11001, kAlone}, {31000, kHoriz}}) {
    uint8_t flag = 9;
    int32_t pid = 0;
    bool found = false;
    PRMID_BUFF_GET(index, &flag, &pid, &found);
    EXPECT_TRUE(found);
    EXPECT_EQ(pid, want) << index;
    EXPECT_EQ(flag, 0);
    PRMID_DATA_GET(index, &pid, &found);
    EXPECT_EQ(pid, want) << index;
  }
  uint8_t flag = 0;
  int32_t pid = 0;
  bool found = true;
  PRMID_BUFF_GET(PID_MAX_NO + 1, &flag, &pid, &found);
  EXPECT_FALSE(found);
  PRMID_BUFF_BACKSKIP(db());
  EXPECT_EQ(PRMID_BUFF_CNT(), 0);
  PRMID_BUFF_INIT();
  EXPECT_FALSE(PRIM_HEAP_MEM_USED());
}

TEST_F(Selection, GroupBeyondTheTableIsRefused) {
  for (int g = 1; g <= PID_GROUP_MAX; ++g) group({kHoriz});
  bool ok = true;
  PRMID_BUFF_START(db(), &ok);
  EXPECT_FALSE(ok);
  PRMID_BUFF_END(db());
  EXPECT_EQ(PRMID_INDEX_CNT(), PID_GROUP_MAX);
  EXPECT_EQ(PRMID_BUFF_CNT(), 1);  // the element once: the later groups found it selected
}

// An area over elements partly selected adds only the new ones; back skip
// takes exactly that group and its rectangle away.
TEST_F(Selection, BackSkipDropsTheLastGroupAndItsRectangle) {
  EXPECT_TRUE(group({kHoriz}));
  bool ok = false, room = true;
  PRMID_BUFF_START(db(), &ok);
  PRMID_DRAG_PUT(true, -10, -10, 20, 20);
  for (int32_t pid : {kHoriz, kVert, kAlone}) PRMID_BUFF_PUT(db(), 0, pid, &room);
  PRMID_BUFF_END(db());
  EXPECT_EQ(elements(), (std::vector<int32_t>{kHoriz, kVert, kAlone}));
  EXPECT_EQ(PRMID_DATA_CNT(), 3);
  EXPECT_TRUE(PRMID_BUFF_CHECK(kAlone));

  y4dbcal::call_log_on();
  PRMID_BUFF_BACKSKIP(db());
  EXPECT_EQ(y4dbcal::call_count("VO_ERASE_START"), 1);
  EXPECT_EQ(y4dbcal::call_count("VO_POLYM"), 5);
  EXPECT_EQ(y4dbcal::call_count("ID_DIRECT_DISP"), 2);
  EXPECT_EQ(elements(), std::vector<int32_t>{kHoriz});
  EXPECT_EQ(PRMID_INDEX_CNT(), 1);
  EXPECT_EQ(PRMID_DATA_CNT(), 1);
  EXPECT_FALSE(PRMID_BUFF_CHECK(kVert));
  // The first group has no rectangle: dropping it draws none.
  PRMID_BUFF_BACKSKIP(db());
  EXPECT_EQ(y4dbcal::call_count("VO_POLYM"), 5);
  EXPECT_EQ(PRMID_BUFF_CNT(), 0);
  PRMID_BUFF_BACKSKIP(db());  // nothing left: nothing happens
  EXPECT_EQ(PRMID_INDEX_CNT(), 0);
}

TEST_F(Selection, RefusedByTheAttributeSelection) {
  bool ok = false, room = true;
  PRMID_BUFF_START(db(), &ok);
  PRMID_BUFF_PUT(db(), 0, 999, &room);  // an element the drawing does not reach
  PRMID_BUFF_END(db());
  EXPECT_TRUE(room);
  EXPECT_TRUE(PRMID_BUFF_ATTFLG());
  EXPECT_EQ(PRMID_BUFF_CNT(), 0);
}

// A pick adds the first candidate not yet selected; when every candidate
// at the pick is selected it takes the first one out, which keeps its place
// as -1 and is left out of the highlights.
TEST_F(Selection, PickAddsThenRemoves) {
  int32_t first = 0, pid = 0;
  bool removed = true;
  PICK_PRIMITIVE_SET(&cmcb_, 5, 0, 0.5, &first, &pid, &removed);
  ASSERT_NE(pid, -1);
  EXPECT_FALSE(removed);
  const int32_t a = pid;
  group({a});
  PICK_PRIMITIVE_SET(&cmcb_, 5, 0, 0.5, &first, &pid, &removed);
  ASSERT_NE(pid, -1);
  EXPECT_NE(pid, a);
  EXPECT_FALSE(removed);
  const int32_t b = pid;
  group({b});
  PICK_PRIMITIVE_SET(&cmcb_, 5, 0, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, -1);
  EXPECT_TRUE(removed);
  EXPECT_EQ(elements(), (std::vector<int32_t>{-1, b}));
  EXPECT_FALSE(PRMID_BUFF_CHECK(a));

  y4dbcal::call_log_on();
  VO_PRM_DISPLAY(db(), true);
  EXPECT_EQ(y4dbcal::call_count("ID_DIRECT_DISP"), 1);

  // Nothing at the point: nothing found, nothing removed.
  PICK_PRIMITIVE_SET(&cmcb_, 50, 50, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, -1);
  EXPECT_FALSE(removed);
}

TEST_F(Selection, NextCandidateWalksRound) {
  int32_t first = 0, pid = 0;
  bool removed = false;
  PICK_PRIMITIVE_SET(&cmcb_, 5, 0, 0.5, &first, &pid, &removed);
  const int32_t a = pid;
  double x = 0, y = 0, r = 0;
  MOVE_PRIMITIVE_NEXT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_NE(pid, a);
  EXPECT_NE(pid, -1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(r, 0.5);
  MOVE_PRIMITIVE_NEXT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_EQ(pid, a);
  PICK_PRIMITIVE_INIT();
  MOVE_PRIMITIVE_NEXT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_EQ(pid, -1);
}

// The set-pick cursor (pattern 6): a pick on an element takes the set
// holding it; picked again, the walk goes on to the element itself. The
// parent of a candidate is the set holding it.
TEST_F(Selection, SetPickTakesTheSetHoldingTheElement) {
  uint8_t name[17];
  qor::pstr_set(name, "SET", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(db(), 1, name, 0, kAlone, kAlone, 0), 0);
  int32_t set = 0;
  SCH_SET(db(), &set);
  ASSERT_GT(set, kAlone);
  CON_OPEN(&cmcb_.ccb, 16, 2);
  CHG_PCUR(&cmcb_.ccb, 6, 6, 6);

  int32_t first = 0, pid = 0;
  bool removed = true;
  PICK_PRIMITIVE_SET(&cmcb_, 105, 0, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, set);
  EXPECT_FALSE(removed);
  group({pid});
  PICK_PRIMITIVE_SET(&cmcb_, 105, 0, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, kAlone);
  group({pid});
  EXPECT_EQ(elements(), (std::vector<int32_t>{set, kAlone}));
  // Both selected: the pick takes the set out again.
  PICK_PRIMITIVE_SET(&cmcb_, 105, 0, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, -1);
  EXPECT_TRUE(removed);
  EXPECT_FALSE(PRMID_BUFF_CHECK(set));

  // The current candidate is the element: its parent is the set; a
  // candidate no set holds stays.
  double x = 0, y = 0, r = 0;
  PICK_PRIMITIVE_SET(&cmcb_, 105, 0, 0.5, &first, &pid, &removed);
  ASSERT_EQ(pid, set);
  MOVE_PRIMITIVE_NEXT(&cmcb_, &pid, &x, &y, &r);
  ASSERT_EQ(pid, kAlone);
  MOVE_PRIMITIVE_PARENT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_EQ(pid, set);
  EXPECT_EQ(x, 105);
  MOVE_PRIMITIVE_PARENT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_EQ(pid, set);  // the pick's first candidate
  PICK_PRIMITIVE_INIT();
  MOVE_PRIMITIVE_PARENT(&cmcb_, &pid, &x, &y, &r);
  EXPECT_EQ(pid, -1);

  // Sets kept out by the attribute selection: the pick starts at the
  // element, walks the sets holding it and, none being acceptable, takes
  // nothing.
  qor::pstr_set(name, "SET2", 16);
  ASSERT_EQ(DB_PRMSET_MAKE(db(), 1, name, 0, kAlone, kAlone, 0), 0);
  PRMID_BUFF_INIT();
  ATRSEL_SET_TARGET_OUT(13);
  y4dbcal::call_log_on();
  PICK_PRIMITIVE_SET(&cmcb_, 105, 0, 0.5, &first, &pid, &removed);
  EXPECT_EQ(pid, -1);
  EXPECT_FALSE(removed);
  EXPECT_EQ(y4dbcal::call_count("PIC_SNEXT"), 2);
  CON_CLOSE(&cmcb_.ccb);
}

}  // namespace
