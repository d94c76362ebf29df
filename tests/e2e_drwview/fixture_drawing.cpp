#include "fixture_drawing.h"

#include <cstring>

#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/record.h"

namespace drwview_test {

namespace {

int32_t add(drawfix::Builder& b, const drawfix::Stored& s) { return b.raw(s.bytes.data(), s.bytes.size()); }

db_element_ex line_on(double x1, double y1, double x2, double y2, int16_t pen, int16_t layer = 1) {
  db_element_ex r = drawfix::line_rec(x1, y1, x2, y2, pen);
  r.layno = layer;
  return r;
}

}  // namespace

Fixture build_fixture(const std::string& path) {
  Fixture f;
  drawfix::Builder b(path);
  dfa_dbcb* cb = &b.cb();
  set_psize(cb, 0, 0, 200, 150);

  // Colours 1..6 for pens 1..6; the fill's face pen 3 draws in colour 3
  // when its direct colour (colour 260) is not too dark to show; a second
  // line width of 0.8 mm, so pens 11..20 draw 0.8 mm wide.
  const uint32_t rgb[6] = {0x000000, 0x0000DC, 0x009600, 0xDC0000, 0xC800C8, 0x0078E6};
  for (int16_t k = 1; k <= 6; ++k) {
    db_put_colorinfo(cb, k, rgb[k - 1]);
    db_put_peninfo(cb, k, 1, k);
  }
  db_put_colorinfo(cb, 260, 0x009600);
  db_add_lwidthinfo(cb, 0.8f, 1);

  // Lines of four pens, two of them wide, one dashed.
  for (int k = 0; k < 4; ++k) b.add(line_on(10, 140 - 5 * k, 70, 140 - 5 * k, int16_t(1 + k)));
  b.add(line_on(10, 118, 70, 118, 12));
  b.add(line_on(10, 112, 70, 112, 14));
  db_element_ex dash = line_on(10, 106, 70, 106, 3);
  uint8_t* d = reinterpret_cast<uint8_t*>(&dash);
  qor::st_i16(d + DFA_EX_LKIND, 2);
  d[DFA_EX_SEGCNT] = 2;
  qor::st_f32(d + DFA_EX_SEGS, 3.0f);
  qor::st_f32(d + DFA_EX_SEGS + 4, 1.5f);
  b.add(dash);

  // An arc, a circle, texts in Japanese, marks.
  b.arc(80, 120, 95, 135, 110, 120);
  b.circle(135, 127, 10);
  b.text(10, 92, "道路中心線 No.1", 6);
  b.text(10, 82, "測点 ＳＰ－３", 4);
  b.mark(160, 130, 2, 3);
  b.mark(175, 130, 7, 3);

  const int16_t line_attr = att_line(cb, 5, 1, 0, 0, 0);

  // A fill of a square (150, 60) - (190, 100) around a round hole.
  std::vector<int32_t> square;
  const double sq[5][2] = {{150, 60}, {190, 60}, {190, 100}, {150, 100}, {150, 60}};
  for (int k = 0; k < 4; ++k) {
    drawfix::Stored m(52, 1, line_attr);
    m.reals({sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1]});
    square.push_back(add(b, m));
  }
  drawfix::Stored ring(54, 1, line_attr);
  ring.reals({170, 80, 8});
  int32_t ring_no = add(b, ring);
  int32_t border = add(b, drawfix::block_rec(150, 60, 190, 100, square));
  int32_t hole = add(b, drawfix::block_rec(162, 72, 178, 88, {ring_no}));
  const int16_t face = att_face(cb, 3, 1);
  f.fill = add(b, drawfix::fill2_rec(1, line_attr, face, border, {hole}, 170, 80, 29));

  // Two collinear dimension lines that share an end, in one group.
  const int16_t arrows = att_arrow(cb, 2, 3, 3.0);
  std::vector<int32_t> dims;
  for (double x : {10.0, 50.0}) {
    drawfix::Stored dim(11, 1, att_line(cb, 4, 1, 0, 0, 0));
    dim.i16(arrows).reals({x, 20, x + 40, 20});
    dims.push_back(add(b, dim));
  }
  f.dim_group = add(b, drawfix::dim_group_rec("DIMLINE", dims));

  // A block of a circle and a line, inserted under scales 2 and 1.
  drawfix::Stored c(54, 1, line_attr);
  c.reals({0, 0, 5});
  drawfix::Stored l(52, 1, line_attr);
  l.reals({-5, 0, 5, 0});
  int32_t blk = add(b, drawfix::block_rec(-5, -5, 5, 5, {add(b, c), add(b, l)}));
  f.insert = add(b, drawfix::insert_rec(1, att_pnt(cb, 2), blk, 120, 30, 0, 2, 1));

  // A scale of 60 ticks along the foot of the paper: the drawing holds more
  // than 50 elements, so a redraw polls the Pause key on its way.
  for (int k = 0; k < 60; ++k) b.add(line_on(10 + 3 * k, 4, 10 + 3 * k, k % 5 ? 6 : 8, 1));

  // A line on layer 7, which is hidden: it must not be drawn.
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  def_layer_ex(cb, 7, "HIDDEN", 0, 0, 0, identity, 1);
  f.hidden_line = b.add(line_on(10, 60, 140, 70, 4, 7));
  b.close();
  return f;
}

}  // namespace drwview_test
