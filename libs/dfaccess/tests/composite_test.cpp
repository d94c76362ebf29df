// The composite-element builders of the fixture library: each drawing read
// back as its stored elements, at the offsets the readers of those kinds
// use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfix/composite.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace {

using drawfix::Elements;

// Builds two drawings with the fixture builders, closes them and checks each one twice: first as
// raw element bytes at fixed offsets, then through the library's attribute and expanded-record
// calls on a reopened cursor. The numbers the builders return index the elements read back, and
// attribute numbers found in those bytes feed the second pass. The three loaders here check no
// bounds, so an offset must leave 2, 4 or 8 bytes in the element.
int16_t i16(const std::vector<uint8_t>& b, size_t at) { return qor::ld_i16(b.data() + at); }
int32_t i32(const std::vector<uint8_t>& b, size_t at) { return qor::ld_i32(b.data() + at); }
double f64(const std::vector<uint8_t>& b, size_t at) { return qor::ld_f64(b.data() + at); }

TEST(DrawfixComposite, BlocksInsertsAndDimensions) {
  qortest::TempWorkspace ws;
  int32_t l1, l2, blk, ins, d1, d2, grp;
  {
    drawfix::Builder b("B:\\COMP.DRW");
    ASSERT_TRUE(b.ok());
    // A braced list is evaluated left to right, so the line is written first and the circle
    // second, which is what lets l1 and l2 be fixed at 1 and 2 below. The extent's top of 7 is the
    // circle's centre height 5 plus its radius 2.
    blk = drawfix::add_block(b, {drawfix::member_line(b, 0, 0, 10, 0), drawfix::member_circle(b, 5, 5, 2, 3)},
                             0, 0, 10, 7);
    ins = drawfix::add_insert(b, blk, 100, 50, 1.5, 2, 3, 4, 6, false, false);
    // Six different roles share small numbers here; they come back below as FACE1 3, FACE2 1,
    // ASIZE 2.0, EKIND 5, EPOS 2 and ESIZE 4.0.
    drawfix::Arrows a{3, 1, 2.0, 5, 2, 4.0};
    d1 = drawfix::add_dimension(b, 0, 0, 10, 0, a);
    d2 = drawfix::add_arc_dimension(b, 10, 0, 0, 10, -10, 0);
    grp = drawfix::add_dimension_group(b, {d1, d2});
    b.close();
    l1 = 1;
    l2 = 2;
  }
  Elements e = drawfix::read_elements("B:\\COMP.DRW");
  // Two members, the block, the insert, two dimensions and the group make seven.
  ASSERT_EQ(e.size(), 7u);
  // Members first (kind + 50), then the block naming them.
  EXPECT_EQ(i16(e[l1], 0), 52);
  // Coordinates start after an 8-byte head, so 16 bytes further on is the third double, the line's
  // end x.
  EXPECT_EQ(f64(e[l1], 8 + 16), 10.0);
  EXPECT_EQ(i16(e[l2], 0), 54);
  // A 40-byte fixed part, then one 4-byte element number for each of the two members.
  ASSERT_EQ(e[blk].size(), 40u + 8u);
  EXPECT_EQ(i16(e[blk], 0), 28);
  EXPECT_EQ(f64(e[blk], 8 + 24), 7.0);
  EXPECT_EQ(i32(e[blk], 40), l1);
  EXPECT_EQ(i32(e[blk], 44), l2);
  // The insert as the breakdown reads it: 55 bytes.
  const auto& in = e[ins];
  // The last double starts at 47 and ends at 55. The block number at 11 takes four bytes, which
  // puts the doubles from 15 on at odd offsets.
  ASSERT_EQ(in.size(), 55u);
  EXPECT_EQ(i16(in, 0), 25);
  EXPECT_EQ(i16(in, 2), 4);
  EXPECT_EQ(i16(in, 8), 0);  // members take the insert's layer
  EXPECT_EQ(in[10] & 1, 0);  // and its pen
  EXPECT_EQ(i32(in, 11), blk);
  EXPECT_EQ(f64(in, 15), 100.0);
  EXPECT_EQ(f64(in, 23), 50.0);
  EXPECT_EQ(f64(in, 31), 1.5);
  EXPECT_EQ(f64(in, 39), 2.0);
  EXPECT_EQ(f64(in, 47), 3.0);
  // The dimension group: value, name and type length-prefixed, members.
  const auto& g = e[grp];
  ASSERT_EQ(g.size(), 60u + 8u);
  EXPECT_EQ(i16(g, 0), 13);
  // Byte 4 holds the name's length and the characters follow from 5; the type repeats this at 20
  // and 21.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.data() + 5), g[4]), "寸法線");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.data() + 21), g[20]), "_DIM01");
  EXPECT_EQ(i32(g, 60), d1);
  EXPECT_EQ(i32(g, 64), d2);

  // The attributes behind the numbers: the insert's pen, the dimension's
  // arrows and points through the expanded record.
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\COMP.DRW"), 0);
  int16_t pen = 0;
  // Offset 6 holds an attribute number, not the pen itself, so the pen has to be looked up in the
  // open drawing.
  get_att_pnt(&cb, i16(in, 6), &pen);
  EXPECT_EQ(pen, 6);
  int16_t lpen = 0, lkind = 0;
  uint8_t nseg = 0;
  get_att_line_ex(&cb, i16(e[l2], 6), &lpen, &lkind, &nseg, nullptr);
  EXPECT_EQ(lpen, 3);
  db_element_ex r{};
  db_seek(&cb, d1);
  ASSERT_EQ(db_read_ex2(&cb, &r), 0);
  // p aliases r, so the second db_read_ex2 below replaces the bytes p sees, and the checks on d1
  // must come before it.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
  EXPECT_EQ(r.kind, 11);
  EXPECT_EQ(qor::ld_i16(p + DFA_EX_FACE1), 3);
  EXPECT_EQ(qor::ld_i16(p + DFA_EX_FACE2), 1);
  EXPECT_EQ(qor::ld_f64(p + DFA_EX_ASIZE), 2.0);
  EXPECT_EQ(qor::ld_i16(p + DFA_EX_EKIND), 5);
  EXPECT_EQ(qor::ld_i16(p + DFA_EX_EPOS), 2);
  EXPECT_EQ(qor::ld_f64(p + DFA_EX_ESIZE), 4.0);
  // The points start at 331 as consecutive doubles; the third is the second point's x, 10.
  EXPECT_EQ(qor::ld_f64(p + 331 + 16), 10.0);
  db_seek(&cb, d2);
  ASSERT_EQ(db_read_ex2(&cb, &r), 0);
  EXPECT_EQ(r.kind, 12);
  // The arc dimension was given six coordinates, so offsets 32 and 40 are the fifth and sixth: -10
  // and 0.
  EXPECT_EQ(qor::ld_f64(p + 331 + 40), 0.0);
  EXPECT_EQ(qor::ld_f64(p + 331 + 32), -10.0);
  db_close(&cb);
}

