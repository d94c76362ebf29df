// The element cursor: walking, reading, appending, rewriting, deleting.
#include <algorithm>

#include "common.h"

using namespace dfatest;

TEST(DfaCursor, AppendReadAndWalk) {
  qortest::TempWorkspace ws;
  make_current();
  Open o;
  ASSERT_EQ(o.rc, 0);
  int32_t n = 0;
  EXPECT_EQ(db_head(&o.cb), 1);
  EXPECT_EQ(db_rtn(&o.cb, &n), 1);
  EXPECT_EQ(n, 1);
  // Bytes 4 and 5 are the view-field number, which the library keeps at 0.
  uint8_t bytes[20];
  for (int i = 0; i < 20; ++i) bytes[i] = i == 4 || i == 5 ? 0 : uint8_t(100 + i);
  db_put(&o.cb, bytes, 20);
  EXPECT_EQ(o.cb.rtn1, 2);
  cut_skp(&o.cb);
  EXPECT_EQ(db_rtn(&o.cb, &n), 1);
  EXPECT_EQ(n, 2);
  int16_t len;
  uint8_t del, wr;
  int16_t kind, layer, b15;
  rep_prm_status(&o.cb, 1, &len, &del, &wr, &kind, &layer, &b15);
  EXPECT_EQ(len, 20);
  EXPECT_EQ(del, 0);
  EXPECT_EQ(wr, 1);
  // Reading 30 bytes of a 20-byte element gives 20 and status 2.
  db_head(&o.cb);
  EXPECT_EQ(db_rtn(&o.cb, &n), 0);
  uint8_t back[30] = {};
  db_get(&o.cb, back, 30);
  EXPECT_EQ(o.cb.rtn1, 2);
  EXPECT_EQ(0, std::memcmp(back, bytes, 20));
  uint8_t again[4] = {9, 9, 9, 9};
  db_get(&o.cb, again, 4);
  EXPECT_EQ(again[0], 9);
  // Out of range numbers and number 0 give length 0, deleted 1.
  rep_prm_status(&o.cb, 5, &len, &del, &wr, &kind, &layer, &b15);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(del, 1);
}

TEST(DfaCursor, NumbersSkipReservedIdsAndRunOn) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    for (int i = 1; i <= 300; ++i) {
      int16_t v = int16_t(i);
      ASSERT_EQ(b.raw(&v, 2), i);
    }
  }
  Open o;
  // Walk all elements and check the numbers and contents.
  int seen = 0;
  int32_t n = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb)) {
    int16_t v = 0;
    db_get(&o.cb, &v, 2);
    ++seen;
    EXPECT_EQ(v, n);
  }
  EXPECT_EQ(seen, 300);
  uint8_t e[16];
  prm_entry_get(129, e);  // external 128
  EXPECT_EQ(qor::ld_i32(e), 129);
  db_seek(&o.cb, 128);
  int16_t v = 0;
  db_get(&o.cb, &v, 2);
  EXPECT_EQ(v, 128);
}

TEST(DfaCursor, SeekDeleteRelocateAndUnendedElement) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    b.raw("AAAA\0\0", 6);
    b.raw("BBBB\0\0", 6);
    b.raw("CCCC\0\0", 6);
  }
  {
    Open o;
    EXPECT_EQ(db_iddel(&o.cb, 2), 0);
    int32_t n;
    EXPECT_EQ(db_seek(&o.cb, 2), 3);
    db_rtn(&o.cb, &n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(db_seek(&o.cb, 99), 3);
    // Writing past the end of element 1 moves it; its number stays.
    db_seek(&o.cb, 1);
    uint8_t entry_before[16], entry_after[16];
    prm_entry_get(1, entry_before);
    char skip[4];
    db_get(&o.cb, skip, 2);
    db_put(&o.cb, "xy\0\0z123", 8);
    db_skp(&o.cb);
    prm_entry_get(1, entry_after);
    EXPECT_NE(std::memcmp(entry_before + 4, entry_after + 4, 4), 0);
    db_seek(&o.cb, 1);
    char got[10] = {};
    db_get(&o.cb, got, 10);
    EXPECT_EQ(std::string(got, 10), std::string("AAxy\0\0z123", 10));
    // An in-place rewrite keeps the position.
    db_seek(&o.cb, 3);
    db_put(&o.cb, "Z", 1);
    EXPECT_EQ(o.cb.state, DFA_PUT_CALL);
    // A new element that is never ended is dropped at close.
    db_eof(&o.cb);
    db_put(&o.cb, "DDDD", 4);
  }
  Open o;
  int32_t n;
  std::string walk;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb)) {
    char c[10] = {};
    db_get(&o.cb, c, 10);
    std::string s(c, o.cb.leng);
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
    walk += s + "|";
  }
  EXPECT_EQ(walk, "AAxyz123|ZCCC|");
}

