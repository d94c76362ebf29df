// The reading core on sheets built in memory: lookups at the edges of the
// index, the walk, and sheets whose files do not hold what they claim.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "seatfix/seatfix.h"
#include "symbseat/sheet_reader.h"

namespace {

using seatfix::Prim;
using seatfix::Symbol;

std::string name_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

Prim line(float x1, float y1, float x2, float y2) { return {2, {x1, y1, x2, y2, 0, 0}}; }

// A sheet and the reader over it; the bytes may be cut before opening.
struct Open {
  explicit Open(const seatfix::Sheet& s, size_t cut_idx = 0, size_t cut_dat = 0)
      : idx(s.idx()), dat(s.dat) {
    idx.resize(idx.size() - cut_idx);
    dat.resize(dat.size() - cut_dat);
    src = std::make_unique<symbseat::MemorySource>(reinterpret_cast<const uint8_t*>(idx.data()), idx.size(),
                                                   reinterpret_cast<const uint8_t*>(dat.data()), dat.size());
    sheet.open(&cur, src.get(), "SYMBSEAT");
  }
  bool found(int16_t no) { return sheet.found(&cur, no, &head); }

  std::string idx, dat;
  std::unique_ptr<symbseat::MemorySource> src;
  symbseat::Sheet sheet;
  SEAT_CURSOR cur{};
  symbseat::SymbolHead head{};
};

seatfix::Sheet three_symbols() {
  seatfix::Sheet s;
  s.dead(-5).dead(0);
  s.add({3, "LOW", 1.5f, -2.0f, {line(0, 0, 1, 1), {4, {0, 0, 2, 0, 0, 0}}}});
  s.add({7, "MID", 0, 0, {}});
  s.add({12, "HIGH", 10, 20, {line(1, 2, 3, 4)}});
  return s;
}

TEST(SheetReader, LookupsAtTheEdgesOfTheIndex) {
  Open o(three_symbols());
  EXPECT_EQ(o.cur.cur_no, 3);  // rewound to the first live entry
  EXPECT_EQ(o.sheet.max_number(), 12);
  struct {
    int16_t no;
    bool found;
    const char* name;
    int16_t count;
  } cases[] = {{3, true, "LOW", 2},   {12, true, "HIGH", 1}, {7, true, "MID", 0},
               {1, false, "", 0},      {20, false, "", 0},    {5, false, "", 0},
               {0, false, "", 0},      {-5, false, "", 0},    {32767, false, "", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(o.found(c.no), c.found) << c.no;
    if (!c.found) continue;
    EXPECT_EQ(name_of(o.head.name), c.name);
    EXPECT_EQ(o.head.count, c.count);
    EXPECT_EQ(o.cur.cur_no, c.no);
  }
  // After a miss the cursor still stands on the last symbol found (12),
  // at its first primitive.
  ASSERT_TRUE(o.found(12));
  EXPECT_FALSE(o.found(8));
  PRM_REC p{};
  ASSERT_TRUE(o.sheet.get_prm(&o.cur, &p));
  EXPECT_EQ(p.prm_kind, 2);
  EXPECT_EQ(p.v[3], 4.0f);
  // The base point is widened as stored; the memo answers a repeat.
  ASSERT_TRUE(o.found(3));
  EXPECT_EQ(o.head.r1, 1.5);
  EXPECT_EQ(o.head.r2, -2.0);
  ASSERT_TRUE(o.found(3));
  ASSERT_TRUE(o.sheet.get_prm(&o.cur, &p));
  ASSERT_TRUE(o.sheet.get_prm(&o.cur, &p));
  EXPECT_EQ(p.prm_kind, 4);
  EXPECT_EQ(p.v[2], 2.0f);
}

TEST(SheetReader, NamesCountZeroAndRedefinition) {
  seatfix::Sheet s;
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  const std::string wide = "記号名前１２３４";  // eight double-byte characters
  s.add({1, sixteen, 0, 0, {line(0, 0, 1, 0)}});
  s.add({2, wide, 0, 0, {}});
  s.add({4, "OLD", 1, 1, {line(0, 0, 1, 0)}});
  s.redefine({4, "NEW", 2, 2, {line(5, 5, 6, 6), line(6, 6, 7, 7)}});
  Open o(s);
  ASSERT_TRUE(o.found(1));
  EXPECT_EQ(name_of(o.head.name), sixteen);
  ASSERT_TRUE(o.found(2));
  EXPECT_EQ(name_of(o.head.name), wide);
  EXPECT_EQ(o.head.count, 0);
  ASSERT_TRUE(o.found(4));
  EXPECT_EQ(name_of(o.head.name), "NEW");
  EXPECT_EQ(o.head.count, 2);
  PRM_REC p{};
  ASSERT_TRUE(o.sheet.get_prm(&o.cur, &p));
  EXPECT_EQ(p.v[0], 5.0f);

  // The walk, and the lookups made by walking.
  int16_t n = 0;
  std::string seen;
  for (o.sheet.first(&o.cur, &n, &o.head); n != -1; o.sheet.next(&o.cur, &n, &o.head))
    seen += std::to_string(n) + ":" + name_of(o.head.name) + " ";
  EXPECT_EQ(seen, "1:" + sixteen + " 2:" + wide + " 4:NEW ");
  uint8_t name[17] = {};
  EXPECT_TRUE(o.sheet.name_get(&o.cur, 4, name));
  EXPECT_EQ(name_of(name), "NEW");
  EXPECT_FALSE(o.sheet.name_get(&o.cur, 3, name));
  uint8_t want[17] = {3, 'N', 'E', 'W'};
  EXPECT_EQ(o.sheet.name_search(&o.cur, want), 4);
  uint8_t prefix[17] = {2, 'N', 'E'};
  EXPECT_EQ(o.sheet.name_search(&o.cur, prefix), -1);
}

TEST(SheetReader, EntryAddedOutOfOrderIsNotFoundBeforeSorting) {
  seatfix::Sheet s = three_symbols();
  int16_t h = s.next_head();
  s.dat += std::string(27, '\0');
  s.raw_entry(5, h);
  Open o(s);
  EXPECT_FALSE(o.found(5));
  EXPECT_TRUE(o.found(3));
  // The search takes the last entry as the highest: 7 and 12 hide behind 5.
  EXPECT_FALSE(o.found(7));
  EXPECT_FALSE(o.found(12));
  EXPECT_EQ(o.sheet.max_number(), 5);  // the last entry's number
}

TEST(SheetReader, EmptyAndDeadSheetsFindNothing) {
  seatfix::Sheet none;
  seatfix::Sheet dead;
  dead.dead(-9, 0).dead(-2, 0).dead(0, 0);
  for (const auto* s : {&none, &dead}) {
    Open o(*s);
    EXPECT_EQ(o.cur.cur_no, -1);
    EXPECT_FALSE(o.found(1));
    EXPECT_FALSE(o.found(0));
    int16_t n = 0;
    o.sheet.first(&o.cur, &n, &o.head);
    EXPECT_EQ(n, -1);
    PRM_REC p{};
    p.prm_kind = 77;
    EXPECT_FALSE(o.sheet.get_prm(&o.cur, &p));
    EXPECT_EQ(p.prm_kind, 77);
  }
  EXPECT_EQ(Open(none).sheet.max_number(), -1);
  EXPECT_EQ(Open(dead).sheet.max_number(), 0);
}

TEST(SheetReader, FilesShorterThanTheyClaimGiveShortSymbolsOrNothing) {
  seatfix::Sheet s = three_symbols();
  // Index cut inside its last entry: that entry (12) is gone.
  {
    Open o(s, 1, 0);
    EXPECT_FALSE(o.found(12));
    EXPECT_TRUE(o.found(7));
    EXPECT_EQ(o.sheet.max_number(), 7);
  }
  // Data cut inside the last primitive of 12: its header stays, the count
  // shrinks to the records there, and no read goes past them.
  {
    Open o(s, 0, 1);
    ASSERT_TRUE(o.found(12));
    EXPECT_EQ(o.head.count, 0);
    PRM_REC p{};
    EXPECT_FALSE(o.sheet.get_prm(&o.cur, &p));
  }
  // A count far beyond the data, and an entry whose header lies beyond it.
  seatfix::Sheet t;
  t.add({2, "LONG", 0, 0, {line(0, 0, 1, 1)}, 30000});
  t.raw_entry(9, 500);
  t.raw_entry(10, -3);
  Open o(t);
  ASSERT_TRUE(o.found(2));
  EXPECT_EQ(o.head.count, 1);
  PRM_REC p{};
  EXPECT_TRUE(o.sheet.get_prm(&o.cur, &p));
  EXPECT_FALSE(o.sheet.get_prm(&o.cur, &p));
  EXPECT_FALSE(o.found(9));
  EXPECT_FALSE(o.found(10));
  int16_t n = 0;
  std::string seen;
  for (o.sheet.first(&o.cur, &n, &o.head); n != -1; o.sheet.next(&o.cur, &n, &o.head))
    seen += std::to_string(n) + " ";
  EXPECT_EQ(seen, "2 ");
  // A caller's cursor pointing anywhere reads nothing outside the data.
  o.cur.dat_pos = 1000;
  EXPECT_FALSE(o.sheet.get_prm(&o.cur, &p));
  o.cur.dat_pos = -4;
  EXPECT_FALSE(o.sheet.get_prm(&o.cur, &p));
}

}  // namespace
