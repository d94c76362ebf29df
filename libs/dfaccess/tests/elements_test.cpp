// Element records of every kind in the expanded, older and compact forms.
#include <cmath>

#include "common.h"

using namespace dfatest;

namespace {

// Writes elements to a drawing, reopens it and checks that the expanded, older and compact calls
// give back the right bytes. The table and its helpers build one patterned record for a kind and
// compare only the fields which that kind uses, so the round-trip tests share the same
// expectations. Other tests store raw bytes to pin down unknown kinds and cut elements, or check
// parameter sets, dimension data and attribute numbers. Appending follows a fixed order: db_eof, a
// write, then cut_skp.
struct KindCase {
  int16_t kind;
  const char* attrs;  // P L F S M R, or "" (kinds 13, 20, 28)
  int data, off;
};

// Each row gives the kind, its attribute letters, the length of its own data and where that starts
// in the expanded record. Kind 2 has 32 bytes at 307; with F the data moves to 311, behind the two
// words at 307 and 309. A length of 0 leaves only the attributes to compare. Kind 28 has no row
// because its test adds it by hand.
const KindCase kKinds[] = {
    {1, "P", 16, 8},    {2, "L", 32, 307},   {3, "L", 48, 307},  {4, "L", 24, 307},  {5, "LF", 24, 311},
    {6, "LF", 0, 0},    {7, "S", 40, 38},    {8, "S", 24, 38},   {9, "M", 16, 18},   {10, "LR", 0, 0},
    {11, "LR", 32, 331}, {12, "LR", 48, 331}, {13, "", 58, 2},    {14, "S", 40, 38},  {15, "LF", 18, 311},
    {16, "LF", 0, 0},   {17, "L", 0, 0},     {18, "L", 104, 307}, {19, "S", 26, 16}, {20, "", 62, 6},
    {25, "P", 47, 8},   {26, "L", 57, 307},  {27, "L", 9, 307},  {29, "LF", 20, 311}, {30, "L", 41, 307},
    {31, "LR", 41, 331},
};

// Puts fixed values where each letter's attributes lie. The letters of a row can be combined
// because their ranges do not overlap: L stays below 307, while F and R start there. expect_same
// repeats these constants, so a value changed here must be changed there too.
void fill_attrs(db_element_ex& r, const KindCase& c) {
  uint8_t* b = raw(r);
  for (const char* a = c.attrs; *a; ++a) {
    switch (*a) {
      case 'P': qor::st_i16(b + 6, 7); break;
      case 'L': {
        qor::st_i16(b + 6, 12);
        qor::st_i16(b + 8, 6);
        b[10] = 4;
        // Four lengths are given and the other six are zero, but all 40 bytes are copied; the
        // count 4 at offset 10 says how many are in use.
        float s[10] = {1.5f, 0.5f, 2.25f, 0.75f};
        std::memcpy(b + 11, s, 40);
        std::strcpy(reinterpret_cast<char*>(b + 51), "破線A");
        break;
      }
      case 'F': qor::st_i16(b + 307, 3); qor::st_i16(b + 309, 9); break;
      case 'S':
        qor::st_i16(b + 6, 5);
        if (c.kind == 19) {
          qor::st_f64(b + 8, 2.5);
        } else {
          qor::st_i16(b + 8, 101);
          qor::st_f64(b + 10, 3.5);
          qor::st_f64(b + 18, 0.8);
          qor::st_f64(b + 26, 0.26);
          qor::st_i32(b + 34, 7);
        }
        break;
      case 'M': qor::st_i16(b + 6, 4); qor::st_i16(b + 8, 11); qor::st_f64(b + 10, 1.75); break;
      case 'R':
        if (c.kind == 10) {
          qor::st_i16(b + 307, 3); qor::st_i16(b + 309, 1); qor::st_f64(b + 311, 2.0);
        } else {
          qor::st_i16(b + 307, 3); qor::st_i16(b + 309, 2); qor::st_f64(b + 311, 2.0);
          qor::st_i16(b + 319, 14); qor::st_i16(b + 321, 1); qor::st_f64(b + 323, 1.5);
        }
        break;
    }
  }
}

db_element_ex make(const KindCase& c) {
  db_element_ex r{};
  r.kind = c.kind;
  r.layno = 3;
  r.vfno = 0;
  fill_attrs(r, c);
  uint8_t* b = raw(r);
  // The pattern depends on both position and kind, so shifted bytes or bytes of another kind show
  // up: for kind 2 it runs 2, 19, 36 and so on, modulo 256.
  for (int i = 0; i < c.data; ++i) b[c.off + i] = uint8_t(17 * i + c.kind);
  // This must follow the pattern, which for kind 13 covers offsets 2 to 59 and would overwrite the
  // name; the 16 characters are padded with blanks and have no terminator.
  if (c.kind == 13) std::memcpy(b + 4, "SET NAME        ", 16);
  return r;
}

// Compares field by field rather than the whole record, so bytes the kind does not use may differ
// without failing. The kind is added to most messages, since one loop runs through the whole
// table.
void expect_same(const db_element_ex& want, const db_element_ex& got, const KindCase& c) {
  const uint8_t* w = raw(want);
  const uint8_t* g = raw(got);
  EXPECT_EQ(got.kind, want.kind) << c.kind;
  // Kind 13 has its own data from offset 2 on, which the last comparison covers.
  if (c.kind != 13) {
    EXPECT_EQ(got.layno, want.layno) << c.kind;
  }
  for (const char* a = c.attrs; *a; ++a) {
    switch (*a) {
      case 'P': EXPECT_EQ(qor::ld_i16(g + 6), 7) << c.kind; break;
      case 'L':
        EXPECT_EQ(qor::ld_i16(g + 6), 12) << c.kind;
        EXPECT_EQ(qor::ld_i16(g + 8), 6);
        EXPECT_EQ(g[10], 4);
        EXPECT_EQ(qor::ld_f32(g + 11 + 8), 2.25f);
        EXPECT_STREQ(reinterpret_cast<const char*>(g + 51), "破線A");
        break;
      case 'F': EXPECT_EQ(qor::ld_i16(g + 307), 3); EXPECT_EQ(qor::ld_i16(g + 309), 9); break;
      case 'S':
        EXPECT_EQ(qor::ld_i16(g + 6), 5) << c.kind;
        if (c.kind == 19) {
          EXPECT_EQ(qor::ld_f64(g + 8), 2.5);
        } else {
          EXPECT_EQ(qor::ld_i16(g + 8), 101);
          EXPECT_EQ(qor::ld_f64(g + 10), 3.5);
          // 0.8 and 0.26 have no exact binary form, so a rounding error is allowed here; 3.5 above
          // is exact and must come back unchanged.
          EXPECT_NEAR(qor::ld_f64(g + 18), 0.8, 1e-9);
          EXPECT_NEAR(qor::ld_f64(g + 26), 0.26, 1e-9);
          EXPECT_EQ(qor::ld_i32(g + 34), 7);
        }
        break;
      case 'M':
        EXPECT_EQ(qor::ld_i16(g + 6), 4);
        EXPECT_EQ(qor::ld_i16(g + 8), 11);
        EXPECT_EQ(qor::ld_f64(g + 10), 1.75);
        break;
      case 'R':
        // One arrow takes 12 bytes: two words and a double. Kind 10 has one arrow, kinds 11 and 12
        // have two, which puts their data at 307 + 24 = 331.
        EXPECT_EQ(0, std::memcmp(g + 307, w + 307, c.kind == 10 ? 12 : 24)) << c.kind;
        break;
    }
  }
  EXPECT_EQ(0, std::memcmp(g + c.off, w + c.off, size_t(c.data))) << c.kind;
}

}  // namespace

