// Dimension lines, arrowheads and the two fill kinds (painter.h).
#include <cmath>
#include <cstring>

#include "painter.h"
#include "qcore/record.h"

namespace drw2meta {

namespace {

// Figures of one expansion at most (a guard; an expansion holds a few).
constexpr int kMaxFigures = 1000;

// One figure, unpacked from 50 bytes: a 16-bit kind, then six reals from byte 2. Kind 2 uses four
// of them as two points, kind 3 all six as three points, kind 4 three as centre and radius.
struct Fig {
  int16_t kind = 0;
  double v[6] = {};
};

Fig fig_of(const uint8_t* b) {
  Fig f;
  f.kind = qor::ld_i16(b);
  for (int i = 0; i < 6; ++i) f.v[i] = qor::ld_f64(b + 2 + 8 * i);
  return f;
}

}  // namespace

// The angle is not an argument of the expansion calls, so callers set it before arrow_devp_def_ex
// or arrow_devp_def2_ex.
void Painter::set_arrow_angle(int16_t kind) {
  double angle = 0;
  arrow_atr_get(cb_, kind, &angle);
  arrow_devp_high(angle);
}

// The figures of the last expansion: the shaft first, then the heads; a
// figure of kind 0 ends a filled head.
void Painter::arrow_figures(const LINEATTR& attr, bool shaft_drawn, bool filled) {
  LINEATTR a = attr;
  bool first = true, open = false;
  for (int guard = 0; guard < kMaxFigures; ++guard) {
    uint8_t b[50] = {};
    uint8_t change = 0, got = 0;
    arrow_devp_rtn_ex(b, &change, &got);
    if (!got) break;
    Fig f = fig_of(b);
    // The sign of the kind is ignored here: -2 is drawn like 2.
    int16_t k = int16_t(f.kind < 0 ? -f.kind : f.kind);
    if (first) {
      first = false;
      // The first figure is used up even when the caller has already drawn the shaft; otherwise it
      // would be taken for part of a head.
      if (!shaft_drawn) {
        if (k == 2) segment(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]});
        if (k == 3 && !filled) arc3(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]}, {f.v[4], f.v[5]}, false);
      }
      // The heads are drawn without the lno and segments that the shaft took from the element.
      a.lno = 0;
      a.segcnt = 0;
      if (filled) {
        gdi_.paint_start_point(layer_, pen_, 1);
        open = true;
      }
      continue;
    }
    if (filled) {
      if (k == 0) {
        // Closes one head; the next figure opens a new paint. Two filled heads thus give two
        // separate start and end pairs.
        if (open) gdi_.paint_end();
        open = false;
        continue;
      }
      if (!open) {
        gdi_.paint_start_point(layer_, pen_, 1);
        open = true;
      }
      if (k == 2) segment(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]});
      if (k == 4) circle(a, {f.v[0], f.v[1]}, f.v[2]);
      continue;
    }
    if (k == 2) segment(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]});
    if (k == 3) arc3(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]}, {f.v[4], f.v[5]}, false);
    if (k == 4) circle(a, {f.v[0], f.v[1]}, f.v[2]);
  }
  // A list that stops without a closing kind 0 still gets its paint ended.
  if (open) gdi_.paint_end();
}

void Painter::dimension(const Element& e) {
  int16_t kind = e.i16(307);
  set_arrow_angle(kind);
  LINEATTR a = attr_of(e);
  uint8_t filled = 0;
  arrow_devp_def_ex(e.i16(309), kind, e.f64(311), e.f64(319), e.f64(327), e.f64(335), e.f64(343), &filled);
  arrow_figures(a, false, filled != 0);
}

void Painter::arc_dimension(const Element& e) {
  int16_t kind = e.i16(307);
  set_arrow_angle(kind);
  LINEATTR a = attr_of(e);
  Pt s{e.f64(319), e.f64(327)}, m{e.f64(335), e.f64(343)}, en{e.f64(351), e.f64(359)};
  Pt c;
  if (!centre3(s, m, en, &c) || dist(c, s) <= kEps) return;
  // The arc itself is drawn here, so arrow_figures() is told that the shaft is done.
  arc3(a, s, m, en, false);
  uint8_t filled = 0;
  arrow_devp_def2_ex(e.i16(309), kind, e.f64(311), s.x, s.y, m.x, m.y, en.x, en.y, &filled);
  arrow_figures(a, true, filled != 0);
}

