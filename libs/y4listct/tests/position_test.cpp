// The position table: adds with and without the key check, pages, flags,
// removal, the limits, a table started twice; the name batches; the
// dictionary popup on console scripts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "form_fixture.h"
#include "y4conlib/console.h"
#include "y4listct/position.h"

namespace {

using namespace listct_test;

std::unique_ptr<TBL_POS_TABLE> new_table() {
  auto t = std::make_unique<TBL_POS_TABLE>();
  std::memset(t.get(), 0x5A, sizeof(TBL_POS_TABLE));  // never a page: left alone
  TBL_POS_STT(t.get());
  return t;
}

TEST(PositionTable, AddsPagesAndFlags) {
  auto t = new_table();
  EXPECT_EQ(TBL_POS_ADD(t.get(), 5), 0);
  EXPECT_EQ(TBL_POS_ADD(t.get(), 5), 0);
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 1);
  TBL_POS_ADD2(t.get(), 9);
  TBL_POS_ADD2(t.get(), 5);
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 3);
  EXPECT_EQ(TBL_POS_SEK(t.get(), 5), 1);
  EXPECT_EQ(TBL_POS_SEK(t.get(), 4), 0);

  for (int32_t k = 100; TBL_POS_MAX_GET(t.get()) < 1001; ++k) TBL_POS_ADD(t.get(), k);
  EXPECT_EQ(t->pages[2], nullptr);
  ASSERT_NE(t->pages[1], nullptr);
  EXPECT_EQ(t->pages[1][0].key, TBL_POS_GET(t.get(), 1001));  // page 2, index 1

  TBL_POS_ACT_FLG_ON(t.get(), 2);
  TBL_POS_ACT_FLG_ON(t.get(), 2);
  TBL_POS_ACT_FLG_ON(t.get(), 3);
  EXPECT_EQ(TBL_POS_ACT_MAX_GET(t.get()), 2);
  TBL_POS_PUT(t.get(), 2, 9, 11, 12, 13);
  EXPECT_EQ(TBL_POS_ACT_FLG_GET(t.get(), 2), 1);  // the flag stays
  int32_t s1, s2, s3;
  TBL_POS_GET_CBN(t.get(), 2, &s1, &s2, &s3);
  EXPECT_EQ(std::vector<int32_t>({s1, s2, s3}), std::vector<int32_t>({11, 12, 13}));
  TBL_POS_DEL(t.get(), 2);
  EXPECT_EQ(TBL_POS_ACT_MAX_GET(t.get()), 1);
  EXPECT_EQ(TBL_POS_GET(t.get(), 2), 5);  // the next moved up
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 1000);
  TBL_POS_DEL(t.get(), 0);
  TBL_POS_DEL(t.get(), 1001);
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 1000);
  TBL_POS_ACT_FLG_OFF(t.get(), 2);
  EXPECT_EQ(TBL_POS_ACT_MAX_GET(t.get()), 0);
  TBL_POS_ACT_FLG_ON(t.get(), 4);
  TBL_POS_ACT_FLG_ALL_OFF(t.get());
  EXPECT_EQ(TBL_POS_ACT_FLG_GET(t.get(), 4), 0);
  EXPECT_EQ(TBL_POS_ACT_MAX_GET(t.get()), 0);
  // Positions outside the table are neither written nor read.
  TBL_POS_PUT(t.get(), 0, 1, 1, 1, 1);
  TBL_POS_PUT(t.get(), 1001, 1, 1, 1, 1);
  EXPECT_EQ(TBL_POS_GET(t.get(), 1001), 0);
  EXPECT_EQ(TBL_POS_GET(t.get(), -3), 0);
  // A removed key is no longer there for TBL_POS_ADD.
  const int32_t key = TBL_POS_GET(t.get(), 7);
  TBL_POS_DEL(t.get(), 7);
  TBL_POS_ADD(t.get(), key);
  EXPECT_EQ(TBL_POS_GET(t.get(), TBL_POS_MAX_GET(t.get())), key);
  TBL_POS_END(t.get());
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 0);
}

// The one-pass removal of the flagged positions leaves what removing each
// of them from the last to the first leaves: order, flags, sort values,
// the selected count and the key lookup. Flags other than 1 stay.
TEST(PositionTable, FlaggedPositionsRemovedInOnePass) {
  auto a = new_table(), b = new_table();
  for (TBL_POS_TABLE* t : {a.get(), b.get()}) {
    for (int32_t k = 0; k < 2500; ++k) TBL_POS_ADD2(t, k % 700);  // keys held by several positions
    for (int32_t p = 1; p <= 2500; ++p) {
      if (p % 3 == 0 || p == 1 || p == 2500) TBL_POS_ACT_FLG_ON(t, p);
      if (p % 7 == 0) TBL_POS_ACT_FLG_PUT(t, p, 2);
      TBL_POS_PUT(t, p, TBL_POS_GET(t, p), p, -p, p * 2);
    }
  }
  for (int32_t p = TBL_POS_MAX_GET(a.get()); p >= 1; --p)
    if (TBL_POS_ACT_FLG_GET(a.get(), p) == 1) TBL_POS_DEL(a.get(), p);
  y4listct::remove_flagged(b.get());
  ASSERT_EQ(TBL_POS_MAX_GET(b.get()), TBL_POS_MAX_GET(a.get()));
  EXPECT_EQ(TBL_POS_ACT_MAX_GET(b.get()), TBL_POS_ACT_MAX_GET(a.get()));
  for (int32_t p = 1; p <= TBL_POS_MAX_GET(a.get()); ++p) {
    int32_t a1, a2, a3, b1, b2, b3;
    TBL_POS_GET_CBN(a.get(), p, &a1, &a2, &a3);
    TBL_POS_GET_CBN(b.get(), p, &b1, &b2, &b3);
    ASSERT_EQ(TBL_POS_GET(b.get(), p), TBL_POS_GET(a.get(), p)) << p;
    ASSERT_EQ(TBL_POS_ACT_FLG_GET(b.get(), p), TBL_POS_ACT_FLG_GET(a.get(), p)) << p;
    ASSERT_EQ(std::vector<int32_t>({b1, b2, b3}), std::vector<int32_t>({a1, a2, a3})) << p;
  }
  // A key whose every position went is free for TBL_POS_ADD again, one
  // that still has a position is not.
  for (TBL_POS_TABLE* t : {a.get(), b.get()}) {
    const int32_t before = TBL_POS_MAX_GET(t);
    TBL_POS_ADD(t, TBL_POS_GET(t, 1));
    EXPECT_EQ(TBL_POS_MAX_GET(t), before);
  }
  TBL_POS_END(a.get());
  TBL_POS_END(b.get());
}