TEST(DfaElements, EveryKindRoundTripsInTheExpandedForm) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    for (auto& c : kKinds) b.add(make(c));
    // Kind 28 keeps its name through the name table.
    db_element_ex blk{};
    blk.kind = 28;
    std::strcpy(reinterpret_cast<char*>(raw(blk) + 2), "部品Ａ");
    qor::st_i32(raw(blk) + 259, 0);
    qor::st_f64(raw(blk) + 263, 1.25);
    b.add(blk);
  }
  Open o;
  int32_t n = 0;
  size_t i = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb), ++i) {
    db_element_ex got;
    db_read_ex2(&o.cb, &got);
    // Elements come back in the order they were added, so the position in the walk picks the row;
    // the one after the last row is the kind 28 element.
    if (i < std::size(kKinds)) {
      expect_same(make(kKinds[i]), got, kKinds[i]);
    } else {
      EXPECT_EQ(got.kind, 28);
      EXPECT_STREQ(reinterpret_cast<const char*>(raw(got) + 2), "部品Ａ");
      EXPECT_EQ(qor::ld_f64(raw(got) + 263), 1.25);
    }
  }
  // A walk that ended early would pass each comparison it reached, so the count is checked as
  // well: 26 rows and the kind 28 element.
  EXPECT_EQ(i, std::size(kKinds) + 1);
  // Entries carry kind and layer after the writes.
  int16_t len, kind, layer, b15;
  uint8_t del, wr;
  rep_prm_status(&o.cb, 2, &len, &del, &wr, &kind, &layer, &b15);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(layer, 3);
  // The stored length is 40: the kind word, layer and view field at 2 bytes each, the attribute
  // number, and 32 bytes of coordinates. The attributes themselves are not in the element, which
  // holds just their number.
  EXPECT_EQ(len, 2 + 4 + 2 + 32);
}

