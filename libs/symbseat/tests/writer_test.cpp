// Writing a sheet through the library: symbols added, redefined and
// deleted, the index sorted on close, and the lookups over what was written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "seatfix/seatfix.h"
#include "symbseat/lsymseat.h"
#include "symbseat/sheet_reader.h"
#include "symbseat/symbseat.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

struct PName {
  explicit PName(const std::string& s) {
    b[0] = uint8_t(s.size());
    std::memcpy(b + 1, s.data(), s.size());
  }
  uint8_t b[256] = {};
};

std::string name_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

class SeatWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(3, "B:\\WORK\\");
    std::filesystem::create_directories(qor::host_path("B:\\WORK\\").path);
  }
  // Adds symbol `no` with one line from (no, 0) to (no, 1).
  void add(int16_t no, const std::string& name) {
    SYMBSEATADD(&cur, no, PName(name).b, no, 0);
    PRM_REC p{};
    p.prm_kind = 2;
    p.v[0] = float(no);
    p.v[3] = 1;
    SYMBSEATPUTPRM(&cur, &p);
    SYMBSEATADDEND(&cur);
  }
  bool found(int16_t no, double* x = nullptr, int16_t* count = nullptr) {
    uint8_t nm[17] = {};
    double a = 0, b = 0;
    int16_t c = 0, err = 1;
    SYMBSEATFOUND(&cur, no, nm, &a, &b, &c, &err);
    if (x) *x = a;
    if (count) *count = c;
    return err == 0;
  }
  std::string index_bytes(const char* name = "SYMBSEAT") {
    std::string host = qor::host_path(std::string("B:\\WORK\\") + name + ".IDX").path;
    return qortest::read_file(host);
  }

  qortest::TempWorkspace ws;
  SEAT_CURSOR cur{};
};

TEST_F(SeatWriter, AddedSymbolsAreFoundAndSortedOnClose) {
  SYMBSEAT(&cur, PName("*").b, 2);
  add(12, "TWELVE");
  add(3, "three");
  add(7, "SEVEN");
  int16_t max = 0;
  SYMBSEATMAXNO(&cur, &max);
  EXPECT_EQ(max, 12);
  SYMBSEATEND(&cur);
  std::string idx = index_bytes();
  ASSERT_EQ(idx.size(), 12u);
  EXPECT_EQ(qor::ld_i16(&idx[0]), 3);
  EXPECT_EQ(qor::ld_i16(&idx[4]), 7);
  EXPECT_EQ(qor::ld_i16(&idx[8]), 12);

  SYMBSEAT(&cur, PName("*").b, 0);
  double x = 0;
  int16_t count = 0;
  for (int16_t no : {3, 7, 12}) {
    EXPECT_TRUE(found(no, &x, &count)) << no;
    EXPECT_EQ(x, no);
    EXPECT_EQ(count, 1);
    PRM_REC p{};
    SYMBSEATGETPRM(&cur, &p);
    EXPECT_EQ(p.prm_kind, 2);
    EXPECT_EQ(p.v[0], float(no));
  }
  EXPECT_FALSE(found(5));
  EXPECT_FALSE(found(13));
  int16_t no = 0;
  SYMBSEATFOUNDNAME(&cur, PName("THREE").b, &no);
  EXPECT_EQ(no, 3);
  SYMBSEATFOUNDNAME(&cur, PName("THRE").b, &no);
  EXPECT_EQ(no, -1);
  SYMBSEATEND(&cur);
}

TEST_F(SeatWriter, TwoEntriesAreNotSortedThreeAre) {
  SYMBSEAT(&cur, PName("*").b, 2);
  add(9, "A");
  add(4, "B");
  SYMBSEATEND(&cur);
  std::string idx = index_bytes();
  EXPECT_EQ(qor::ld_i16(&idx[0]), 9);
  EXPECT_EQ(qor::ld_i16(&idx[4]), 4);
}