TEST(PositionTable, FullAndStartedAgain) {
  auto t = new_table();
  for (int32_t k = 0; k < kPosMax; ++k) ASSERT_EQ(TBL_POS_ADD2(t.get(), k), 0);
  EXPECT_EQ(TBL_POS_ADD2(t.get(), -1), LISTCT_FULL);
  EXPECT_EQ(TBL_POS_ADD(t.get(), -1), LISTCT_FULL);
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), kPosMax);
  EXPECT_EQ(TBL_POS_GET(t.get(), kPosMax), kPosMax - 1);
  // Started again: the pages go (the sanitizer build sees a leak
  // otherwise) and the table is empty.
  TBL_POS_STT(t.get());
  EXPECT_EQ(TBL_POS_MAX_GET(t.get()), 0);
  for (int p = 0; p < kPosPages; ++p) EXPECT_EQ(t->pages[p], nullptr);
  TBL_POS_ADD(t.get(), 4);
  EXPECT_EQ(TBL_POS_SEK(t.get(), 4), 1);
  TBL_POS_END(t.get());
}

TEST(PositionTable, NamesAskedFiftyAtATime) {
  auto t = new_table();
  for (int32_t k = 1; k <= 120; ++k) TBL_POS_ADD(t.get(), k * 10);
  std::vector<int32_t> batches;
  y4listct::name_make(t.get(), [&](int32_t n, const int32_t* keys, int32_t* s1, int32_t* s2,
                                   int32_t* s3) {
    batches.push_back(n);
    for (int32_t j = 0; j < n; ++j) {
      s1[j] = keys[j] + 1;
      s2[j] = keys[j] + 2;
      s3[j] = keys[j] + 3;
    }
  });
  EXPECT_EQ(batches, (std::vector<int32_t>{50, 50, 20}));
  int32_t s1, s2, s3;
  TBL_POS_GET_CBN(t.get(), 120, &s1, &s2, &s3);
  EXPECT_EQ(std::vector<int32_t>({s1, s2, s3}), std::vector<int32_t>({1201, 1202, 1203}));
  EXPECT_EQ(TBL_POS_GET(t.get(), 120), 1200);
  TBL_POS_END(t.get());
}

class PopSel : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::con::reset();
    form_ = new_form();
    add_item(form_.get(), {.kind = 'N', .title = "NO   "});
    add_item(form_.get(), {.kind = 'K', .width = 3, .title = "KIND        ", .dic_first = 2,
                           .dic_last = 4});
    DIC_ADD(form_.get(), 1, qor::PStr("outside").raw());
    DIC_ADD(form_.get(), 10, qor::PStr(cp(u8"宅地の区分")).raw());  // 10 bytes
    DIC_ADD(form_.get(), 20, qor::PStr(cp(u8"田")).raw());
    DIC_ADD(form_.get(), 30, qor::PStr(cp(u8"畑")).raw());
  }
  void TearDown() override { qor::con::reset(); }
  int buzzers() {
    int n = 0;
    for (const std::string& l : qor::con::call_log()) n += l.rfind("BUZZER", 0) == 0;
    return n;
  }
  std::unique_ptr<FORM_TABLE> form_;
};

TEST_F(PopSel, PickedTypedRefusedOrLeft) {
  qor::con::use_script("snapshot popup\nclick 1 5\ntype 1\ntype 30\nkey 7\n");
  int32_t code = 0;
  EXPECT_TRUE(POP_SEL(form_.get(), 2, &code));
  EXPECT_EQ(code, 20);
  const std::vector<std::string> shots = qor::con::snapshots();
  ASSERT_EQ(shots.size(), 1u);
  // 10 + 3 + 1 columns, 3 entries and the field.
  EXPECT_EQ(shots[0],
            u8s(u8"window #1 14x4 title \"一覧選択\"\n"
            u8"cursor 3,1 colour -1 attribute 0\n"
            u8"| 10:宅地の区分|\n"
            u8"| 20:田        |\n"
            u8"| 30:畑        |\n"
            u8"|[   ]         |\n"
            u8"colours\n"
            u8"|11115555555555|\n"
            u8"|11115555555555|\n"
            u8"|11115555555555|\n"
            u8"|12221111111111|\n"
            u8"hits 1 awake 0,0-0,14:-101 1,0-1,14:-102 2,0-2,14:-103\n"));
  // Code 1 is in the dictionary but not in the item's range: refused.
  EXPECT_TRUE(POP_SEL(form_.get(), 2, &code));
  EXPECT_EQ(code, 30);
  EXPECT_EQ(buzzers(), 1);
  code = 77;
  EXPECT_FALSE(POP_SEL(form_.get(), 2, &code));
  EXPECT_EQ(code, 77);
}

}  // namespace
