// The result buffer: limits per kind, keys and duplicates, clearing by
// mask, the record and width sorts.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "buffsrv.h"

namespace {

// Source and destination both get `src`, so the record proposes no change. Tests can then follow
// it by layer and source number alone.
CHECK_RESULT number(int16_t kind, int16_t layer, int16_t src) {
  CHECK_RESULT r{};
  r.kind = kind;
  r.num = {layer, src, src};
  return r;
}

CHECK_RESULT layer(int16_t src) {
  CHECK_RESULT r{};
  r.kind = kResultLayer;
  r.lay.src_layer = r.lay.dst_layer = src;
  return r;
}

// The height goes in as source and destination alike; the duplicate and search tests depend on the
// source height.
CHECK_RESULT size(double h) {
  CHECK_RESULT r{};
  r.kind = kResultCharSize;
  r.siz = {h, h};
  return r;
}

// The buffer is state outside the fixture, reached through free functions, so it is set up before
// each test and released after it. No test may count on records left by another.
class BuffSrv : public ::testing::Test {
 protected:
  void SetUp() override { RESULT_BUFF_INIT(); }
  void TearDown() override { RESULT_BUFF_FINI(); }
};

// Offers two records more than the limit. The source layer equals the order of adding, so record n
// must hold layer n, which shows which records were kept.
TEST_F(BuffSrv, AKindHoldsNineHundredNinetyNineRecords) {
  for (int16_t i = 1; i <= 1001; ++i) {
    CHECK_RESULT r = layer(i);
    ADD_DATA(&r);
  }
  EXPECT_EQ(RESULT_BUFF_CNT(kResultLayer), 999);
  CHECK_RESULT r{};
  RESULT_BUFF_GET(kResultLayer, 999, &r);
  EXPECT_EQ(r.lay.src_layer, 999);  // the 999th is stored, the 1000th dropped
  EXPECT_FALSE(RESULT_BUFF_SEKBYSRCLAYERNO(1000, &r));
  RESULT_BUFF_GET(kResultLayer, 150, &r);  // a record of the second block
  EXPECT_EQ(r.lay.src_layer, 150);
}

// Numbered kinds are keyed by layer and source together, heights by value with a small tolerance:
// 2.504 falls together with 2.5, while 2.52 becomes a second record.
TEST_F(BuffSrv, DuplicateKeysAreDropped) {
  struct Case {
    const char* what;
    std::vector<CHECK_RESULT> added;
    int16_t kind;
    int16_t expected;
  } cases[] = {
      {"colour 3 on layer 5 twice", {number(2, 5, 3), number(2, 5, 3)}, 2, 1},
      {"the same colour on layer 6", {number(2, 5, 3), number(2, 6, 3)}, 2, 2},
      {"height 2.504 beside 2.5", {size(2.5), size(2.504)}, 6, 1},
      {"height 2.52 beside 2.5", {size(2.5), size(2.52)}, 6, 2},
      {"line kinds are keyed like colours", {number(4, 1, 2), number(4, 1, 2), number(4, 1, 3)}, 4, 2},
  };
  for (const Case& c : cases) {
    // -1 has every bit set, so each case starts from an empty buffer.
    RESULT_BUFF_CLEAR(-1);
    for (const CHECK_RESULT& r : c.added) ADD_DATA(&r);
    EXPECT_EQ(RESULT_BUFF_CNT(c.kind), c.expected) << c.what;
  }
  CHECK_RESULT r = size(2.5);
  ADD_DATA(&r);
  // A search uses a tolerance too: 2.509 finds the stored 2.5, but 2.49 does not.
  EXPECT_TRUE(RESULT_BUFF_SEKBYSRCCHARSIZE(2.509, &r));
  EXPECT_FALSE(RESULT_BUFF_SEKBYSRCCHARSIZE(2.49, &r));
}

// The mask has one bit per kind, bit n-1 for kind n, so 2 selects the colours. The font, circled
// and parts flags fall even with this narrow mask, while widths, paper and area stay.
TEST_F(BuffSrv, ClearingTheColourKindKeepsTheRest) {
  CHECK_RESULT lay = layer(7), colour = number(2, 7, 4);
  ADD_DATA(&lay);
  ADD_DATA(&colour);
  ADD_WIDTH(3, 0.25);
  PAPER_INFO paper{1, 24, 257, 364, 11, 594, 841};
  RESULT_BUFF_PAPERINFO_PUT(&paper);
  AREA_INFO area{1, 5.0, 6.0};
  RESULT_BUFF_AREAINFO_PUT(&area);
  stdcheck::buffer_flags() = {true, true, true, true, true};

  RESULT_BUFF_CLEAR(2);
  EXPECT_EQ(RESULT_BUFF_CNT(kResultColor), 0);
  EXPECT_EQ(RESULT_BUFF_CNT(kResultLayer), 1);
  EXPECT_EQ(stdcheck::used_width_count(), 1);
  EXPECT_TRUE(stdcheck::width_flagged(3));
  EXPECT_EQ(RESULT_BUFF_PAPERERROR(), 1);
  EXPECT_EQ(RESULT_BUFF_AREAERROR(), 1);
  PAPER_INFO p{};
  RESULT_BUFF_PAPERINFO(&p);
  EXPECT_EQ(p.new_kind, 11);
  const auto& f = stdcheck::buffer_flags();
  EXPECT_FALSE(f.added_font || f.circled || f.parts);

  // 0x10 is the width kind, 1 << (5 - 1). It empties the width list and also removes the mark on
  // each number, as number 3 shows.
  RESULT_BUFF_CLEAR(0x10 | 0x40 | 0x80);
  EXPECT_EQ(stdcheck::used_width_count(), 0);
  EXPECT_FALSE(stdcheck::width_flagged(3));
  EXPECT_EQ(RESULT_BUFF_PAPERERROR() + RESULT_BUFF_AREAERROR(), 0);
  RESULT_BUFF_PAPERINFO(&p);
  EXPECT_EQ(p.new_kind, 0);
}

// Records sort by layer first, then by source number. Widths sort by their value and not by
// number: numbers 4, 1, 3 come out as 1, 3, 4. Both lists are read from index 1.
TEST_F(BuffSrv, SortsRecordsByKeyAndWidthsByWidth) {
  for (auto [l, c] : {std::pair{7, 2}, {3, 9}, {3, 1}}) {
    CHECK_RESULT r = number(2, int16_t(l), int16_t(c));
    ADD_DATA(&r);
  }
  RESULT_BUFF_SORT();
  std::vector<std::pair<int, int>> got;
  for (int16_t i = 1; i <= RESULT_BUFF_CNT(2); ++i) {
    CHECK_RESULT r{};
    RESULT_BUFF_GET(2, i, &r);
    got.emplace_back(int(r.num.layer), int(r.num.src));
  }
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 1}, {3, 9}, {7, 2}}));

  ADD_WIDTH(4, 0.5);
  ADD_WIDTH(1, 0.13);
  ADD_WIDTH(3, 0.25);
  ADD_WIDTH(3, 0.25);  // each number once
  SORT_WIDTH();
  ASSERT_EQ(stdcheck::used_width_count(), 3);
  EXPECT_DOUBLE_EQ(stdcheck::used_width(1).width, 0.13);
  EXPECT_DOUBLE_EQ(stdcheck::used_width(2).width, 0.25);
  EXPECT_DOUBLE_EQ(stdcheck::used_width(3).width, 0.5);
}

