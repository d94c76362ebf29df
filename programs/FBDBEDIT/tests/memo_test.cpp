// The number memo and the previous-line memo.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "num_memo.h"

namespace fbdbedit {
namespace {

TEST(NumberMemo, EntriesLieInBlocksOf5000AndBlocksAreAllocatedOnFirstWrite) {
  EMEM_INIT();
  struct Case {
    int32_t n, block, place;
  } cases[] = {{1, 1, 1}, {5000, 1, 5000}, {5001, 2, 1}, {10000, 2, 5000}, {25000, 5, 5000}};
  for (const auto& c : cases) {
    int32_t b = 0, p = 0;
    EMEM_POSCAL(c.n, &b, &p);
    EXPECT_EQ(b, c.block) << c.n;
    EXPECT_EQ(p, c.place) << c.n;
  }
  for (int32_t n = 1; n <= 5000; ++n) ASSERT_TRUE(EMEM_DEF(n, n, n + 1, n + 2));
  EXPECT_TRUE(EMEM_BLOCK_USED(1));
  EXPECT_FALSE(EMEM_BLOCK_USED(2));
  ASSERT_TRUE(EMEM_DEF(5001, 7, 8, 9));
  EXPECT_TRUE(EMEM_BLOCK_USED(2));

  int32_t bs = 0, in = 0, tg = 0;
  ASSERT_TRUE(EMEM_REP(5000, &bs, &in, &tg));
  EXPECT_EQ(bs, 5000);
  EXPECT_EQ(in, 5001);
  EXPECT_EQ(tg, 5002);
  ASSERT_TRUE(EMEM_REP(5001, &bs, &in, &tg));
  EXPECT_EQ(bs, 7);
  EXPECT_EQ(tg, 9);
  EMEM_FINI();
  EXPECT_FALSE(EMEM_BLOCK_USED(1));
  EXPECT_FALSE(EMEM_REP(1, &bs, &in, &tg));
}

TEST(NumberMemo, EntriesBeyondTheLimitOrOutOfOrderAreRefused) {
  EMEM_INIT();
  // An entry in a block never started is refused.
  EXPECT_FALSE(EMEM_DEF(5002, 1, 2, 3));
  EXPECT_FALSE(EMEM_BLOCK_USED(2));
  // Beyond the 25000 entries (and below 1) nothing is written.
  EXPECT_FALSE(EMEM_DEF(25001, 1, 2, 3));
  EXPECT_FALSE(EMEM_DEF(0, 1, 2, 3));
  EXPECT_FALSE(EMEM_DEF(-5, 1, 2, 3));
  int32_t bs = 1, in = 1, tg = 1;
  EXPECT_FALSE(EMEM_REP(25001, &bs, &in, &tg));
  EXPECT_EQ(bs, 0);
  // The last entry of the last block is accepted once its block exists.
  EXPECT_TRUE(EMEM_DEF(20001, 4, 5, 6));
  EXPECT_TRUE(EMEM_DEF(25000, 4, 5, 6));
  EMEM_FINI();
}

TEST(PreviousLineMemo, StartsAsHashAndKeepsAtMost40Characters) {
  char b[41], i[41], t[41];
  BFOR_MEMO_INT();
  BFOR_MEMO_GET(b, i, t);
  EXPECT_STREQ(b, "#");
  EXPECT_STREQ(i, "#");
  EXPECT_STREQ(t, "#");
  const std::string longname(60, 'x');
  BFOR_MEMO_PUT("    1#A", longname.c_str(), "    3#C");
  BFOR_MEMO_GET(b, i, t);
  EXPECT_STREQ(b, "    1#A");
  EXPECT_EQ(std::strlen(i), 40u);
  EXPECT_STREQ(t, "    3#C");
}

}  // namespace
}  // namespace fbdbedit
