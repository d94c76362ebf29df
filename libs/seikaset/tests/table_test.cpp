// The result-table item files: numbers to groups of 256, counts, searches
// by key, and files that are not whole groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"

namespace {

// The key is repeated in the first four body bytes, so a payload in the raw file can be matched to
// its key. The mark in byte 15 shows that the body comes back up to its 16th byte.
QSK_ITEM item(int32_t key) {
  QSK_ITEM it{};
  it.qsk_key = key;
  std::memcpy(it.qsk_body, &key, 4);
  it.qsk_body[15] = 0xEE;
  return it;
}

int32_t put(int32_t k, int32_t key) {
  QSK_ITEM it = item(key);
  return PUT_QSK_DATA(k, &it);
}

std::string table_bytes() { return qortest::read_file(qor::host_path("SEIKAWRK.KH3").path); }

class Table : public ::testing::Test {
 protected:
  // Table 3 is the .KH3 file that table_bytes reads; with no control file in the workspace the
  // base name is SEIKAWRK.
  void SetUp() override { ASSERT_EQ(STT_QSK_DATA(3), 0); }
  void TearDown() override { END_QSK_DATA(); }
  qortest::TempWorkspace ws_;
  int32_t st_ = 99;
};

TEST_F(Table, ThreeHundredItemsInTwoGroups) {
  // A group is five records of 1024 bytes: 256 keys of 4 bytes fill the first, 256 payloads of 16
  // bytes the other four. A new file already has one empty group.
  EXPECT_EQ(table_bytes().size(), 5u * 1024);
  EXPECT_EQ(MAX_QSK_DATA(), 0);
  for (int32_t k = 1; k <= 300; ++k) ASSERT_EQ(put(k, 1000 + k), 0) << k;
  EXPECT_EQ(MAX_QSK_DATA(), 300);
  ASSERT_EQ(END_QSK_DATA(), 0);
  const std::string b = table_bytes();
  ASSERT_EQ(b.size(), 10u * 1024);
  // Item 257: slot 1 of the group at record 5; item 256: slot 256 of group 0.
  EXPECT_EQ(qor::ld_i32(b.data() + 5 * 1024), 1257);
  EXPECT_EQ(qor::ld_i32(b.data() + 255 * 4), 1256);
  EXPECT_EQ(qor::ld_i32(b.data() + 6 * 1024), 1257);  // its payload
  ASSERT_EQ(STT_QSK_DATA(3), 0);
  EXPECT_EQ(MAX_QSK_DATA(), 300);
  QSK_ITEM got{};
  GET_QSK_DATA(257, &got, &st_);
  EXPECT_EQ(st_, 0);
  EXPECT_EQ(got.qsk_key, 1257);
  EXPECT_EQ(got.qsk_body[15], 0xEE);
}

TEST_F(Table, Items256And512CloseTheirGroups) {
  for (int32_t k = 1; k <= 512; ++k) ASSERT_EQ(put(k, k), 0);
  QSK_ITEM got{};
  GET_QSK_DATA(512, &got, &st_);
  EXPECT_EQ(got.qsk_key, 512);
  GET_QSK_DATA(256, &got, &st_);
  EXPECT_EQ(got.qsk_key, 256);
  ASSERT_EQ(END_QSK_DATA(), 0);
  const std::string b = table_bytes();
  EXPECT_EQ(b.size(), 10u * 1024);
  // Item 512 is slot 256 of group 1, at byte 5120 + 1020; a full second group does not start a
  // third.
  EXPECT_EQ(qor::ld_i32(b.data() + 5 * 1024 + 255 * 4), 512);
}

// With 300 items the file has groups 0 and 1, so the next new group would hold items 513 to 768;
// item 1000 belongs to the one after it.
TEST_F(Table, SearchMovesToTheGroupAndAbsentKeysChangeNothing) {
  for (int32_t k = 1; k <= 300; ++k) ASSERT_EQ(put(k, 5000 + k), 0);
  QSK_ITEM got{};
  GET_QSK_DATA(1, &got, &st_);  // group 0 current
  int32_t k = 0;
  // Key 5290 is in slot 34 of group 1, outside the current group; the search for 5010 then has to
  // go back to group 0.
  SEK_QSK_DATA(5290, &k, &got, &st_);
  EXPECT_EQ(st_, 0);
  EXPECT_EQ(k, 290);
  EXPECT_EQ(got.qsk_key, 5290);
  SEK_QSK_DATA(5010, &k, &got, &st_);
  EXPECT_EQ(k, 10);
  const size_t before = table_bytes().size();
  SEK_QSK_DATA(777, &k, &got, &st_);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(st_, -1);
  EXPECT_EQ(table_bytes().size(), before);
  // A group further than the next new one is refused.
  EXPECT_EQ(put(1000, 1), -1);
  GET_QSK_DATA(0, &got, &st_);
  EXPECT_EQ(st_, -1);
  EXPECT_EQ(table_bytes().size(), before);
}

TEST_F(Table, ZeroKeyEndsTheCountOfItsGroup) {
  for (int32_t k = 1; k <= 5; ++k) put(k, k);
  put(3, 0);
  for (int32_t k = 257; k <= 258; ++k) put(k, k);
  // Group 0 now holds keys 1, 2, 0, 4, 5 and counts 2, as items 4 and 5 lie behind the zero; group
  // 1 adds its own 2.
  EXPECT_EQ(MAX_QSK_DATA(), 4);
}

TEST(TableDamage, FilesNotOfWholeGroupsAreNotOpened) {
  qortest::TempWorkspace ws;
  const auto path = qor::host_path("SEIKAWRK.KH1").path;
  // Less than one record, one record short of a group, and a group with two records over.
  for (size_t size : {size_t(100), size_t(1024 * 4), size_t(1024 * 7)}) {
    const std::string junk(size, '\x01');
    qortest::write_file(path, junk);
    EXPECT_EQ(STT_QSK_DATA(1), -1);
    EXPECT_EQ(MAX_QSK_DATA(), 0);
    END_QSK_DATA();
    EXPECT_EQ(qortest::read_file(path), junk);
  }
  // Deleting works on the file by table number, even though it could not be opened.
  DEL_QSK_DATA(1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