TEST(DfaElements, EveryKindRoundTripsInTheOlderForm) {
  qortest::TempWorkspace ws;
  make_current();
  // The older record is the expanded one except for kinds 11 and 12, which
  // carry one arrow kind, a position code and one size, and their data at 319.
  auto older = [](const KindCase& c) {
    db_element_ex r = make(c);
    if (c.kind == 11 || c.kind == 12) {
      uint8_t* b = raw(r);
      // Source and target lie 12 bytes apart and overlap, so memcpy would not do. The memset then
      // clears what is left of the old copy up to the record's end at 412; for kind 11 that is 351
      // to 411.
      std::memmove(b + 319, b + 331, size_t(c.data));
      std::memset(b + 319 + c.data, 0, size_t(412 - 319 - c.data));
      qor::st_i16(b + 307, 3);
      qor::st_i16(b + 309, 3);
      qor::st_f64(b + 311, 2.0);
    }
    return r;
  };
  {
    Open o;
    for (auto& c : kKinds) {
      db_element_ex r = older(c);
      db_eof(&o.cb);
      db_write_ex(&o.cb, &r);
      cut_skp(&o.cb);
    }
  }
  Open o;
  int32_t n = 0;
  size_t i = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0 && i < std::size(kKinds); db_skp(&o.cb), ++i) {
    const KindCase& c = kKinds[i];
    db_element_ex got;
    db_read_ex(&o.cb, &got);
    if (c.kind == 11 || c.kind == 12) {
      db_element_ex want = older(c);
      EXPECT_EQ(got.kind, c.kind);
      // The 12 bytes of arrow kind, position and size are compared together with the data right
      // behind them, for kind 11 bytes 307 to 350.
      EXPECT_EQ(0, std::memcmp(raw(got) + 307, raw(want) + 307, 12 + size_t(c.data))) << c.kind;
    } else {
      expect_same(make(c), got, c);
    }
  }
  EXPECT_EQ(i, std::size(kKinds));
}

