// The filtered record list and the name-pattern matcher.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "angle_fixture.h"
#include "entity_fixture.h"
#include "qcore/text.h"
#include "rdb_memo.h"
#include "wildcard.h"

namespace {

namespace fb = fbdbedit;
using Line = std::tuple<int32_t, int32_t, int32_t>;  // instrument, backsight, target

// The matcher keeps one current pattern between calls, so it is cleared before each new one. The
// result of setting is not looked at: a refused pattern simply shows up as no match.
bool matches(const std::string& pattern, const std::string& name) {
  fb::WILD_CARD_CLEAR();
  fb::WILD_CARD_SET(qor::PStr(pattern).raw());
  return fb::WILD_CARD_CHK(qor::PStr(name).raw());
}

TEST(NamePatterns, AnchorBothEndsAndPlaceInnerLiteralsLeftmost) {
  const struct {
    const char* pattern;
    const char* name;
    bool want;
  } cases[] = {
      {"A*", "A", true},         {"A*", "ABD", true},      {"A*", "A B D", true},
      {"A*", "BA", false},       {"*A*", "A", true},       {"*A*", "XAY", true},
      {"?A", "XA", true},        {"?A", "XXA", false},     {"A?D", "ABD", true},
      {"A?D", "ABDE", false},    {"*A??B*", "xAyzAabB", false},  // no later "A" is tried
      {"*A??B*", "xAyzBq", true}, {"A??B", "AxyB", true},  {"*?*", "", false},
      {"*?*", "x", true},        {"??*", "x", false},      {"??*", "xyz", true},
      {"??", "漢", true},        {"?", "漢", false},       {"   ", "", true},
      {"   ", "  ", true},       {"   ", "A", false},       {"*", "", true},
      {"A * B", "AxxB", true},   {"*B", "ABAB", true},      {"A*B*C", "AxBxC", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(matches(c.pattern, c.name), c.want) << c.pattern << " / " << c.name;
}

TEST(NamePatterns, MoreThanTwentyPiecesAreRefusedAndMatchNothing) {
  std::string twenty, twenty_one;
  // Each round adds two pieces, the literal A and the wildcard, so ten rounds reach the limit
  // exactly and the extra B makes 21.
  for (int i = 0; i < 10; ++i) twenty += "A?";  // 20 pieces
  twenty_one = twenty + "B";
  fb::WILD_CARD_CLEAR();
  EXPECT_TRUE(fb::WILD_CARD_SET(qor::PStr(twenty).raw()));
  EXPECT_TRUE(matches(twenty, "AxAxAxAxAxAxAxAxAxAx"));
  fb::WILD_CARD_CLEAR();
  EXPECT_FALSE(fb::WILD_CARD_SET(qor::PStr(twenty_one).raw()));
  // This name would fit the refused pattern, and still neither it nor the empty name below
  // matches.
  EXPECT_FALSE(fb::WILD_CARD_CHK(qor::PStr("AxAxAxAxAxAxAxAxAxAxB").raw()));
  EXPECT_FALSE(fb::WILD_CARD_CHK(qor::PStr("").raw()));
  // A long run of wildcards is one piece, however long.
  EXPECT_TRUE(matches(std::string(60, '*') + "A" + std::string(10, '?'), "xxA0123456789"));
}

TEST(RecordListBlocks, EntriesLieInBlocksOf5000AllocatedAsTheListGrows) {
  // Blocks and slots both count from 1. For 5001, (5001 - 1) / 5000 + 1 = 2 and (5001 - 1) % 5000
  // + 1 = 1.
  const struct {
    int32_t index, block, slot;
  } cases[] = {{1, 1, 1}, {5000, 1, 5000}, {5001, 2, 1}, {75000, 15, 5000}};
  for (const auto& c : cases) {
    int32_t b = 0, s = 0;
    fb::EMEM2POSCAL(c.index, &b, &s);
    EXPECT_EQ(std::make_pair(b, s), std::make_pair(c.block, c.slot)) << c.index;
  }
  fb::EMEM2INIT();
  for (int32_t i = 1; i <= 5000; ++i) ASSERT_TRUE(fb::EMEM2DEF(i, i, 0, i));
  // Filling block 1 to its last slot does not yet allocate the next one.
  EXPECT_FALSE(fb::EMEM2_BLOCK_USED(2));
  EXPECT_FALSE(fb::EMEM2DEF(5002, 1, 1, 1));  // block 2 is started by its first slot
  EXPECT_TRUE(fb::EMEM2DEF(5001, 7, 8, 9));
  EXPECT_TRUE(fb::EMEM2_BLOCK_USED(2));
  // 15 blocks of 5000 give 75000 entries, so this is the first index past the end.
  EXPECT_FALSE(fb::EMEM2DEF(75001, 1, 1, 1));
  EXPECT_FALSE(fb::EMEM2DEF(0, 1, 1, 1));
  int32_t i = 0, b = 0, t = 0;
  EXPECT_TRUE(fb::EMEM2REP(5001, &i, &b, &t));
  EXPECT_EQ(std::make_tuple(i, b, t), std::make_tuple(7, 8, 9));
  // 10001 would be the first slot of block 3, which was never started.
  EXPECT_FALSE(fb::EMEM2REP(10001, &i, &b, &t));
  EXPECT_EQ(fb::EMEM2SEK(5001, 7, 8, 9), 5001);
  // The search covers only the given number of entries and reports a miss as that number plus one.
  // Here a miss gives 5001, the same figure as the hit above, so a result means something only
  // when compared with the count passed in.
  EXPECT_EQ(fb::EMEM2SEK(5000, 7, 8, 9), 5001);  // not among the first 5000
  fb::EMEM2FINI();
  EXPECT_FALSE(fb::EMEM2_BLOCK_USED(1));
}

TEST(RecordListBlocks, AFullListTakesNoMoreEntries) {
  fb::EMEM2INIT();
  int32_t count = 0;
  // Entries go in by rising index, because a block is started only by its first slot.
  for (int32_t k = 1; k <= fb::EMEM2_MAX; ++k) ASSERT_TRUE(fb::EMEM2DEF(k, 1, 2, k));
  count = fb::EMEM2_MAX;
  EXPECT_TRUE(fb::EMEM2_BLOCK_USED(15));
  // No stored entry equals 9, 9, 9, so it is the full list that turns it away and not the check
  // for duplicates.
  fb::EMEM2ADD(9, 9, 9, &count);
  EXPECT_EQ(count, fb::EMEM2_MAX);
  int32_t i = 0, b = 0, t = 0;
  fb::EMEM2REP(75000, &i, &b, &t);
  EXPECT_EQ(t, 75000);
  fb::EMEM2FINI();
}

TEST(RecordListBlocks, SortByTargetAcrossBlocks) {
  fb::EMEM2INIT();
  // 12007 entries fill two blocks and 2007 slots of a third, so the sort has to move entries
  // between blocks.
  const int32_t n = 12007;
  // The instrument holds the original index, from which the target can be worked out again after
  // the sort. Only 1000 different targets occur, so many are equal; the order among equals is not
  // checked.
  for (int32_t k = 1; k <= n; ++k) fb::EMEM2DEF(k, k, 0, (k * 7919) % 1000);
  fb::EMEM_NO_SORT(n);
  int32_t prev = -1;
  for (int32_t k = 1; k <= n; ++k) {
    int32_t i = 0, b = 0, t = 0;
    fb::EMEM2REP(k, &i, &b, &t);
    ASSERT_LE(prev, t) << k;
    EXPECT_EQ((i * 7919) % 1000, t);  // entries move whole
    prev = t;
  }
  fb::EMEM2FINI();
}

// A field book of lines, stored in this order, with named points.
class RecordList : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    enttest::EntityStoreTest::SetUp();
    ASSERT_TRUE(table.make("B:\\JOB"));
    for (const Line& l : stored) ASSERT_TRUE(table.add(std::get<0>(l), std::get<1>(l), std::get<2>(l)));
    // Names are filed as the number in six cells, a # and the name part. Only points 3, 4 and 7
    // get one, which the pattern tests rely on.
    file(101, 1, 0, "     3#AB");
    file(101, 1, 0, "     4#XAB");
    file(101, 1, 0, "     7#ABC");
    fb::EMEM2INIT();
  }
  void TearDown() override {
    fb::EMEM2FINI();
    table.close();
    enttest::EntityStoreTest::TearDown();
  }
  std::vector<Line> listed(int32_t count) {
    std::vector<Line> v;
    for (int32_t k = 1; k <= count; ++k) {
      int32_t i = 0, b = 0, t = 0;
      fb::EMEM2REP(k, &i, &b, &t);
      v.emplace_back(i, b, t);
    }
    return v;
  }
  // Applies one range and pattern to the target when flat, otherwise to the instrument. The other
  // side gets 0, 0 and an empty pattern, which filter nothing.
  std::vector<Line> read(bool flat, int32_t from, int32_t to, const std::string& pattern,
                         int32_t order) {
    int32_t count = -1;
    const qor::PStr p(pattern), none("");
    fb::EMEM2READING(&table.block, edb, flat, flat ? from : 0, flat ? to : 0,
                     flat ? p.raw() : none.raw(), flat ? 0 : from, flat ? 0 : to,
                     flat ? none.raw() : p.raw(), order, &count);
    return listed(count);
  }

  // Neither instruments nor targets are in rising order here, so the three list orders give
  // different results.
  const std::vector<Line> stored = {{5, 1, 9}, {2, 1, 3}, {5, 1, 4}, {2, 9, 7}, {4, 2, 3}};
  fbdbtest::AngleTable table;
};

TEST_F(RecordList, OrdersOfTheFilteredRead) {
  EXPECT_EQ(read(true, 0, 0, "", 1), stored);  // as stored
  // Order 2 goes by instrument, then backsight, then target.
  const std::vector<Line> by_key = {{2, 1, 3}, {2, 9, 7}, {4, 2, 3}, {5, 1, 4}, {5, 1, 9}};
  EXPECT_EQ(read(true, 0, 0, "", 2), by_key);
  // Two lines share target 3, so only the targets are compared and not which of those lines comes
  // first.
  std::vector<int32_t> targets;
  for (const Line& l : read(true, 0, 0, "", 3)) targets.push_back(std::get<2>(l));
  EXPECT_EQ(targets, (std::vector<int32_t>{3, 3, 4, 7, 9}));
}

TEST_F(RecordList, RangesAndPatternsOfTheFilteredRead) {
  EXPECT_EQ(read(true, 3, 4, "", 2), (std::vector<Line>{{2, 1, 3}, {4, 2, 3}, {5, 1, 4}}));
  EXPECT_EQ(read(false, 4, 5, "", 2), (std::vector<Line>{{4, 2, 3}, {5, 1, 4}, {5, 1, 9}}));
  // A range of 5 to 0 is taken literally and no number can lie in it; only 0 to 0 means no range.
  EXPECT_TRUE(read(true, 5, 0, "", 2).empty());  // in force, not swapped
  EXPECT_TRUE(read(false, 5, 0, "", 2).empty());
  // Targets 3 (AB) and 7 (ABC) match; 4 (XAB) does not start with AB, and 9 has no name.
  EXPECT_EQ(read(true, 0, 0, "AB*", 2), (std::vector<Line>{{2, 1, 3}, {2, 9, 7}, {4, 2, 3}}));
  EXPECT_EQ(read(true, 0, 0, "*AB", 2), (std::vector<Line>{{2, 1, 3}, {4, 2, 3}, {5, 1, 4}}));
  EXPECT_EQ(read(false, 0, 0, "?AB", 2), (std::vector<Line>{{4, 2, 3}}));
  // Blanks only: in force, passes the points without a name part (5 and 9
  // have no entity, 2 neither).
  EXPECT_EQ(read(false, 0, 0, "  ", 1), (std::vector<Line>{{5, 1, 9}, {2, 1, 3}, {5, 1, 4}, {2, 9, 7}}));
}

TEST_F(RecordList, SearchesByNumberSwapTheRangeAndAddWithoutDuplicates) {
  int32_t count = 0;
  // Unlike the filtered read, these searches put a reversed range in order.
  fb::EMEM2KNOFROM(&table.block, 5, 0, &count);  // 0..5: every instrument
  EXPECT_EQ(count, 5);
  // The count is carried on from the first search, so new lines would be appended; the three lines
  // with instruments 2 to 4 are recognised as present.
  fb::EMEM2KNOFROM(&table.block, 2, 4, &count);  // already listed
  EXPECT_EQ(count, 5);

  // Setting the count to 0 is enough to start a new list over the old entries.
  count = 0;
  fb::EMEM2KNOFROM(&table.block, 3, 4, &count);
  EXPECT_EQ(listed(count), (std::vector<Line>{{4, 2, 3}}));
  count = 0;
  // Within instrument 2 the backsight range becomes 5 to 9, which leaves out the line with
  // backsight 1.
  fb::EMEM2BNOFROM(&table.block, 2, 9, 5, &count);
  EXPECT_EQ(listed(count), (std::vector<Line>{{2, 9, 7}}));
  count = 0;
  fb::EMEM2SNOFROM(&table.block, 5, 1, 9, 4, &count);
  // Target 4 comes before 9 although 9 is stored first.
  EXPECT_EQ(listed(count), (std::vector<Line>{{5, 1, 4}, {5, 1, 9}}));
  count = 0;
  // The targets of this station are 4 and 9, both just outside 5 to 8.
  fb::EMEM2SNOFROM(&table.block, 5, 1, 5, 8, &count);
  EXPECT_EQ(count, 0);
}

}  // namespace
