// The element copy: what is kept, repaired or dropped, element by element,
// in both copy styles; a drawing of every composite kind compacting to its
// live elements; fills with holes.
#include <functional>

#include "fixture.h"
#include "y4dbcal/fonts.h"

namespace dbsqtest {
namespace {

using drawfix::Builder;

// The layer is set on the finished record, so a case can name a layer that the drawing does not
// define, such as 5 or 1200.
int32_t line_on(Builder& b, int16_t layer) {
  db_element_ex r = drawfix::line_rec(0, 0, 5, 5);
  r.layno = layer;
  return b.add(r);
}
// `declared` is stored as the item's length apart from the bytes of `text`, so a case sets both
// independently; nothing here checks that they agree.
int32_t text_item(Builder& b, const std::string& text, size_t declared) {
  // A length word and 80 bytes of text make the usual 82. Short text leaves zeros behind it:
  // "AB\x82" still gives 82 bytes, while 81 characters need 2 + 81 = 83.
  Bytes it(std::max<size_t>(82, 2 + text.size()), 0);
  qor::st_i16(it.data(), int16_t(declared));
  std::memcpy(it.data() + 2, text.data(), text.size());
  return add(b, drawfix::text_rec(0, 0, 10, 0, 3.0), it);
}

// Compares the stored kind exactly. A line inside a block is stored as 52, not 2, so counting kind
// 2 leaves block members out. The records are copies, in the order of the map.
std::vector<Bytes> of(const drawfix::Elements& e, int16_t kind) {
  std::vector<Bytes> out;
  for (auto& [n, b] : e)
    if (kind_of(b) == kind) out.push_back(b);
  return out;
}
size_t count(const drawfix::Elements& e, int16_t kind) { return of(e, kind).size(); }
// The layer is the second 16-bit field of a stored record, after the kind. The record must hold at
// least 4 bytes, which is not checked here.
int16_t layer(const Bytes& b) { return qor::ld_i16(b.data() + 2); }

// The fixed part of the target's element n as the interface reads it.
DBCAL_ELEMENT record_of(const std::string& path, int32_t n) {
  uint8_t t[kDbcalDbcbSize] = {};
  DBCAL_ELEMENT rec{};
  // When the target cannot be opened the caller gets an all-zero record, so its own comparison has
  // to report the failure.
  if (DB_OPEN_LONG(t, path.c_str()) != 0) return rec;
  DB_SEEK(t, n);
  DB_READ_EX2(t, &rec);
  DB_CLOSE(t);
  return rec;
}

// One judged element: `build` fills a new source drawing, `check` gets the target's elements and
// the target's path. Since the loop below runs each case in both copy styles, a check must hold
// for both or tell them apart by what it finds.
struct Case {
  const char* what;
  std::function<void(Builder&)> build;
  std::function<void(const drawfix::Elements&, const std::string&)> check;
};

TEST_F(Squeeze, EveryElementJudgedAsItsKindAsks) {
  const double A = 1, B = 5;
  std::vector<Case> cases = {
      {"polyline A, A, B keeps A, B", [&](Builder& b) { b.polyline({{A, A}, {A, A}, {B, B}}); },
       [&](const drawfix::Elements& e, const std::string&) {
         // An ASSERT inside a check leaves only that lambda. The cases after it still run, and the
         // indexing below it is not reached with an empty list.
         ASSERT_EQ(count(e, 6), 1u);
         Bytes p = of(e, 6)[0];
         // Each vertex takes 16 bytes, so the two that remain are the last 32 bytes, after a fixed
         // part of 10.
         EXPECT_EQ(Bytes(p.end() - 32, p.end()), points({{A, A}, {B, B}}));
         EXPECT_EQ(p.size(), 10u + 32u);
       }},
      {"polyline of 1500 vertices is kept whole",
       [&](Builder& b) {
         drawfix::Points pts;
         for (int i = 0; i < 1500; ++i) pts.push_back({double(i), double(i % 7)});
         b.polyline(pts);
       },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 6), 1u);
         EXPECT_EQ(of(e, 6)[0].size(), 10u + 1500u * 16u);
       }},
      {"polyline A, A is dropped", [&](Builder& b) { b.polyline({{A, A}, {A, A}}); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 6), 0u); }},
      {"Bezier of 8 points keeps 7",
       [&](Builder& b) {
         // Curve pieces that share end points need 4, 7, 10 and so on points. Of these 8 the first
         // 7 make two pieces, and (7, 7) is left over.
         add(b, of_kind(27), points({{0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 1}, {5, 1}, {6, 0}, {7, 7}}));
       },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 27), 1u);
         EXPECT_EQ(of(e, 27)[0].size(), 17u + 7 * 16u);
       }},
      {"Bezier of 3 points is dropped", [&](Builder& b) { add(b, of_kind(27), points({{0, 0}, {1, 1}, {2, 0}})); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 27), 0u); }},
      {"string of 81 bytes is dropped", [&](Builder& b) { text_item(b, std::string(81, 'X'), 81); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 7), 0u); }},
      {"string ending in a lone lead byte loses it", [&](Builder& b) { text_item(b, "AB\x82", 3); },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 7), 1u);
         Bytes t = of(e, 7)[0];
         // The text item is the last 82 bytes of the record, whatever the length of the fixed part
         // before it.
         const size_t at = t.size() - 82;
         EXPECT_EQ(qor::ld_i16(t.data() + at), 2);
         // Comparing three bytes shows that the lead byte itself is zeroed, not merely left
         // outside the shortened length of 2.
         EXPECT_EQ(std::string(reinterpret_cast<char*>(t.data() + at + 2), 3), std::string("AB\0", 3));
       }},
      {"fill whose only item after the first is a circle is kept",
       [&](Builder& b) { add(b, of_kind(16), cat({item(4, {0, 0, 10}), item(4, {0, 0, 5})})); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 16), 1u); }},
      {"fill with a single line item is dropped",
       [&](Builder& b) { add(b, of_kind(16), cat({item(4, {0, 0, 10}), item(2, {0, 0, 5, 5})})); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 16), 0u); }},
      {"line on layer 1200 is dropped", [&](Builder& b) { line_on(b, 1200); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 2), 0u); }},
      {"line on layer 32766 keeps its layer", [&](Builder& b) { line_on(b, 32766); },
       [](const drawfix::Elements& e, const std::string&) {
         // The loop defines only layers 1 and 7, so 32766 is undefined just as 5 is, yet it is
         // kept while 5 turns into 0.
         ASSERT_EQ(count(e, 2), 1u);
         EXPECT_EQ(layer(of(e, 2)[0]), 32766);
       }},
      {"line on the undefined layer 5 arrives on layer 0", [&](Builder& b) { line_on(b, 5); },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 2), 1u);
         EXPECT_EQ(layer(of(e, 2)[0]), 0);
       }},
      {"insert on a zero layer keeps it, a line there moves to 0",
       [&](Builder& b) {
         int32_t blk = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 1, 0)});
         // The last argument puts the insert on layer 7, which the loop defines under the name
         // SXF_ZERO_LAYER.
         drawfix::add_insert(b, blk, 0, 0, 0, 1, 1, 7);
         line_on(b, 7);
       },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 25), 1u);
         EXPECT_EQ(layer(of(e, 25)[0]), 7);
         ASSERT_EQ(count(e, 2), 1u);
         EXPECT_EQ(layer(of(e, 2)[0]), 0);
       }},
      {"arc whose points lie on a line is dropped", [&](Builder& b) { b.arc(0, 0, 1, 1, 2, 2); },
       [](const drawfix::Elements& e, const std::string&) { EXPECT_EQ(count(e, 3), 0u); }},
      {"block whose set member refers back to the set, and a block listing itself",
       [&](Builder& b) {
         // S1 lists S2, S2 lists S1; block B lists a line and S1.
         int32_t line = add_raw(b, drawfix::member_line(b, 0, 0, 1, 0));
         // The two sets name each other, so their numbers are needed before they are written. They
         // are worked out from the line's number, which holds only while the sets are added
         // directly after it and in this order.
         const int32_t s1 = line + 1, s2 = line + 2;
         add_raw(b, set_rec("S1", {s2}));
         add_raw(b, set_rec("S2", {s1}));
         int32_t blk = add_raw(b, counted_block({line, s1}));
         drawfix::add_insert(b, blk, 0, 0, 0, 1, 1);
         // B2 lists a line and itself.
         int32_t line2 = add_raw(b, drawfix::member_line(b, 0, 0, 2, 0));
         // The block's own number, foreseen in the same way: nothing may be added between the line
         // and the block.
         int32_t self = line2 + 1;
         add_raw(b, counted_block({line2, self}));
         drawfix::add_insert(b, self, 5, 5, 0, 1, 1);
       },
       [](const drawfix::Elements& e, const std::string&) {
         EXPECT_EQ(count(e, 25), 2u);
         for (const Bytes& blk : of(e, 28)) {
           // A block record has 40 fixed bytes and 4 for each member, so 44 means that the line
           // stayed and the set, or the block's reference to itself, was taken out.
           EXPECT_EQ(blk.size(), 44u);  // one member each
           EXPECT_EQ(qor::ld_i32(blk.data() + 4), 1);
           EXPECT_EQ(kind_of(e.at(qor::ld_i32(blk.data() + 40))), 52);
         }
         EXPECT_EQ(count(e, 28), 2u);
         EXPECT_EQ(count(e, 13), 0u);
       }},
      {"an element in two blocks is copied once, both blocks refer to it",
       [&](Builder& b) {
         int32_t m = add_raw(b, drawfix::member_line(b, 0, 0, 4, 0));
         int32_t b1 = add_raw(b, counted_block({m}));
         int32_t b2 = add_raw(b, counted_block({m}));
         drawfix::add_insert(b, b1, 0, 0, 0, 1, 1);
         drawfix::add_insert(b, b2, 9, 9, 0, 1, 1);
       },
       [](const drawfix::Elements& e, const std::string&) {
         ASSERT_EQ(count(e, 52), 1u);
         ASSERT_EQ(count(e, 28), 2u);
         EXPECT_EQ(qor::ld_i32(of(e, 28)[0].data() + 40), qor::ld_i32(of(e, 28)[1].data() + 40));
       }},
      {"an empty set is kept with kept numbers only",
       [&](Builder& b) {
         // The line takes number 1 and the set number 2, the key that the check looks up.
         b.line(0, 0, 1, 1);
         add_raw(b, set_rec("EMPTY", {}));
       },
       [](const drawfix::Elements& e, const std::string&) {
         // Renumbered it is dropped; with kept numbers it stays as number 2.
         EXPECT_EQ(count(e, 13), e.count(2) ? 1u : 0u);
       }},
      {"a registered font goes by its name into the target's numbering",
       [&](Builder& b) {
         // The builder lets go of the drawing first, because the fonts are registered through a
         // second opening with its own control block.
         b.close();
         uint8_t db[kDbcalDbcbSize] = {};
         ASSERT_EQ(DB_OPEN_LONG(db, "B:\\SRC.DRW"), 0);
         DB_PUTQORFONTINFOMATION(db, "ONE", "First Font");
         // Two fonts are registered and only the second is used. The number may differ in the
         // target, so the check looks the font up there and compares its name.
         const int16_t font = DB_PUTQORFONTINFOMATION(db, "TWO", "Second Font");
         db_element_ex r = drawfix::text_rec(0, 0, 9, 0, 3.0);
         DBCAL_ELEMENT rec{};
         // Takes `sizeof rec` bytes from `r`, so the builder's record must not be smaller than the
         // interface's.
         std::memcpy(&rec, &r, sizeof rec);
         qor::st_i16(reinterpret_cast<uint8_t*>(&rec) + 8, font);
         // The fixed part and then its 82-byte item are put at the end of the drawing as one
         // element; the order of these calls matters.
         DB_EOF(db);
         DB_WRITE_EX2(db, &rec);
         Bytes it(82, 0);
         qor::st_i16(it.data(), 1);
         it[2] = 'F';
         DB_PUT(db, it.data(), 82);
         CUT_SKP(db);
         DB_CLOSE(db);
       },
       [](const drawfix::Elements& e, const std::string& path) {
         ASSERT_EQ(count(e, 7), 1u);
         DBCAL_ELEMENT rec = record_of(path, e.begin()->first);
         const int16_t font = qor::ld_i16(reinterpret_cast<uint8_t*>(&rec) + 8);
         uint8_t t[kDbcalDbcbSize] = {};
         ASSERT_EQ(DB_OPEN_LONG(t, path.c_str()), 0);
         uint8_t kind = 0;
         char short_name[19] = {}, name[81] = {};
         EXPECT_EQ(DB_GETQORFONTINFOMATION(t, font, &kind, short_name, name), 1) << font;
         EXPECT_STREQ(short_name, "TWO");
         DB_CLOSE(t);
       }},
      {"registered fonts of a source without a font table become 101",
       [&](Builder& b) {
         db_element_ex r = drawfix::text_rec(0, 0, 9, 0, 3.0);
         // Font 150 is written straight into the record without registering it, so the source has
         // no name to carry over.
         qor::st_i16(reinterpret_cast<uint8_t*>(&r) + 8, 150);
         Bytes it(82, 0);
         qor::st_i16(it.data(), 1);
         it[2] = 'F';
         add(b, r, it);
       },
       [](const drawfix::Elements& e, const std::string& path) {
         ASSERT_EQ(count(e, 7), 1u);
         DBCAL_ELEMENT rec = record_of(path, e.begin()->first);
         EXPECT_EQ(qor::ld_i16(reinterpret_cast<uint8_t*>(&rec) + 8), 101);
       }},
  };
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (mode ? " (kept numbers)" : " (renumbered)"));
      std::filesystem::remove(qor::host_path(src).path);
      std::filesystem::remove(qor::host_path(dst).path);
      {
        // The inner scope ends the builder before define_layers and squeeze work on the same
        // drawing.
        Builder b(src);
        c.build(b);
      }
      define_layers({{1, "L1"}, {7, "SXF_ZERO_LAYER"}});
      // This stands in the test body, so a failed compaction ends the whole test, unlike a failed
      // check.
      ASSERT_EQ(squeeze(mode), 0);
      c.check(drawfix::read_elements(dst), dst);
    }
  }
}