TEST(DfaCursor, StringItemsAndModeNumber) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    b.text(1, 2, "測量図");
  }
  Open o;
  db_head(&o.cb);
  db_element_ex r;
  db_read_ex2(&o.cb, &r);
  EXPECT_EQ(r.kind, 7);
  uint8_t s[90];
  db_str_read(&o.cb, s);
  EXPECT_EQ(pstr(s), "測量図");
  EXPECT_EQ(s[1 + s[0]], 0);
  // db_str_write writes length and characters.
  db_eof(&o.cb);
  uint8_t t[10];
  set_pstr(t, "AB");
  db_str_write(&o.cb, t);
  EXPECT_EQ(o.cb.leng, 4);
}

TEST(DfaCursor, DirectoryGrowsPastItsRunAndLongElementsCrossPages) {
  qortest::TempWorkspace ws;
  make_current();
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 999; ++i) pts.emplace_back(i * 0.5, -i * 0.25);
  {
    drawfix::Builder b(kPath);
    for (int i = 1; i <= 1000; ++i) {
      int32_t v[2] = {i, 0};
      ASSERT_EQ(b.raw(v, 8), i);
    }
    EXPECT_EQ(b.polyline(pts), 1001);
  }
  Open o;
  int32_t n = 0, seen = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb)) ++seen;
  EXPECT_EQ(seen, 1001);
  db_seek(&o.cb, 1000);
  int32_t v[2];
  db_get(&o.cb, v, 8);
  EXPECT_EQ(v[0], 1000);
  db_seek(&o.cb, 1001);
  db_element_ex r;
  db_read_ex2(&o.cb, &r);
  int16_t rest;
  db_rest_record(&o.cb, &rest);
  ASSERT_EQ(rest, 999 * 16);
  std::vector<double> xy(999 * 2);
  db_get(&o.cb, xy.data(), rest);
  EXPECT_EQ(o.cb.rtn1, 0);
  EXPECT_EQ(xy[2 * 998], 998 * 0.5);
  EXPECT_EQ(xy[2 * 998 + 1], -998 * 0.25);
}

