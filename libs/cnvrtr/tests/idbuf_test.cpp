// The primitive-id register and the paint colour table.
#include <gtest/gtest.h>

#include "core/idbuf.h"
#include "core/paintrgb.h"

namespace {

using namespace cnvrtr;

// The start value 12345 is one no test stores, so a lookup that left its output untouched would
// show as 12345 and could not pass for the -1 expected of an id without an entry.
int32_t rep(int32_t id) {
  int32_t d = 12345;
  IP_REP(id, &d);
  return d;
}

TEST(IdBuffer, BlocksAndLookups) {
  IB_OPN();
  // A block covers 1365 ids, so 1366 is the first id of the second block. One block is held after
  // this call although the first has no entries yet, which shows that blocks are made on demand
  // and not in sequence.
  IB_DEF(1366, 7);
  EXPECT_EQ(ib_blocks_held(), 1);
  EXPECT_EQ(rep(1365), -1);
  EXPECT_EQ(rep(1366), 7);
  EXPECT_EQ(rep(1367), -1);
  IB_DEF(1, 11);
  IB_DEF(1365, 12);
  EXPECT_EQ(ib_blocks_held(), 2);
  EXPECT_EQ(rep(1), 11);
  EXPECT_EQ(rep(1365), 12);
  // Ids below 1 are never stored.
  IB_DEF(0, 5);
  IB_DEF(-3, 5);
  EXPECT_EQ(rep(0), -1);
  EXPECT_EQ(rep(-3), -1);

  // Up to 2795520 (2048 times 1365) the block is (id - 1) / 1365 + 1 and the position (id - 1) %
  // 1365 + 1: 1366 gives block 2, position 1. The next id would fall in block 2049, but the block
  // number stays at 2048 while the position starts again at 1.
  struct Case {
    int32_t id, tbl, one;
  } where[] = {{1, 1, 1}, {1365, 1, 1365}, {1366, 2, 1}, {2795520, 2048, 1365}, {2795521, 2048, 1}};
  for (const Case& c : where) {
    int32_t t = 0, o = 0;
    IB_CLC(c.id, &t, &o);
    EXPECT_EQ(t, c.tbl) << c.id;
    EXPECT_EQ(o, c.one) << c.id;
  }
  IB_CLS();
}

TEST(IdBuffer, IdsBeyondTheBlocksKeepTheirOwnEntries) {
  IB_OPN();
  // 2,795,521 computes the same block and position as 2,794,156.
  IB_DEF(2794156, 1);
  IB_DEF(2795521, 2);
  IB_DEF(2147483647, 3);
  EXPECT_EQ(rep(2794156), 1);
  EXPECT_EQ(rep(2795521), 2);
  EXPECT_EQ(rep(2147483647), 3);
  EXPECT_EQ(rep(2795522), -1);
  IB_CLS();
}

TEST(IdBuffer, CloseForgetsEverySlot) {
  IB_OPN();
  IB_DEF(5, 50);
  // 3000000 lies beyond the ids the blocks cover and 5 within them, so the close has to clear both
  // kinds of entry.
  IB_DEF(3000000, 60);
  IB_CLS();
  EXPECT_EQ(ib_blocks_held(), 0);
  // A use after IB_CLS without IB_OPN sees an empty register.
  EXPECT_EQ(rep(5), -1);
  EXPECT_EQ(rep(3000000), -1);
  IB_DEF(5, 51);
  EXPECT_EQ(rep(5), 51);
  IB_CLS();
}

TEST(PaintColours, TableBothWaysAndPresets) {
  rgb c{204, 204, 204, 9};
  EXPECT_TRUE(PAINTRGB_TO_PRERGB(&c));
  EXPECT_EQ(c.R, 192);
  EXPECT_EQ(c.G, 192);
  EXPECT_EQ(c.B, 192);
  EXPECT_EQ(c.X, 9);  // X is neither compared nor changed
  // The grey is 192 by now and has no match in this direction, so the second call returns false
  // and leaves the colour alone.
  EXPECT_FALSE(PAINTRGB_TO_PRERGB(&c));
  EXPECT_EQ(c.R, 192);
  EXPECT_TRUE(PRERGB_TO_PAINTRGB(&c));
  EXPECT_EQ(c.R, 204);
  rgb other{1, 2, 3, 4};
  EXPECT_FALSE(PRERGB_TO_PAINTRGB(&other));
  EXPECT_EQ(other.R, 1);

  struct Case {
    int32_t clr;
    uint8_t r, g, b;
  } presets[] = {{1, 0, 0, 0},       {2, 255, 0, 0},     {8, 255, 255, 255}, {9, 192, 0, 128},
                 {10, 192, 128, 64}, {15, 192, 192, 192}, {16, 128, 128, 128}};
  for (const Case& p : presets) {
    rgb got{7, 7, 7, 7};
    GET_PRERGB(p.clr, &got);
    EXPECT_EQ(got.R, p.r) << p.clr;
    EXPECT_EQ(got.G, p.g) << p.clr;
    EXPECT_EQ(got.B, p.b) << p.clr;
    EXPECT_EQ(got.X, 0) << p.clr;
  }
  // 0 and 17 lie just outside the presets 1 to 16; the colour passed in must come back unchanged.
  rgb keep{7, 7, 7, 7};
  GET_PRERGB(17, &keep);
  GET_PRERGB(0, &keep);
  EXPECT_EQ(keep.R, 7);
}

}  // namespace