// Deleted and damaged elements, nested sets, a block with its insert,
// fills, texts and polylines: the target holds exactly the live sound
// elements, referring to the same elements; with kept numbers under their
// own numbers.
TEST_F(Squeeze, DrawingCompactsToItsLiveElements) {
  std::vector<int32_t> live;
  {
    Builder b(src);
    live = composite_fixture(b);
  }
  define_layers({{1, "L1"}});
  auto before = drawfix::read_elements(src);
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(mode));
    std::filesystem::remove(qor::host_path(dst).path);
    ASSERT_EQ(squeeze(mode), 0);
    auto after = drawfix::read_elements(dst);
    // References are compared as the elements they lead to, so one expectation serves both
    // numberings. The `live` filter leaves the deleted and damaged elements out of the source
    // side.
    EXPECT_EQ(canon_all(after), canon_all(before, live));
    if (mode == 2) {
      std::vector<int32_t> numbers;
      for (auto& [n, b] : after) numbers.push_back(n);
      std::vector<int32_t> want = live;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(numbers, want);
    } else {
      // The comparison above has already matched the number of elements, so a highest number equal
      // to that count, 11 here, means numbering from 1 without gaps.
      EXPECT_EQ(after.rbegin()->first, int32_t(live.size()));
    }
  }
}