void Painter::fill(const Element& e) {
  size_t n = e.rest.size() / 50;
  std::vector<Fig> figs;
  for (size_t i = 0; i < n; ++i) {
    Fig f = fig_of(&e.rest[i * 50]);
    // Only the reals a kind uses are checked; the others may hold anything. All figures pass
    // before paint_start, so a damaged element leaves no paint open.
    int used = f.kind == 2 ? 4 : f.kind == 3 ? 6 : f.kind == 4 ? 3 : 0;
    for (int j = 0; j < used; ++j) {
      if (!sane(f.v[j])) {
        bad_ = true;
        return;
      }
    }
    figs.push_back(f);
  }
  gdi_.paint_start(layer_, e.i16(307), e.i16(309));
  LINEATTR a = thin();
  for (size_t i = 0; i < figs.size(); ++i) {
    const Fig& f = figs[i];
    if (f.kind == 2) segment(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]});
    // The chord form keeps each arc running from its first point to its last, as the outline
    // needs; the plain form may swap them.
    if (f.kind == 3) arc3(a, {f.v[0], f.v[1]}, {f.v[2], f.v[3]}, {f.v[4], f.v[5]}, true);
    // A circle in first place is the outline's extent, not a figure of it.
    if (f.kind == 4 && i > 0) circle(a, {f.v[0], f.v[1]}, f.v[2]);
  }
  gdi_.paint_end();
}

void Painter::boundary_fill(const Element& e) {
  int16_t pattern = e.i16(309);
  if (pattern < 0 || pattern > 200 || !cb_) return;
  int32_t block = qor::ld_i32(e.rec.data() + 327);
  if (block < 0) block = -block;
  // The seeks and reads are given a copy, so the position held in *cb_ itself is not moved.
  dfa_dbcb at = *cb_;
  int32_t pos = 0;
  db_seek(&at, block);
  if (db_rtn(&at, &pos) != 0) return;
  db_element_ex rec{};
  if (db_read_ex(&at, &rec) != 0 || rec.kind != 28) return;
  int16_t rest = 0;
  db_rest_record(&at, &rest);
  std::vector<int32_t> members;
  // Member numbers take four bytes each: with rest = 10 two are read and the last two bytes
  // ignored. A failed read keeps the numbers gathered so far.
  for (int16_t i = 0; i + 4 <= rest; i = int16_t(i + 4)) {
    uint8_t b[4];
    if (db_get(&at, b, 4) != 0) break;
    members.push_back(qor::ld_i32(b));
  }
  gdi_.paint_start(layer_, e.i16(307), pattern);
  LINEATTR a = thin();
  for (int32_t no : members) {
    dfa_dbcb m = *cb_;
    db_seek(&m, no);
    if (db_rtn(&m, &pos) != 0) continue;
    Element b;
    db_element_ex r{};
    if (db_read_ex(&m, &r) != 0) continue;
    std::memcpy(b.rec.data(), &r, sizeof r);
    // Reduces the stored kind to its base: 52 and -2 both become 2. It is written back because
    // usable() looks up the kind in the record.
    int k = (r.kind < 0 ? -r.kind : r.kind) % 50;
    b.set_i16(0, int16_t(k));
    if (!usable(b)) {
      // One damaged member is left out while the others are still drawn, so the loop goes on to
      // paint_end.
      bad_ = true;
      continue;
    }
    if (k == 6 || k == 27) {
      int16_t n = 0;
      db_rest_record(&m, &n);
      if (n > 0) {
        b.rest.resize(size_t(n));
        // A failed read drops all the points, so none are drawn from a half-filled buffer.
        if (db_get(&m, b.rest.data(), n) != 0) b.rest.clear();
      }
    }
    switch (k) {
      case 2: segment(a, {b.f64(307), b.f64(315)}, {b.f64(323), b.f64(331)}); break;
      case 3: arc3(a, {b.f64(307), b.f64(315)}, {b.f64(323), b.f64(331)}, {b.f64(339), b.f64(347)}, true); break;
      case 4: circle(a, {b.f64(307), b.f64(315)}, b.f64(323)); break;
      case 6: {
        size_t bad = 0;
        std::vector<Pt> pts = points(b, 16, &bad);
        if (bad) bad_ = true;
        else if (pts.size() >= 2) polyline(a, pts);
        break;
      }
      case 26: ellipse(b, a); break;
      case 27:
        // Fewer than four points make no group, and bezier() would open and close an empty
        // polyline.
        if (b.rest.size() / 16 >= 4) bezier(b, a);
        break;
      default: break;
    }
  }
  gdi_.paint_end();
}

}  // namespace drw2meta