TEST(DfaElements, OlderAndCompactForms) {
  qortest::TempWorkspace ws;
  make_current();
  {
    Open o;
    // Older form, kind 11: position code -3 comes back as 3 (both ends).
    db_element_ex r{};
    r.kind = 11;
    r.layno = 1;
    qor::st_i16(raw(r) + 6, 1);
    qor::st_i16(raw(r) + 8, 1);
    qor::st_i16(raw(r) + 307, 4);
    qor::st_i16(raw(r) + 309, -3);
    qor::st_f64(raw(r) + 311, 2.5);
    for (int i = 0; i < 4; ++i) qor::st_f64(raw(r) + 319 + 8 * i, i + 0.5);
    db_eof(&o.cb);
    db_write_ex(&o.cb, &r);
    cut_skp(&o.cb);
    // Compact form of every kind it handles.
    for (int16_t k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 25, 26, 27}) {
      db_element_compact c{};
      c.kind = k;
      c.layno = 2;
      uint8_t* b = reinterpret_cast<uint8_t*>(&c);
      // Fills attributes and data alike, so the check below can work out any byte from its offset
      // and kind alone; only the data is compared byte by byte.
      for (int i = 6; i < 300; ++i) b[i] = uint8_t(i * 7 + k);
      db_eof(&o.cb);
      db_write(&o.cb, &c);
      cut_skp(&o.cb);
    }
  }
  Open o;
  db_head(&o.cb);
  db_element_ex r;
  db_read_ex(&o.cb, &r);
  EXPECT_EQ(r.kind, 11);
  EXPECT_EQ(qor::ld_i16(raw(r) + 307), 4);
  EXPECT_EQ(qor::ld_i16(raw(r) + 309), 3);
  EXPECT_EQ(qor::ld_f64(raw(r) + 311), 2.5);
  // The fourth double, 24 bytes into the data, was written as 3 + 0.5.
  EXPECT_EQ(qor::ld_f64(raw(r) + 319 + 24), 3.5);
  // In the expanded form both ends have position 2 (reversed).
  db_seek(&o.cb, 1);
  db_read_ex2(&o.cb, &r);
  EXPECT_EQ(qor::ld_i16(raw(r) + 309), 2);
  EXPECT_EQ(qor::ld_i16(raw(r) + 321), 2);
  db_skp(&o.cb);
  // The list must match the one used for writing, in the same order, because the walk pairs each
  // kind with the next element.
  for (int16_t k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 25, 26, 27}) {
    db_element_compact c;
    db_read(&o.cb, &c, 0);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&c);
    EXPECT_EQ(c.kind, k);
    EXPECT_EQ(c.layno, 2);
    // Kinds 6, 10, 16 and 17 have no case and keep length 0, so only their kind and layer are
    // checked.
    int off = 0, len = 0;
    switch (k) {
      case 1: case 25: off = 8; len = k == 1 ? 16 : 47; break;
      case 7: off = 18; len = 40; break;
      case 8: off = 18; len = 24; break;
      case 9: off = 18; len = 16; break;
      case 19: off = 16; len = 26; break;
      case 2: off = 34; len = 32; break;
      case 3: off = 34; len = 48; break;
      case 4: off = 34; len = 24; break;
      case 18: off = 34; len = 104; break;
      case 26: off = 34; len = 83; break;
      case 27: off = 34; len = 9; break;
      case 5: off = 38; len = 24; break;
      case 15: off = 38; len = 18; break;
      case 11: off = 46; len = 32; break;
      case 12: off = 46; len = 48; break;
      case 20: off = 6; len = 62; break;
    }
    // For kind 2 the first byte compared is at 34 and must be 34 * 7 + 2 = 240.
    for (int i = 0; i < len; ++i) ASSERT_EQ(b[off + i], uint8_t((off + i) * 7 + k)) << k << " byte " << i;
    db_skp(&o.cb);
  }
}

TEST(DfaElements, StoredKindRules) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    uint8_t m52[40] = {};
    qor::st_i16(m52, -52);
    qor::st_i16(m52 + 2, 4);
    qor::st_f64(m52 + 8, 9.5);
    b.raw(m52, sizeof m52);
    uint8_t k123[12] = {};
    qor::st_i16(k123, 123);
    b.raw(k123, sizeof k123);
  }
  Open o;
  db_head(&o.cb);
  db_element_ex r;
  db_read_ex2(&o.cb, &r);
  EXPECT_EQ(r.kind, -52);
  EXPECT_EQ(r.layno, 4);
  // The double stored at offset 8, right behind the attribute number, appears at 307 in the
  // expanded record.
  EXPECT_EQ(qor::ld_f64(raw(r) + 307), 9.5);
  db_skp(&o.cb);
  db_read_ex2(&o.cb, &r);
  // Kind 123 is not known to db_read_ex2, which answers kind 0 instead of the stored number; of
  // the 12 stored bytes 10 are then left.
  EXPECT_EQ(r.kind, 0);
  int16_t rest;
  db_rest_record(&o.cb, &rest);
  EXPECT_EQ(rest, 10);  // nothing but the kind was read
}