// A walk that sees each element's stored bytes in place gives what reading
// them with db_get gives, element for element, moves no cursor and changes
// no byte of the drawing; elements across page ends are gathered whole.
TEST(DfaCursor, ViewWalkMatchesTheWalkThatCopies) {
  qortest::TempWorkspace ws;
  make_current();
  std::vector<int32_t> gone;
  {
    drawfix::Builder b(kPath);
    std::vector<uint8_t> big(3000);
    for (int i = 0; i < 400; ++i) {
      switch (i % 8) {
        case 0: b.line(i, 1, i + 2, 3); break;
        case 1: b.point(i, -i); break;
        case 2: b.circle(i, i, 1 + i % 9); break;
        case 3: b.text(i, 0, "\x8e\x9a TEXT", 2.0 + i % 4); break;
        case 4: b.mark(i, 2, int16_t(1 + i % 3), 1.5); break;
        case 5: b.arc(0, 0, i, 1, 2, 0); break;
        case 6: b.polyline({{0, 0}, {double(i), 1}, {2, double(i % 50)}}); break;
        default: {
          // Raw elements longer than a page: each runs across a page end.
          for (size_t k = 0; k < big.size(); ++k) big[k] = uint8_t(i + k);
          big[4] = big[5] = 0;
          b.raw(big.data(), big.size());
        }
      }
    }
    for (int32_t n = 3; n <= 400; n += 37) {
      db_iddel(&b.cb(), n);
      gone.push_back(n);
    }
  }
  const std::string before = bytes_of();
  const drawfix::Elements copied = drawfix::read_elements(kPath);
  ASSERT_EQ(copied.size(), 400u - gone.size());
  ASSERT_EQ(bytes_of(), before);
  {
    Open o;
    ASSERT_EQ(o.rc, 0);
    drawfix::Elements viewed;
    int32_t n = 0;
    int gathered = 0;
    for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb)) {
      const dfa_dbcb was = o.cb;
      const uint8_t* b = nullptr;
      const int32_t len = db_view(&o.cb, &b);
      ASSERT_GE(len, 0) << n;
      ASSERT_NE(b, nullptr);
      viewed[n].assign(b, b + len);
      if (len == 3000) ++gathered;
      EXPECT_EQ(0, std::memcmp(&was, &o.cb, sizeof was)) << n;
    }
    EXPECT_EQ(gathered, 50 - 2);  // two of the 50 long ones are deleted
    EXPECT_EQ(viewed, copied);
    // At the append position, on a deleted element: nothing to see.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&o);
    EXPECT_EQ(db_view(&o.cb, &b), -1);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(db_seek(&o.cb, gone[1]), 3);
    EXPECT_EQ(db_view(&o.cb, &b), -1);
    // Part way through an element, and past its end: still the whole of it.
    for (int32_t at : {8, 9}) {
      ASSERT_EQ(db_seek(&o.cb, at), 0);
      std::vector<uint8_t> head(4000);  // room for what a read past the end copies
      db_get(&o.cb, head.data(), at == 8 ? 6 : 4000);
      const int32_t len = db_view(&o.cb, &b);
      ASSERT_EQ(len, int32_t(copied.at(at).size()));
      EXPECT_EQ(std::vector<uint8_t>(b, b + len), copied.at(at));
    }
  }
  EXPECT_EQ(bytes_of(), before);
}

// A cursor kept past the close of its drawing takes no step and sees no
// bytes, in the middle of a page of entries and of element bytes as well.
TEST(DfaCursor, CursorKeptPastTheCloseTakesNoStep) {
  qortest::TempWorkspace ws;
  make_current();
  {
    drawfix::Builder b(kPath);
    for (int i = 0; i < 10; ++i) b.line(i, 0, i, 1);
  }
  dfa_dbcb kept{};
  {
    Open o;
    ASSERT_EQ(o.rc, 0);
    db_head(&o.cb);
    ASSERT_EQ(db_skp(&o.cb), 0);
    const uint8_t* b = nullptr;
    ASSERT_GT(db_view(&o.cb, &b), 0);
    kept = o.cb;
  }
  const dfa_dbcb was = kept;
  EXPECT_EQ(db_skp(&kept), 1);
  EXPECT_EQ(0, std::memcmp(&was, &kept, sizeof was));
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&kept);
  EXPECT_EQ(db_view(&kept, &b), -1);
  EXPECT_EQ(b, nullptr);
}

