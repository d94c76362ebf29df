// Parts lists, paint areas and holes.
#include <cmath>

#include "common.h"

using namespace dfatest;

// Two lists are written in an inner scope and read back through a second open, so what is checked
// has gone through a close.
TEST(DfaParts, ListsBoxesAndReading) {
  qortest::TempWorkspace ws;
  make_current();
  int32_t block, block2;
  {
    Open o;
    uint8_t name[20];
    set_pstr(name, "EMPTY");
    db_put_parts_prm_start(&o.cb, name);
    EXPECT_EQ(db_put_parts_prm_end(&o.cb), -1);
    EXPECT_EQ(o.cb.parts_ctx, 0u);
    // With no list open the call is refused, so the null element does not matter here.
    EXPECT_EQ(db_put_parts_prm(&o.cb, nullptr), -1);
    set_pstr(name, "VERT");
    db_put_parts_prm_start(&o.cb, name);
    auto l = drawfix::line_rec(5, 0, 5, 10);
    EXPECT_GT(db_put_parts_prm(&o.cb, &l), 0);
    auto p = drawfix::polyline_rec();
    EXPECT_GT(db_put_parts_prm(&o.cb, &p), 0);
    // The points belong to the polyline put just before. They reach y = 12, beyond the line's 10,
    // so the height of 12 checked below shows that point data counts towards the box.
    double pts[4] = {5, 2, 5, 12};
    EXPECT_EQ(db_put_parts_prm_data(&o.cb, pts, sizeof pts), 0);
    auto bad = drawfix::line_rec(0, 0, 1, 1);
    bad.kind = 28;
    // A kind that cannot be a part is refused, but the list stays open and can still be ended
    // normally.
    EXPECT_EQ(db_put_parts_prm(&o.cb, &bad), -1);
    block = db_put_parts_prm_end(&o.cb);
    // The line is element 1 and the polyline element 2, so the list's own number is 3. The refused
    // part and the empty list used up no number.
    EXPECT_EQ(block, 3);
    set_pstr(name, "ARC");
    db_put_parts_prm_start(&o.cb, name);
    auto a = drawfix::arc_rec(1, 0, 0, 1, -1, 0);  // upper half circle
    db_put_parts_prm(&o.cb, &a);
    block2 = db_put_parts_prm_end(&o.cb);
  }
  Open o;
  uint8_t name[20];
  double x, y, w, h;
  ASSERT_EQ(db_get_parts_headr(&o.cb, block, name, &x, &y, &w, &h), 0);
  EXPECT_EQ(pstr(name), "VERT");
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, 1.0);  // all parts on one vertical line
  EXPECT_EQ(h, 12);
  // Element 1 exists but is a part, not a list, which gives -1. Number 99 does not exist, which
  // gives -2.
  EXPECT_EQ(db_get_parts_headr(&o.cb, 1, name, &x, &y, &w, &h), -1);
  EXPECT_EQ(db_get_parts_headr(&o.cb, 99, name, &x, &y, &w, &h), -2);
  ASSERT_EQ(db_get_parts_headr(&o.cb, block2, name, &x, &y, &w, &h), 0);
  EXPECT_NEAR(x, -1, 1e-9);
  EXPECT_NEAR(w, 2, 1e-9);
  EXPECT_NEAR(h, 1, 1e-9);
  set_pstr(name, "ARC");
  EXPECT_EQ(db_serch_parts(&o.cb, name), block2);
  ASSERT_EQ(db_get_parts_prm_start(&o.cb, block), 0);
  EXPECT_EQ(db_get_parts_prm_count(&o.cb), 2);
  db_element_ex r;
  int32_t n;
  EXPECT_EQ(db_get_parts_prm(&o.cb, &r, &n), 0);
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(db_get_parts_prm(&o.cb, &r, &n), 0);
  EXPECT_EQ(r.kind, 6);
  // Size and data refer to the part read last, here the polyline with four doubles. Asking for 48
  // bytes is refused although the buffer could hold them.
  EXPECT_EQ(db_get_parts_prm_data_size(&o.cb), 32);
  double buf[8];
  EXPECT_EQ(db_get_parts_prm_data(&o.cb, buf, 48), -100);
  EXPECT_EQ(db_get_parts_prm_data(&o.cb, buf, 32), 0);
  EXPECT_EQ(buf[3], 12);
  EXPECT_EQ(db_get_parts_prm(&o.cb, &r, &n), -2);
  db_get_parts_prm_end(&o.cb);
  EXPECT_EQ(db_get_parts_prm_count(&o.cb), 0);
  // Parts are stored with their kind raised by 50.
  db_seek(&o.cb, 1);
  db_read_ex2(&o.cb, &r);
  EXPECT_EQ(r.kind, 52);
}