TEST(DfaElements, ParameterSets) {
  qortest::TempWorkspace ws;
  make_current();
  Open o;
  for (int i = 0; i < 3; ++i) {
    db_eof(&o.cb);
    auto r = drawfix::point_rec(i, i);
    db_write_ex2(&o.cb, &r);
    cut_skp(&o.cb);
  }
  uint8_t name[17];
  set_pstr(name, "GRP");
  // With the flag and no set in the range nothing is written.
  db_prmset_make(&o.cb, 5, name, 0, 1, 3, 1);
  int32_t n;
  db_eof(&o.cb);
  db_rtn(&o.cb, &n);
  // At the end db_rtn gives the number the next element would get: three points make it 4, and a
  // set written by the call above would have made it 5.
  EXPECT_EQ(n, 4);
  db_prmset_make(&o.cb, 5, name, 9, 1, 3, 0);  // element 4: members 1..3
  // The range may run past the last element: it ends at 10 while the drawing has four.
  db_prmset_make(&o.cb, 6, name, 0, 1, 10, 1); // element 5: collects set 4
  db_seek(&o.cb, 4);
  db_element_ex r;
  db_read_ex2(&o.cb, &r);
  EXPECT_EQ(r.kind, 13);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(raw(r) + 4), 16), "GRP             ");
  EXPECT_EQ(qor::ld_i32(raw(r) + 20), 9);
  int32_t members[3];
  // db_read_ex2 stops after the fixed part of the set, so the member numbers follow at the cursor,
  // 4 bytes each.
  db_get(&o.cb, members, 12);
  EXPECT_EQ(members[2], 3);
  db_prmset_del(&o.cb, 5);
  // One call naming set 5 changes the answer for all five elements: points 1 to 3, the set itself
  // at 4, and set 6 at 5, which had collected it.
  for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(db_seek(&o.cb, k), 3) << k;
}

TEST(DfaElements, DimensionExtendedDataFollowsTheGeometry) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    b.line(0, 0, 10, 0);
    uint8_t in[17];
    // The 17 bytes are a leading byte and a point as two unaligned doubles at 1 and 9, here (5,
    // 3).
    in[0] = 1;
    qor::st_f64(in + 1, 5.0);
    qor::st_f64(in + 9, 3.0);
    EXPECT_EQ(db_put_dim_exdata(&b.cb(), 1, in), 0);
    uint8_t out[17];
    EXPECT_EQ(db_get_dim_exdata(&b.cb(), 1, out), 0);
    EXPECT_EQ(0, std::memcmp(in, out, 17));
    EXPECT_EQ(db_get_dim_exdata(&b.cb(), 2, out), -1);
  }
  // Move the line by (100, 0): the kept point follows.
  {
    Open o;
    db_seek(&o.cb, 1);
    auto r = drawfix::line_rec(100, 0, 110, 0);
    // Without db_eof the write goes over element 1 where it stands. The new line has the same
    // stored length, so db_skp is enough and nothing has to be cut.
    db_write_ex2(&o.cb, &r);
    db_skp(&o.cb);
  }
  Open o;
  uint8_t out[17];
  ASSERT_EQ(db_get_dim_exdata(&o.cb, 1, out), 0);
  // The line moved by 100 in x alone, so 5 becomes 105 and 3 stays.
  EXPECT_NEAR(qor::ld_f64(out + 1), 105.0, 1e-9);
  EXPECT_NEAR(qor::ld_f64(out + 9), 3.0, 1e-9);
}