// A new element ended by the move that follows its bytes gets its length,
// its kind and layer in its entry, and loses its view-field number unless
// its kind keeps one; short elements carry no kind. Ended by cut_skp, by
// db_skp and by a further db_eof alike.
TEST(DfaCursor, AppendsEndWithTheirEntryUpToDate) {
  qortest::TempWorkspace ws;
  make_current();
  struct Case {
    int16_t kind, layer, vf;
    uint16_t len;
    int16_t want_kind, want_vf;
  };
  const Case cases[] = {
      {2, 7, 5, 40, 2, 0},     // a line: the view field goes
      {13, 3, 9, 60, 13, 9},   // a group header keeps its own
      {-4, 2, 1, 30, -4, 0},   // a hidden circle
      {99, 1, 4, 20, 0, 0},    // a kind outside the list: no kind in the entry
      {2, 5, 6, 6, 0, 6},      // shorter than a head: nothing read from it
  };
  for (int end = 0; end < 3; ++end) {
    SCOPED_TRACE(end);
    Open o;
    ASSERT_EQ(o.rc, 0);
    std::vector<int32_t> numbers;
    for (const Case& c : cases) {
      uint8_t b[64] = {};
      qor::st_i16(b, c.kind);
      qor::st_i16(b + 2, c.layer);
      qor::st_i16(b + 4, c.vf);
      for (int k = 6; k < c.len; ++k) b[k] = uint8_t(k);
      db_eof(&o.cb);
      int32_t n = 0;
      db_rtn(&o.cb, &n);
      numbers.push_back(n);
      db_put(&o.cb, b, int16_t(c.len));
      if (end == 0) cut_skp(&o.cb);
      else if (end == 1) db_skp(&o.cb);
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
      const Case& c = cases[i];
      int16_t len = 0, kind = 0, layer = 0, b15 = 0;
      uint8_t del = 1, wr = 0;
      rep_prm_status(&o.cb, numbers[i], &len, &del, &wr, &kind, &layer, &b15);
      EXPECT_EQ(len, c.len) << i;
      EXPECT_EQ(del, 0) << i;
      EXPECT_EQ(wr, 1) << i;
      EXPECT_EQ(kind, c.want_kind) << i;
      EXPECT_EQ(layer, c.len >= 8 ? c.layer : 0) << i;
      ASSERT_EQ(db_seek(&o.cb, numbers[i]), 0);
      uint8_t head[6];
      db_get(&o.cb, head, 6);
      EXPECT_EQ(qor::ld_i16(head + 4), c.want_vf) << i;
    }
  }
}

// However an append is ended and wherever its cursor comes from, the file
// holds the same bytes: across directory pages (and their links), elements
// across page ends, an element of no bytes (its slot is taken again), an
// element whose view field is cleared, and a first element deleted on the
// way (db_eof then walks past it).
TEST(DfaCursor, AppendWaysWriteTheSameFile) {
  qortest::TempWorkspace ws;
  enum Way { kEofCutSkp, kEofSkp, kHeadEofCutSkp, kEofOnceCutSkp };
  auto write = [](const char* path, Way way) {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, path, 1, 0), 0);
    if (way == kEofOnceCutSkp) db_eof(&cb);
    for (int i = 0; i < 300; ++i) {
      if (i == 150) {
        ASSERT_EQ(db_iddel(&cb, 1), 0);
      }
      if (way == kHeadEofCutSkp) db_head(&cb);
      if (way != kEofOnceCutSkp) db_eof(&cb);
      if (i == 40) {
        db_put(&cb, "", 0);
      } else if (i % 5 == 0 || i % 7 == 3) {
        uint8_t b[300] = {};
        qor::st_i16(b, 2);
        qor::st_i16(b + 2, int16_t(i % 4));
        qor::st_i16(b + 4, int16_t(i % 7 == 3 ? 9 : 0));  // a view field to clear
        for (int k = 6; k < 300; ++k) b[k] = uint8_t(i + k);
        db_put(&cb, b, i % 5 == 0 ? 300 : 44);
      } else {
        auto r = drawfix::line_rec(i, 0, i, 1, int16_t(1 + i % 3));
        db_write_ex2(&cb, &r);
      }
      if (way == kEofSkp) db_skp(&cb);
      else cut_skp(&cb);
    }
    ASSERT_EQ(db_close(&cb), 0);
  };
  write("B:\\W0.DRW", kEofCutSkp);
  const std::string want = bytes_of("B:\\W0.DRW");
  ASSERT_FALSE(want.empty());
  const struct {
    Way way;
    const char* path;
  } others[] = {{kEofSkp, "B:\\W1.DRW"}, {kHeadEofCutSkp, "B:\\W2.DRW"}, {kEofOnceCutSkp, "B:\\W3.DRW"}};
  for (const auto& o : others) {
    SCOPED_TRACE(o.path);
    write(o.path, o.way);
    EXPECT_TRUE(bytes_of(o.path) == want);
  }
  // And the walk sees every element but the deleted first and the empty one.
  Open o("B:\\W0.DRW");
  ASSERT_EQ(o.rc, 0);
  int count = 0;
  int32_t n = 0;
  for (db_head(&o.cb); db_rtn(&o.cb, &n) == 0; db_skp(&o.cb)) ++count;
  EXPECT_EQ(count, 298);
}
