// The drawing table's numbers and re-orderings, and the check order of the
// marks.
#include <gtest/gtest.h>

#include <vector>

#include "cabinet_fixture.h"
#include "memo.h"

using namespace drwexprt;
using drwexprt_test::sheet_names;

namespace {

std::vector<int32_t> check_order() {
  std::vector<int32_t> out;
  int32_t index = 0;
  CHKMEM_READ_START();
  while (CHKMEM_READING(&index)) out.push_back(index);
  return out;
}

// A table of `n` entries with dates falling by index, so that the table
// keeps the order they were added in.
void plain_table(int32_t n) {
  MEM_INIT();
  for (int32_t i = 1; i <= n; ++i) {
    MemEntry e{};
    set_field(e.uname, "S" + std::to_string(i), 20);
    e.date_key = 100000 - i;
    MEM_ADD(e);
  }
}

class CheckOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    CHKMEM_INIT();
    plain_table(12);
  }
  void TearDown() override {
    MEM_FINI();
    CHKMEM_FINI();
  }
};

TEST_F(CheckOrder, ReadsMarksInTheOrderTheyWereSet) {
  struct Case {
    std::vector<int32_t> on, off, want;
  };
  const Case cases[] = {
      {{5, 2, 9}, {2}, {5, 9}},
      {{5, 2, 9}, {}, {5, 2, 9}},
      {{3, 3, 1}, {}, {3, 1}},       // a second mark of one entry keeps its place
      {{4, 7}, {4, 7}, {}},
      {{4}, {8}, {4}},               // unmarking an unmarked entry changes nothing
  };
  for (const Case& c : cases) {
    CHKMEM_CLEAR();
    for (int32_t i : c.on) CHECK_ON(i);
    for (int32_t i : c.off) CHECK_OFF(i);
    EXPECT_EQ(check_order(), c.want);
  }
}

TEST_F(CheckOrder, UnmarkingTheLastMarkEmptiesTheList) {
  CHECK_ON(3);
  CHECK_ON(6);
  CHECK_OFF(3);
  EXPECT_EQ(CHKMEM_USED(), 2);
  CHECK_OFF(6);
  EXPECT_EQ(CHKMEM_USED(), 0);
  EXPECT_EQ(CHKMEM_REMOVED(), 0);
  CHECK_ON(8);
  int32_t position = 0;
  ASSERT_TRUE(CHKMEM_SERCH(8, &position));
  EXPECT_EQ(position, 1);
}

TEST_F(CheckOrder, AFullListNeverOverwritesTheFirstSlot) {
  // Entry 1 stays marked while entry 2 is marked and unmarked until the
  // slots of all 256 pages are used up and more.
  CHECK_ON(1);
  for (int32_t k = 0; k < kChkSlots + 10; ++k) {
    CHECK_ON(2);
    CHECK_OFF(2);
  }
  CHECK_ON(2);
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 2}));
  CHECK_OFF(1);
  EXPECT_EQ(check_order(), (std::vector<int32_t>{2}));
}

TEST(CheckOrderPosition, PagesOf256AndNothingBeyondPage256) {
  struct Case {
    int32_t position, page, slot;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{256, 1, 256}, Case{257, 2, 1}, Case{65536, 256, 256},
                        Case{65537, 1, 1}}) {
    int32_t page = 0, slot = 0;
    CHKMEM_POS(c.position, &page, &slot);
    EXPECT_EQ(page, c.page) << c.position;
    EXPECT_EQ(slot, c.slot) << c.position;
  }
}

TEST_F(CheckOrder, NextFreeNumberAndTakenNumbers) {
  DEF_DST_FNAME(1, "A");
  DEF_DST_RNO(1, 1);
  DEF_DST_FNAME(2, "A");
  DEF_DST_RNO(2, 2);
  DEF_DST_FNAME(3, "A");
  DEF_DST_RNO(3, 4);
  DEF_DST_FNAME(4, "B");
  DEF_DST_RNO(4, 3);
  EXPECT_EQ(GET_NXT_RNO("A"), 3);
  EXPECT_EQ(GET_NXT_RNO("B"), 1);
  EXPECT_EQ(GET_NXT_RNO("C"), 1);
  EXPECT_TRUE(DEF_RNO_CHECK(5, "A", 4));
  EXPECT_FALSE(DEF_RNO_CHECK(3, "A", 4));  // the entry itself does not count
  EXPECT_FALSE(DEF_RNO_CHECK(5, "A", 3));
  EXPECT_TRUE(DEF_FNAME_CHECK(5, "B"));
  EXPECT_FALSE(DEF_FNAME_CHECK(4, "B"));
}

TEST(NextNumber, AllNinetyNineTakenGivesZero) {
  CHKMEM_INIT();
  plain_table(kMaxEntries);
  for (int32_t i = 1; i <= 99; ++i) {
    DEF_DST_FNAME(i, "KOUZU");
    DEF_DST_RNO(i, i);
  }
  EXPECT_EQ(GET_NXT_RNO("KOUZU"), 0);
  DEF_DST_RNO(50, 0);
  EXPECT_EQ(GET_NXT_RNO("KOUZU"), 50);
  MEM_FINI();
  CHKMEM_FINI();
}

TEST_F(CheckOrder, FailedRunListsTheRestFirst) {
  // Five marked in the order 9, 2, 5, 11, 7; the first two were written and
  // lose their marks; the rest come first, the others after them by date.
  for (int32_t i : {9, 2, 5, 11, 7}) CHECK_ON(i);
  CHECK_OFF(9);
  CHECK_OFF(2);
  MEM_TBL_SORT();
  EXPECT_EQ(sheet_names(), (std::vector<std::string>{"S5", "S7", "S11", "S1", "S2", "S3", "S4",
                                                     "S6", "S8", "S9", "S10", "S12"}));
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 2, 3}));
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(CHECKKING(i), i <= 3) << i;
}

TEST_F(CheckOrder, OverwriteFlagsFirstThenCleared) {
  CHECK_ON(4);
  CHECK_ON(6);
  DEF_UWAGAKI(6, true);
  MEM_TBL_UWAGAKI_SORT();
  EXPECT_EQ(sheet_names().front(), "S6");
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(MEM_ENTRY(i)->uwagaki, 0);
  // Marks rebuilt in table order: S6 (now 1), then S4 (now 5).
  EXPECT_EQ(check_order(), (std::vector<int32_t>{1, 5}));
}

}  // namespace
