/*
 * Tests the in-memory entry buffer and the keyed work table on disk. Both keep their state outside
 * the test objects, so the buffer tests pair BUFF_MEN_INIT with BUFF_MEN_FINI, and the WorkTable
 * fixture closes the table after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cadlist/entry_buffer.h"
#include "cadlist/work_table.h"
#include "qortest/tempdir.h"

namespace {

using namespace cadlist;

TEST(EntryBuffer, PagesSlotsAndEveryEntryKept) {
  struct Case {
    int32_t n, page, slot;
  };
  // Pages hold 500 entries and both numbers start at 1, so entry 501 is page 2, slot 1.
  for (const Case& c : {Case{1, 1, 1}, Case{500, 1, 500}, Case{501, 2, 1}, Case{100000, 200, 500}}) {
    int32_t page = 0, slot = 0;
    BUFF_MEN_COUNT(c.n, &page, &slot);
    EXPECT_EQ(std::tie(page, slot), std::tie(c.page, c.slot)) << c.n;
  }
  BUFF_MEN_INIT();
  // Entries past the usual 200 pages are kept, never dropped.
  const int32_t total = kMenMaxEntries + 501;
  for (int32_t i = 1; i <= total; ++i)
    ASSERT_TRUE(BUFF_MEN_ADD(i % 7, i, std::to_string(i), i * 0.5)) << i;
  EXPECT_EQ(BUFF_MEN_CNT(), total);
  // Reads on both sides of page boundaries, where a slip in the page and slot arithmetic would
  // show.
  for (int32_t n : {1, 500, 501, 100000, 100001, total}) {
    int32_t d = 0, f = 0;
    std::string t;
    double a = 0;
    ASSERT_TRUE(BUFF_MEN_GET(n, &d, &f, &t, &a));
    EXPECT_EQ(std::tie(d, f, t, a), std::make_tuple(n % 7, n, std::to_string(n), n * 0.5));
  }
  int32_t d = 0, f = 0;
  std::string t;
  double a = 0;
  // Valid entry numbers run from 1 to the count; 0 and the count plus one are refused.
  EXPECT_FALSE(BUFF_MEN_GET(0, &d, &f, &t, &a));
  EXPECT_FALSE(BUFF_MEN_GET(total + 1, &d, &f, &t, &a));
  BUFF_MEN_FINI();
  EXPECT_EQ(BUFF_MEN_CNT(), 0);
}

// The cut never splits a character: twenty digits keep sixteen, but the second text stops at
// fifteen bytes.
TEST(EntryBuffer, LandNumberCutToSixteenBytesByWholeCharacters) {
  BUFF_MEN_INIT();
  ASSERT_TRUE(BUFF_MEN_ADD(1, 1, "12345678901234567890", 0));
  ASSERT_TRUE(BUFF_MEN_ADD(1, 2, "123456789012345東", 0));  // 東 would end at byte 17
  int32_t d = 0, f = 0;
  std::string t;
  double a = 0;
  ASSERT_TRUE(BUFF_MEN_GET(1, &d, &f, &t, &a));
  EXPECT_EQ(t, "1234567890123456");
  ASSERT_TRUE(BUFF_MEN_GET(2, &d, &f, &t, &a));
  EXPECT_EQ(t, "123456789012345");
  BUFF_MEN_FINI();
}

TEST(WorkTableKey, FiveColumnsThenTheText) {
  std::string key;
  ASSERT_TRUE(MAKE_KEY(123, "45", &key));
  EXPECT_EQ(key, "  12345");
  ASSERT_TRUE(MAKE_KEY(99999, "1", &key));
  EXPECT_EQ(key, "999991");
  // 100000 and -10000 both need six columns, the minus sign included.
  EXPECT_FALSE(MAKE_KEY(100000, "1", &key));
  EXPECT_FALSE(MAKE_KEY(-10000, "1", &key));
}

class WorkTable : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves the test early, and before ws is destroyed, so the work file
  // is closed first. It does nothing if the table is not open.
  void TearDown() override { RDB_MEMO_FINI(); }
  qortest::TempWorkspace ws;
};

TEST_F(WorkTable, KeyOrderFirstEntryKeptAndRefusedCodes) {
  ASSERT_EQ(RDB_MEMO_INIT(), MemoStatus::Ok);
  EXPECT_EQ(RDB_MEMO_DEF(2000, "5", 1, 1.5), MemoStatus::Ok);
  EXPECT_EQ(RDB_MEMO_DEF(300, "12", 2, 2.25), MemoStatus::Ok);
  EXPECT_EQ(RDB_MEMO_DEF(300, "東1", 3, 3.0), MemoStatus::Ok);
  EXPECT_EQ(RDB_MEMO_DEF(300, "100", 4, 4.0), MemoStatus::Ok);
  // Same district and land number as parcel 2; the list read back below still has parcel 2 with
  // 2.25.
  EXPECT_EQ(RDB_MEMO_DEF(300, "12", 5, 9.0), MemoStatus::Kept);
  EXPECT_EQ(RDB_MEMO_DEF(123456, "1", 6, 1.0), MemoStatus::Refused);
  // The key is valid here, so the failure comes from storing the parcel number, and no record for
  // "7" appears in the result.
  EXPECT_EQ(RDB_MEMO_DEF(300, "7", 100000, 1.0), MemoStatus::TableFailed);  // parcel in 5 columns
  RDB_MEMO_REP_STT();
  std::vector<std::tuple<int32_t, std::string, int32_t, double>> got;
  int32_t d = 0, f = 0;
  std::string t;
  double a = 0;
  while (RDB_MEMO_REP(&d, &t, &f, &a)) got.emplace_back(d, t, f, a);
  // District code first (as five right-aligned columns), then the
  // land-number text as characters: "100" before "12".
  const std::vector<std::tuple<int32_t, std::string, int32_t, double>> want = {
      {300, "100", 4, 4.0}, {300, "12", 2, 2.25}, {300, "東1", 3, 3.0}, {2000, "5", 1, 1.5}};
  EXPECT_EQ(got, want);
  // Asking again after the end keeps returning false.
  EXPECT_FALSE(RDB_MEMO_REP(&d, &t, &f, &a));
}

TEST_F(WorkTable, EmptyTableGivesNothingAndDefWithoutInitFails) {
  // No table is open at this point because the fixture closes it after each test, so the add fails
  // before any table call.
  EXPECT_EQ(RDB_MEMO_DEF(1, "1", 1, 1.0), MemoStatus::TableFailed);
  ASSERT_EQ(RDB_MEMO_INIT(), MemoStatus::Ok);
  // On an empty table the positioning itself reports a nonzero status, so the first read already
  // returns false.
  RDB_MEMO_REP_STT();
  int32_t d = 0, f = 0;
  std::string t;
  double a = 0;
  EXPECT_FALSE(RDB_MEMO_REP(&d, &t, &f, &a));
}

}  // namespace
