// The calls made of other calls (y4dbcal/derived.h) against their twins of
// the drawing-file access library: one script of calls run on two copies
// of a drawing, once through the interface and once directly on the file,
// must give the same answers and leave the same tables in the files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "fixture.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace dbcaltest;

// The answers of one run, in order.
using Answers = std::vector<double>;

struct Ops {
  std::function<void(int16_t)> set_penmode;
  std::function<int16_t()> get_penmode;
  std::function<uint8_t(int16_t, uint8_t*)> get_paint;
  std::function<void(int16_t, uint32_t)> put_paint;
  std::function<void()> copy_pen_to_paint;
  std::function<uint8_t(int16_t, uint8_t*)> get_pixel;
  std::function<void(int16_t, uint8_t)> put_pixel;
  std::function<uint8_t(int16_t, float*, uint8_t*)> get_width_ex;
  std::function<int16_t()> pasted_up;
  std::function<int16_t()> pasted_down;
  std::function<void(int16_t, uint32_t)> put_colour;
};

Answers script(const Ops& o) {
  Answers a;
  auto rgbf = [&](uint8_t ok, const uint8_t* v) {
    a.push_back(ok);
    for (int i = 0; i < 4; ++i) a.push_back(v[i]);
  };
  for (int16_t m : {16, 256, 64, 0, 32}) {
    o.set_penmode(m);
    a.push_back(o.get_penmode());
  }
  uint8_t v[4];
  o.put_paint(0, 0x01020304u);
  o.put_paint(255, 0x0A0B0C0Du);
  o.put_paint(256, 0x11111111u);  // out of range: nothing
  o.put_paint(-1, 0x11111111u);
  for (int16_t k : {0, 255, 256, -1, 7}) {
    std::memset(v, 9, 4);
    rgbf(o.get_paint(k, v), v);
  }
  o.put_colour(3, 0x00332211u);
  o.copy_pen_to_paint();
  for (int16_t k : {0, 3, 255}) {
    std::memset(v, 9, 4);
    rgbf(o.get_paint(k, v), v);
  }
  // Pixel widths: an existing entry keeps its width; a new index up to 16
  // raises the count; 17 and 0 are refused.
  o.put_pixel(1, 4);
  o.put_pixel(3, 6);
  o.put_pixel(17, 9);
  o.put_pixel(0, 9);
  for (int16_t n : {1, 2, 3, 4, 17, 0}) {
    uint8_t p = 77;
    a.push_back(o.get_pixel(n, &p));
    a.push_back(p);
    float w = -1;
    p = 77;
    a.push_back(o.get_width_ex(n, &w, &p));
    a.push_back(w);
    a.push_back(p);
  }
  for (int i = 0; i < 12; ++i) a.push_back(o.pasted_up());
  for (int i = 0; i < 12; ++i) a.push_back(o.pasted_down());
  return a;
}

Ops interface_ops(uint8_t* db) {
  return {[db](int16_t m) { DB_SET_PENMODE(db, m); },
          [db] { return DB_GET_PENMODE(db); },
          [db](int16_t k, uint8_t* v) { return DB_GET_PAINT_COLOR(db, k, v); },
          [db](int16_t k, uint32_t c) { DB_PUT_PAINT_COLOR(db, k, c); },
          [db] { DB_COPY_COLOR_PEN_TO_PAINT(db); },
          [db](int16_t n, uint8_t* p) { return DB_GET_PIXEL_LWIDTH(db, n, p); },
          [db](int16_t n, uint8_t p) { DB_PUT_PIXEL_LWIDTH(db, n, p); },
          [db](int16_t n, float* w, uint8_t* p) { return DB_GET_LWIDTHINFO_EX(db, n, w, p); },
          [db] { return DB_PASTIMG_COUNT_UP(db); },
          [db] { return DB_PASTIMG_COUNT_DOWN(db); },
          [db](int16_t n, uint32_t c) {
            uint8_t v[4];
            qor::st_u32(v, c);
            DB_PUT_COLORINFO(db, n, v);
          }};
}

Ops file_ops(dfa_dbcb* cb) {
  return {[cb](int16_t m) { db_set_penmode(cb, m); },
          [cb] { return db_get_penmode(cb); },
          [cb](int16_t k, uint8_t* v) { return db_get_paint_color(cb, k, v); },
          [cb](int16_t k, uint32_t c) { db_put_paint_color(cb, k, c); },
          [cb] { db_copy_color_pen_to_paint(cb); },
          [cb](int16_t n, uint8_t* p) { return db_get_pixel_lwidth(cb, n, p); },
          [cb](int16_t n, uint8_t p) { db_put_pixel_lwidth(cb, n, p); },
          [cb](int16_t n, float* w, uint8_t* p) { return db_get_lwidthinfo_ex(cb, n, w, p); },
          [cb] { return db_pastimg_count_up(cb); },
          [cb] { return db_pastimg_count_down(cb); },
          [cb](int16_t n, uint32_t c) { db_put_colorinfo(cb, n, c); }};
}

// What the drawing-file library reads of the tables the script changed.
Answers tables_of(const std::string& path) {
  Answers a;
  dfa_dbcb cb{};
  EXPECT_EQ(db_open_long(&cb, path.c_str()), 0);
  a.push_back(db_get_penmode(&cb));
  for (int16_t k : {0, 3, 255}) {
    uint8_t v[4] = {};
    a.push_back(db_get_paint_color(&cb, k, v));
    for (uint8_t b : v) a.push_back(b);
  }
  a.push_back(db_rep_lwidthmax(&cb));
  a.push_back(db_pastimg_count_get(&cb));
  db_close(&cb);
  return a;
}

void expect_same(const Answers& got, const Answers& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "answer " << i;
}

TEST_F(Y4dbcal, DerivedCallsAnswerAsTheirFileTwins) {
  std::string p1 = make_drawing("B:\\TWIN1.DRW");
  std::string p2 = make_drawing("B:\\TWIN2.DRW");
  // The new file's line widths as both libraries start with them.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, p2.c_str()), 0);
  int16_t widths = db_rep_lwidthmax(&cb);
  Answers direct = script(file_ops(&cb));
  db_close(&cb);

  ASSERT_EQ(DB_OPEN_LONG(dbcb, p1.c_str()), 0);
  ASSERT_EQ(DB_REP_LWIDTHMAX(dbcb), widths);
  Answers through = script(interface_ops(dbcb));
  ASSERT_EQ(DB_CLOSE(dbcb), 0);

  expect_same(through, direct);
  expect_same(tables_of(p1), tables_of(p2));
}

TEST_F(Y4dbcal, DerivedCallsOnNothingOpen) {
  // Both libraries on a block that designates nothing.
  dfa_dbcb cb{};
  uint8_t none[kDbcalDbcbSize] = {};
  qor::st_i16(none + 256, -1);
  expect_same(script(interface_ops(none)), script(file_ops(&cb)));
}

}  // namespace