// Elements of every length around the page ends: each field read from a
// page, across a page end or ending on one gives the stored bytes, and a
// cut element reads its bytes, then zeros, with the cursor at its end.
TEST(DfaElements, RecordsReadAlikeAroundPageEnds) {
  qortest::TempWorkspace ws;
  make_current();
  std::vector<std::vector<uint8_t>> stored;
  {
    drawfix::Builder b(kPath);
    // The first three are long enough that the reads of the kind, of the
    // layer and view field and of the attribute number of the next one
    // end on a page end.
    for (int i = 0; i < 243; ++i) {
      // From the fourth element on, two of three have the full 112 bytes of this kind, 8 of head
      // and 104 of data. The third is cut to between 3 and 111 bytes, for example 3 + 35 = 38 for
      // i = 5, so that the ends drift across the pages.
      const size_t len = i < 3 ? size_t(i == 1 ? 2044 : 2046) : i % 3 == 2 ? size_t(3 + (i * 7) % 109) : 112;
      std::vector<uint8_t> e(len);
      for (size_t k = 0; k < len; ++k) e[k] = uint8_t(31 * i + 7 * int(k) + 1);
      qor::st_i16(e.data(), 18);
      for (size_t k = 4; k < 8 && k < len; ++k) e[k] = 0;  // no view field, no attribute entry
      b.raw(e.data(), e.size());
      stored.push_back(std::move(e));
    }
  }
  Open o;
  int32_t n = 0;
  size_t i = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) != 1 && i < stored.size(); db_skp(&o.cb), ++i) {
    const auto& e = stored[i];
    db_element_ex got;
    db_read_ex2(&o.cb, &got);
    const uint8_t* g = raw(got);
    // The expected record is built from the stored bytes alone: 2 to 5 stay in place and 8 to 111
    // move to 307 to 410. A 38-byte element thus fills 307 to 336 and leaves zeros behind.
    std::vector<uint8_t> want(412, 0);
    qor::st_i16(want.data(), 18);
    for (size_t k = 2; k < 6 && k < e.size(); ++k) want[k] = e[k];
    for (size_t k = 8; k < e.size() && k < 112; ++k) want[307 + k - 8] = e[k];
    EXPECT_EQ(0, std::memcmp(g, want.data(), 6)) << i;
    EXPECT_EQ(0, std::memcmp(g + 307, want.data() + 307, 104)) << i;
    int16_t rest = -1;
    db_rest_record(&o.cb, &rest);
    EXPECT_EQ(rest, std::max(0, int(e.size()) - 112)) << i;
    // The answer 2 means that a read went past the element's end, not merely up to it: an element
    // of exactly 112 bytes also has no rest but answers 0.
    EXPECT_EQ(db_rtn(&o.cb, &n), e.size() < 112 ? 2 : 0) << i;
  }
  EXPECT_EQ(i, stored.size());
}

// A record written again takes the attribute numbers of its own drawing
// (the numbers kept from the last record of its kind do not outlive the
// drawing they were found in), and a line naming its kind is told apart
// from an unnamed one of the same values.
TEST(DfaElements, RecordsWrittenAgainTakeTheirDrawingsAttributeNumbers) {
  qortest::TempWorkspace ws;
  // The attribute number a line is stored with (after kind, layer, view field).
  auto append = [](dfa_dbcb& cb, int16_t pen, const char* name) {
    auto r = drawfix::line_rec(0, 0, 1, 1, pen);
    if (name) std::memcpy(raw(r) + DFA_EX_LNAME, name, std::strlen(name) + 1);
    db_eof(&cb);
    int32_t n = 0;
    db_rtn(&cb, &n);
    db_write_ex2(&cb, &r);
    cut_skp(&cb);
    EXPECT_EQ(db_seek(&cb, n), 0);
    const uint8_t* b = nullptr;
    EXPECT_GE(db_view(&cb, &b), 8);
    return b ? qor::ld_i16(b + 6) : int16_t(0);
  };
  {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, "B:\\A.DRW", 0, 0), 0);
    // Numbers are given in order of first use within a drawing: pen 5 gets 1, pen 3 gets 2.
    EXPECT_EQ(append(cb, 5, nullptr), 1);
    EXPECT_EQ(append(cb, 3, nullptr), 2);
    ASSERT_EQ(db_close(&cb), 0);
  }
  {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, "B:\\B.DRW", 0, 0), 0);
    // The same pen was 2 in the first drawing; a number carried over from there would show up here
    // as 2 instead of 1.
    EXPECT_EQ(append(cb, 3, nullptr), 1);
    EXPECT_EQ(append(cb, 3, nullptr), 1);
    ASSERT_EQ(db_close(&cb), 0);
  }
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, "B:\\A.DRW", 0, 0), 0);
  // Back in the first drawing the entries from its earlier session are found again, so pen 3 is 2,
  // although the record written just before, in the other drawing, had 1.
  EXPECT_EQ(append(cb, 3, nullptr), 2);
  EXPECT_EQ(append(cb, 3, nullptr), 2);
  EXPECT_EQ(append(cb, 5, nullptr), 1);
  const int16_t named = append(cb, 3, "破線A");
  // The values equal those of entry 2 and only the name differs, which calls for a new entry.
  // Going back and forth between named and unnamed afterwards must find 2 and 3 again, and another
  // name gets 4.
  EXPECT_EQ(named, 3);
  EXPECT_EQ(append(cb, 3, nullptr), 2);
  EXPECT_EQ(append(cb, 3, "破線A"), named);
  EXPECT_EQ(append(cb, 3, "破線B"), 4);
  ASSERT_EQ(db_close(&cb), 0);
}
