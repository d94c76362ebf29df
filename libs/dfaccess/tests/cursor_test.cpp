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