TEST_F(SeatWriter, RedefinitionPointsTheEntryAtTheNewRecords) {
  SYMBSEAT(&cur, PName("*").b, 2);
  add(9, "OLD");
  SYMBSEATADD(&cur, 9, PName("NEW").b, 5, 6);
  SYMBSEATADDEND(&cur);
  uint8_t nm[17] = {};
  double a = 0, b = 0;
  int16_t c = -1, err = 1;
  SYMBSEATFOUND(&cur, 9, nm, &a, &b, &c, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(name_of(nm), "NEW");
  EXPECT_EQ(c, 0);
  SYMBSEATEND(&cur);
  std::string idx = index_bytes();
  ASSERT_EQ(idx.size(), 4u);
  EXPECT_EQ(qor::ld_i16(&idx[2]), 2);  // header after the old symbol's two records
}

TEST_F(SeatWriter, LookupsFindEveryLiveSymbolAfterADelete) {
  SYMBSEAT(&cur, PName("*").b, 2);
  for (int16_t no : {3, 7, 12}) add(no, "S");
  SYMBSEATEND(&cur);
  SYMBSEAT(&cur, PName("*").b, 2);
  EXPECT_EQ(SYMBSEATDELETE(&cur, 7), 0);
  EXPECT_EQ(SYMBSEATDELETE(&cur, 8), 1);
  // Index 3, -7, 12 until the close sorts it.
  EXPECT_TRUE(found(3));
  EXPECT_TRUE(found(12));
  EXPECT_FALSE(found(7));
  SYMBSEATEND(&cur);
  std::string idx = index_bytes();
  EXPECT_EQ(qor::ld_i16(&idx[0]), -7);
  SYMBSEAT(&cur, PName("*").b, 0);
  EXPECT_TRUE(found(3));
  EXPECT_TRUE(found(12));
  EXPECT_FALSE(found(7));
  // The last entry deleted: the others are still in range.
  SYMBSEATEND(&cur);
  SYMBSEAT(&cur, PName("*").b, 2);
  EXPECT_EQ(SYMBSEATDELETE(&cur, 12), 0);
  EXPECT_TRUE(found(3));
  SYMBSEATEND(&cur);
}

TEST_F(SeatWriter, DeletedEntriesSortToTheFront) {
  SYMBSEAT(&cur, PName("*").b, 2);
  for (int16_t no : {2, 4, 5, 9}) add(no, "S");
  EXPECT_EQ(SYMBSEATDELETE(&cur, 4), 0);
  EXPECT_EQ(SYMBSEATDELETE(&cur, 2), 0);
  SYMBSEATEND(&cur);
  std::string idx = index_bytes();
  ASSERT_EQ(idx.size(), 16u);
  EXPECT_EQ(qor::ld_i16(&idx[0]), -4);
  EXPECT_EQ(qor::ld_i16(&idx[4]), -2);
  SYMBSEAT(&cur, PName("*").b, 0);
  EXPECT_TRUE(found(5));
  EXPECT_TRUE(found(9));
  EXPECT_FALSE(found(4));
  EXPECT_FALSE(found(2));
  int16_t no = 0;
  SYMBSEATFIRST(&cur, &no, nullptr, nullptr, nullptr);
  EXPECT_EQ(no, 5);
  EXPECT_EQ(cur.idx_pos, 2);
  SYMBSEATEND(&cur);
}

TEST_F(SeatWriter, AReadOnlySheetIsNotWritten) {
  SYMBSEAT(&cur, PName("*").b, 2);
  add(3, "S");
  SYMBSEATEND(&cur);
  SYMBSEAT(&cur, PName("*").b, 0);
  add(4, "T");
  EXPECT_FALSE(found(4));
  SYMBSEATEND(&cur);
  EXPECT_EQ(index_bytes().size(), 4u);
}

TEST_F(SeatWriter, TheLineSymbolTwinWritesItsOwnSheet) {
  SEAT_CURSOR lc{};
  LSYMSEAT(&lc, PName("").b, 2);
  EXPECT_EQ(LSYMSEATADD(&lc, 2, PName("DASH").b, 3, 0.5), -1);
  LSYMSEATADDEND(&lc);
  int16_t max = 0;
  LSYMSEATMAXNO(&lc, &max);
  EXPECT_EQ(max, 2);
  LSYMSEATEND(&lc);
  EXPECT_EQ(index_bytes("LSYMSEAT").size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path("B:\\WORK\\SYMBSEAT.IDX").path));
}

// The reading core over memory: a deleted entry in the middle of a sorted
// index keeps the search on course.
TEST(SeatSearch, DeletedEntriesKeepTheirPlace) {
  seatfix::Sheet s;
  s.add({3, "A", 0, 0, {}}).add({12, "C", 0, 0, {}}).raw_entry(-7, 0);
  // Move -7 between 3 and 12.
  std::swap(s.entries[1], s.entries[2]);
  std::string idx = s.idx();
  symbseat::MemorySource src(reinterpret_cast<const uint8_t*>(idx.data()), idx.size(),
                             reinterpret_cast<const uint8_t*>(s.dat.data()), s.dat.size());
  symbseat::Sheet sheet;
  SEAT_CURSOR c{};
  sheet.open(&c, &src, "SYMBSEAT");
  symbseat::SymbolHead h{};
  EXPECT_TRUE(sheet.found(&c, 3, &h));
  EXPECT_TRUE(sheet.found(&c, 12, &h));
  EXPECT_FALSE(sheet.found(&c, 7, &h));
}

}  // namespace