TEST(DrawfixComposite, PaintAreasArrowPolylinesAndLongTexts) {
  qortest::TempWorkspace ws;
  drawfix::HatchPattern hp;
  // Two families with differing values, so that a swapped field or a wrong stride between families
  // shows up in the record read below.
  hp.families = {{1, 2.0, 3.0, 0.5, 1.25}, {1, 0, 0, 1.0, 2.0}};
  // 81 bytes, one more than 80, with a two-byte character across that boundary: a cut at 80 would
  // split it and fail the comparison below.
  std::string text(81, 'A');
  text[79] = '\x88';  // a lead byte as the 80th byte
  text[80] = '\x9F';
  int32_t outer, hole, area, plain, lead, txt;
  {
    drawfix::Builder b("B:\\PAINT.DRW");
    ASSERT_TRUE(b.ok());
    outer = drawfix::add_block(b, {drawfix::member_polyline(b, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})});
    hole = drawfix::add_block(b, {drawfix::member_line(b, 4, 4, 6, 4), drawfix::member_line(b, 6, 4, 6, 6),
                                  drawfix::member_line(b, 6, 6, 4, 6), drawfix::member_line(b, 4, 6, 4, 4)});
    drawfix::PaintArea pa;
    // The hole's number is passed negated, and the sign must survive into the stored element.
    pa.boundaries = {outer, -hole};
    pa.ref_x = 1;
    pa.ref_y = 2;
    pa.cx = pa.cy = 5;
    pa.r = 7.5;
    pa.hatch = &hp;
    area = drawfix::add_paint_area(b, pa);
    // pa is reused, so its reference point and circle carry over; just the hatch, the pattern and
    // the boundaries change.
    pa.hatch = nullptr;
    pa.pattern = 1;
    pa.boundaries = {-outer};
    plain = drawfix::add_paint_area(b, pa);
    lead = drawfix::add_arrow_polyline(b, {{0, 0}, {5, 0}, {5, 5}}, 3, 1, 2.5);
    txt = drawfix::add_long_text(b, 0, 0, 81, 0, text, 2.0, "EXTRA");
    b.close();
  }
  Elements e = drawfix::read_elements("B:\\PAINT.DRW");
  // The polyline member: head, face attribute, five vertices.
  ASSERT_EQ(e[1].size(), 10u + 5 * 16);
  EXPECT_EQ(i16(e[1], 0), 56);
  // The paint area: 30-byte first piece, 50-byte extent, further groups.
  const auto& a = e[area];
  // The first boundary number sits in the first piece at 26; the second follows the extent at 80
  // and adds the last four bytes.
  ASSERT_EQ(a.size(), 30u + 50u + 4u);
  EXPECT_EQ(i16(a, 0), 29);
  EXPECT_EQ(f64(a, 10), 1.0);
  EXPECT_EQ(f64(a, 18), 2.0);
  EXPECT_EQ(i32(a, 26), outer);
  EXPECT_EQ(i16(a, 30), 4);
  // The extent's doubles start at 32 with the centre, so the radius is the third, at 48.
  EXPECT_EQ(f64(a, 32 + 16), 7.5);
  EXPECT_EQ(i32(a, 80), -hole);
  // A single boundary fits in the first piece, so nothing follows the extent and the size stays 30
  // + 50.
  ASSERT_EQ(e[plain].size(), 80u);
  EXPECT_EQ(i32(e[plain], 26), -outer);
  // The polyline with curve: 10-byte head, three vertices.
  ASSERT_EQ(e[lead].size(), 10u + 48u);
  EXPECT_EQ(i16(e[lead], 0), 10);
  EXPECT_EQ(f64(e[lead], 10 + 40), 5.0);
  // The long text: 50-byte fixed part and all 81 bytes.
  const auto& t = e[txt];
  ASSERT_EQ(t.size(), 50u + 81u);
  EXPECT_EQ(i16(t, 0), 7);
  // The third double after the 8-byte head is the x of the second point passed in, 81; the byte
  // count at 48 is also 81 but stored separately.
  EXPECT_EQ(f64(t, 24), 81.0);
  EXPECT_EQ(i16(t, 48), 81);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.data() + 50), 81), text);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\PAINT.DRW"), 0);
  int16_t ink = 0, pattern = 0;
  get_att_face(&cb, i16(a, 8), &ink, &pattern);
  // The hatched area reads back pattern 300, although pa.pattern was not set before it was added;
  // the unhatched one keeps the 1 it was given.
  EXPECT_EQ(pattern, 300);
  get_att_face(&cb, i16(e[plain], 8), &ink, &pattern);
  EXPECT_EQ(pattern, 1);
  uint8_t rec[200] = {};
  ASSERT_EQ(db_get_prim_exdata(&cb, area, -6, rec, sizeof rec), 141);
  EXPECT_EQ(qor::ld_i16(rec + 2), 2);
  EXPECT_EQ(rec[4], 2);
  // Families start at 5 and take 34 bytes each, a 16-bit number and four doubles: 2.0 is at 2
  // within the first, 1.25 at 26, and the second family's 1.0 at 34 + 18.
  EXPECT_EQ(qor::ld_f64(rec + 5 + 2), 2.0);
  EXPECT_EQ(qor::ld_f64(rec + 5 + 26), 1.25);
  EXPECT_EQ(qor::ld_f64(rec + 5 + 34 + 18), 1.0);
  // An area added without a hatch must yield no such record, so the result stays below 1.
  EXPECT_LT(db_get_prim_exdata(&cb, plain, -6, rec, sizeof rec), 1);
  int16_t skind = 0, spos = 0, ek = 0, ep = 0;
  double ss = 0, es = 0;
  get_att_arrow_ex(&cb, i16(e[lead], 8), &skind, &spos, &ss, &ek, &ep, &es);
  EXPECT_EQ(skind, 3);
  EXPECT_EQ(spos, 1);
  EXPECT_EQ(ss, 2.5);
  int16_t pen = 0, font = 0;
  double size = 0, ratio = 0;
  uint8_t italic = 0;
  EXPECT_EQ(get_att_symb_ex(&cb, i16(t, 6), &pen, &font, &size, &ratio, &italic), 0);
  EXPECT_EQ(size, 2.0);
  EXPECT_EQ(ratio, 1.0);
  uint8_t ext[258] = {};
  // Seven bytes: a 16-bit length of 5, then the five characters of "EXTRA".
  ASSERT_EQ(db_get_prim_exdata(&cb, txt, -3, ext, sizeof ext), 7);
  EXPECT_EQ(qor::ld_i16(ext), 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ext + 2), 5), "EXTRA");
  db_close(&cb);
}

}  // namespace