// A fill with holes becomes a fill of the second form bounded by a block
// made from its boundary items, its holes the members of its hole block.
TEST_F(Squeeze, FillWithHolesBecomesABoundedFill) {
  {
    Builder b(src);
    int32_t hole = drawfix::add_block(b, {drawfix::member_line(b, 1, 1, 2, 1)});
    Bytes data = cat({item(4, {0, 0, 10}), item(2, {0, 0, 5, 0}), item(3, {5, 0, 4, 3, 0, 5}),
                      item(4, {0, 0, 2})});
    Bytes header(4);
    // The number of the hole block follows the four 50-byte items, at byte 200 of 204.
    qor::st_i32(header.data(), hole);
    data.insert(data.end(), header.begin(), header.end());
    add(b, of_kind(16), data);
  }
  define_layers({{1, "L1"}});
  for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
    SCOPED_TRACE(int(mode));
    std::filesystem::remove(qor::host_path(dst).path);
    ASSERT_EQ(squeeze(mode), 0);
    auto after = drawfix::read_elements(dst);
    ASSERT_EQ(count(after, 29), 1u) << canon_all(after).size();
    Bytes f = of(after, 29)[0];
    // The border reference is stored negative; its absolute value is the number of the block.
    int32_t border = qor::ld_i32(f.data() + 26);
    ASSERT_LT(border, 0);
    const Bytes& blk = after.at(-border);
    EXPECT_EQ(kind_of(blk), 28);
    std::vector<int16_t> kinds;
    for (size_t at = 40; at + 4 <= blk.size(); at += 4) kinds.push_back(kind_of(after.at(qor::ld_i32(blk.data() + at))));
    // Kinds 56 and 53 are a polyline and an arc as block members. The three items after the first
    // give four members: the line comes as a polyline, the arc and the circle together as three
    // arcs.
    EXPECT_EQ(kinds, (std::vector<int16_t>{56, 53, 53, 53}));
    EXPECT_EQ(qor::ld_i32(blk.data() + 4), 4);
    // The first item, then the hole member, reversed.
    ASSERT_EQ(f.size(), 30u + 50u + 4u);
    int32_t hole = qor::ld_i32(f.data() + 80);
    ASSERT_LT(hole, 0);
    // The reference leads to the line inside the hole block, not to the block.
    EXPECT_EQ(kind_of(after.at(-hole)), 52);
  }
}

}  // namespace
}  // namespace dbsqtest