TEST(DfaParts, PaintAreaWithHoles) {
  qortest::TempWorkspace ws;
  make_current();
  int32_t paint;
  {
    Open o;
    db_element_ex pr{};
    pr.kind = 29;
    pr.layno = 1;
    qor::st_i16(raw(pr) + 6, 1);
    qor::st_i16(raw(pr) + 8, 1);
    db_eof(&o.cb);
    // The number is taken at the append position before the write, because the areas and holes
    // below refer to the paint element by it.
    db_rtn(&o.cb, &paint);
    db_write_ex2(&o.cb, &pr);
    cut_skp(&o.cb);
    ASSERT_EQ(db_put_expaint_area_start(&o.cb, paint, 1), 0);
    auto c = drawfix::circle_rec(0, 0, 10);
    db_put_expaint_areaprm(&o.cb, &c);
    auto t = drawfix::text_rec(0, 0, 1, 0, 1);
    // Text cannot be a boundary. The refusal leaves the area open, and the count read back is 1.
    EXPECT_EQ(db_put_expaint_areaprm(&o.cb, &t), -1);
    EXPECT_EQ(db_put_expaint_area_end(&o.cb), 0);
    ASSERT_EQ(db_put_hole_start(&o.cb, paint), 0);
    for (uint8_t flag : {1, 0}) {
      db_put_holeprm_start2(&o.cb, flag);
      uint8_t part[60] = {};
      qor::st_i16(part, 3);
      qor::st_f64(part + 2, 1);
      qor::st_f64(part + 10, 1);
      qor::st_f64(part + 18, 0.5);
      db_put_holeprm(&o.cb, part);
      EXPECT_GT(db_put_holeprm_end(&o.cb), 0);
    }
    db_put_hole_end(&o.cb);
    EXPECT_EQ(db_put_hole_start(&o.cb, paint + 1), -1);
  }
  Open o;
  uint8_t flag = 9;
  ASSERT_EQ(db_get_expaint_area_start(&o.cb, paint, &flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(db_get_expaint_areaprm_count(&o.cb), 1);
  db_element_ex r;
  int32_t n;
  EXPECT_EQ(db_get_expaint_areaprm(&o.cb, &r, &n), 0);
  EXPECT_EQ(r.kind, 4);
  db_get_expaint_area_end(&o.cb);
  ASSERT_EQ(db_get_hole_start(&o.cb, paint), 0);
  EXPECT_EQ(db_get_hole_count(&o.cb), 2);
  // Holes are numbered from 1 in the order they were written, so flag 1 comes back first.
  for (int h = 1; h <= 2; ++h) {
    ASSERT_EQ(db_get_holeprm_start2(&o.cb, h, &flag), 0);
    EXPECT_EQ(flag, h == 1 ? 1 : 0);
    uint8_t part[60];
    EXPECT_EQ(db_get_holeprm(&o.cb, part), 0);
    EXPECT_EQ(qor::ld_i16(part), 3);
    EXPECT_EQ(qor::ld_f64(part + 18), 0.5);
    EXPECT_EQ(db_get_holeprm(&o.cb, part), -1);
    db_get_holeprm_end(&o.cb);
  }
  db_get_hole_end(&o.cb);
  // The bounding circle of the boundary.
  db_seek(&o.cb, paint);
  uint8_t all[84];
  db_get(&o.cb, all, 84);
  EXPECT_EQ(qor::ld_i16(all + 30), 4);
  // The circle goes round the boundary's box, not the boundary itself: radius 10 gives a 20 by 20
  // box, whose half diagonal is sqrt(400 + 400) / 2, about 14.14.
  EXPECT_NEAR(qor::ld_f64(all + 48), std::sqrt(800.0) / 2, 1e-9);
}
