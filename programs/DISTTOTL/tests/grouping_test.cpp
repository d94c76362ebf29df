/*
 * Runs the path from entry buffer to work table: entries are added in collection order, filed by
 * FILE_ENTRIES and read back in key order. The tests cover repeated keys, a district code that the
 * key cannot hold, and an empty buffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "cadlist/entry_buffer.h"
#include "cadlist/work_table.h"
#include "grouping.h"
#include "qortest/tempdir.h"

namespace {

using Row = std::tuple<int32_t, std::string, int32_t, double>;

// Starts the buffer and the work table anew for each test, so no entries carry over.
class Grouping : public ::testing::Test {
 protected:
  void SetUp() override {
    cadlist::BUFF_MEN_INIT();
    ASSERT_EQ(cadlist::RDB_MEMO_INIT(), cadlist::MemoStatus::Ok);
  }
  void TearDown() override {
    cadlist::RDB_MEMO_FINI();
    cadlist::BUFF_MEN_FINI();
  }
  static std::vector<Row> rows() {
    std::vector<Row> got;
    cadlist::RDB_MEMO_REP_STT();
    int32_t d = 0, f = 0;
    std::string t;
    double a = 0;
    while (cadlist::RDB_MEMO_REP(&d, &t, &f, &a)) got.emplace_back(d, t, f, a);
    return got;
  }
  // As a member it is made before SetUp and removed after TearDown, so it outlasts the work table.
  qortest::TempWorkspace ws;
};

TEST_F(Grouping, FirstCollectedOfARepeatedKeyStaysAndOrderIsByKey) {
  // District 200 comes in two runs; its repeated keys keep the first entry
  // collected, for one-byte and two-byte land numbers alike.
  cadlist::BUFF_MEN_ADD(200, 1, "12", 1.0);
  cadlist::BUFF_MEN_ADD(200, 2, "東5", 2.0);
  cadlist::BUFF_MEN_ADD(200, 3, "東5", 3.0);
  cadlist::BUFF_MEN_ADD(100, 4, "3", 4.0);
  cadlist::BUFF_MEN_ADD(200, 5, "12", 5.0);
  cadlist::BUFF_MEN_ADD(200, 6, "東10", 6.0);
  cadlist::BUFF_MEN_ADD(200, 7, "5", 7.0);
  disttotl::FileResult r = disttotl::FILE_ENTRIES();
  EXPECT_EQ(r.filed, 5);
  // Parcels 3 and 5 repeat the keys of 2 and 1: seven entries added, five filed, two left out.
  EXPECT_EQ(r.kept, 2);
  EXPECT_TRUE(r.refused.empty());
  EXPECT_FALSE(r.table_failed);
  // Land numbers compare as text, not by value, so "12" comes before "5" and 東10 before 東5.
  const std::vector<Row> want = {{100, "3", 4, 4.0},
                                 {200, "12", 1, 1.0},
                                 {200, "5", 7, 7.0},
                                 {200, "東10", 6, 6.0},
                                 {200, "東5", 2, 2.0}};
  EXPECT_EQ(rows(), want);
}

TEST_F(Grouping, DistrictCodeBeyondTheKeyIsRefusedAndReported) {
  cadlist::BUFF_MEN_ADD(5, 1, "1", 1.0);
  cadlist::BUFF_MEN_ADD(123456, 2, "1", 2.0);
  cadlist::BUFF_MEN_ADD(123456, 3, "2", 3.0);
  disttotl::FileResult r = disttotl::FILE_ENTRIES();
  EXPECT_EQ(r.filed, 1);
  // Two parcels of the refused district give one code in the list, and district 5 is filed all the
  // same.
  EXPECT_EQ(r.refused, std::vector<int32_t>{123456});
  EXPECT_EQ(rows(), (std::vector<Row>{{5, "1", 1, 1.0}}));
}

TEST_F(Grouping, NoEntriesFileNothing) {
  disttotl::FileResult r = disttotl::FILE_ENTRIES();
  EXPECT_EQ(r.filed, 0);
  EXPECT_TRUE(rows().empty());
}

}  // namespace