// 101 and 997 are primes, so no layer and source pair repeats within 999 steps and none is lost as
// a duplicate.
TEST_F(BuffSrv, ALargeSortKeepsEveryRecordInOrder) {
  for (int i = 0; i < 999; ++i) {
    CHECK_RESULT r = number(3, int16_t((i * 37) % 101), int16_t((i * 53) % 997));
    ADD_DATA(&r);
  }
  int16_t n = RESULT_BUFF_CNT(3);
  RESULT_BUFF_SORT();
  ASSERT_EQ(RESULT_BUFF_CNT(3), n);
  CHECK_RESULT prev{}, cur{};
  RESULT_BUFF_GET(3, 1, &prev);
  for (int16_t i = 2; i <= n; ++i) {
    RESULT_BUFF_GET(3, i, &cur);
    // The comparison is strict, so two equal neighbours fail as well as two in the wrong order.
    EXPECT_TRUE(prev.num.layer < cur.num.layer || (prev.num.layer == cur.num.layer && prev.num.src < cur.num.src));
    prev = cur;
  }
}

TEST_F(BuffSrv, WidthNumbersOutsideTheSetAreNeitherCollectedNorMarked) {
  ADD_WIDTH(-1, 0.0);
  ADD_WIDTH(1000, 0.25);
  EXPECT_EQ(stdcheck::used_width_count(), 0);
  stdcheck::flag_width(-1);
  EXPECT_FALSE(stdcheck::width_flagged(-1));
  // The number is the key, not the width: all 120 additions share 0.25, yet the list fills up to
  // kUsedWidthMax. Number 110 is offered but stays unmarked.
  for (int16_t i = 0; i < 120; ++i) ADD_WIDTH(i, 0.25);
  EXPECT_EQ(stdcheck::used_width_count(), kUsedWidthMax);
  EXPECT_FALSE(stdcheck::width_flagged(110));
}

// Width matching has a tolerance, so 1.409 passes as 1.4, while 0.3 is no standard width. An error
// type outside the known kinds, such as 9, gives the empty mask 0.
TEST_F(BuffSrv, StandardTables) {
  EXPECT_TRUE(IS_CALS_LINEWIDTH(0.35));
  EXPECT_TRUE(IS_CALS_LINEWIDTH(1.409));
  EXPECT_FALSE(IS_CALS_LINEWIDTH(0.3));
  EXPECT_TRUE(IS_CALS_CHARSIZE(2.5));
  EXPECT_FALSE(IS_CALS_CHARSIZE(3.0));
  EXPECT_EQ(CHARSIZE_BUFF_CNT(), 8);
  double h = 0;
  CHARSIZE_BUFF_GET(8, &h);
  EXPECT_DOUBLE_EQ(h, 20.0);
  EXPECT_EQ(ERRTYP_TO_ERRKND(5), 0x10);
  EXPECT_EQ(ERRTYP_TO_ERRKND(9), 0);
}

}  // namespace
