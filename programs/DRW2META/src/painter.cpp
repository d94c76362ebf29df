// The painter's dispatch, line attributes and the straight kinds: points,
// lines and polylines (painter.h).
#include "painter.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "qcore/record.h"

namespace drw2meta {

namespace {

// The reals each kind's fixed part holds, checked before it is drawn.
struct Reals {
  // The element's kind, and the byte offsets in its record where 8-byte reals begin.
  int kind;
  std::initializer_list<size_t> at;
};
// Kinds 6, 16, 17 and 27 are absent because their coordinates follow the record and are checked
// when unpacked. Kind 10 appears for its one fixed real; its points are checked in poly().
const Reals kReals[] = {
    {1, {8, 16}},
    {2, {307, 315, 323, 331}},
    {3, {307, 315, 323, 331, 339, 347}},
    {4, {307, 315, 323}},
    {7, {10, 18, 26, 38, 46, 54, 62, 70}},
    {8, {10, 18, 26, 38, 46, 54}},
    {9, {10, 18, 26}},
    {10, {311}},
    {11, {311, 319, 327, 335, 343}},
    {12, {311, 319, 327, 335, 343, 351, 359}},
    {18, {307, 315, 323, 331, 339, 347, 355, 363, 371}},
    {19, {8, 18, 26, 34}},
    {26, {307, 315, 323, 331, 339, 347, 355}},
};

// Bytes that follow an element: at most what a 16-bit count can say.
constexpr int16_t kChunk = 16384;

}  // namespace

int16_t Element::i16(size_t at) const { return qor::ld_i16(rec.data() + at); }
// Offsets such as 307 are not aligned for a double, so the value is loaded from bytes rather than
// through a cast pointer.
double Element::f64(size_t at) const { return qor::ld_f64(rec.data() + at); }
void Element::set_i16(size_t at, int16_t v) { qor::st_i16(rec.data() + at, v); }
void Element::set_f64(size_t at, double v) { qor::st_f64(rec.data() + at, v); }

LINEATTR Painter::thin() {
  LINEATTR a{};
  a.widthReal = 0.1;
  a.widthPixel = 1;
  return a;
}

LINEATTR Painter::attr_of(const Element& e) const {
  LINEATTR a{};
  // These values stand when there is no database to look the pen up in.
  int16_t width_no = 1, colour = 1;
  float width = 0.13f;
  uint8_t pixel = 1;
  if (cb_) {
    // Two lookups in order: the pen gives a width number, and that number gives the width.
    db_get_peninfo(cb_, e.i16(6), &width_no, &colour);
    db_get_lwidthinfo_ex(cb_, width_no, &width, &pixel);
  }
  a.widthReal = width;
  a.widthPixel = pixel;
  a.lno = e.i16(8);
  uint8_t n = e.rec[10];
  a.segcnt = n;
  float segs[10];
  std::memcpy(segs, e.rec.data() + 11, sizeof segs);
  for (int i = 0; i < 10; ++i) {
    float s = segs[i];
    // Only the n segments in use are turned from millimetres into hundredths: with n = 2, a first
    // segment of 3.0 becomes 300, while the third to tenth are copied unchanged.
    if (i < n) s *= 100.0f;
    a.segs[i] = s;
  }
  a.namNo = 0;
  return a;
}

// A kind without an entry in kReals passes, since it has no fixed reals to check.
bool Painter::usable(const Element& e) const {
  int k = e.i16(0);
  for (const auto& r : kReals) {
    if (r.kind != k) continue;
    for (size_t at : r.at) {
      if (!sane(e.f64(at))) return false;
    }
  }
  return true;
}

std::vector<Pt> Painter::points(const Element& e, size_t item, size_t* bad) {
  std::vector<Pt> out;
  size_t n = e.rest.size() / item;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    Pt p{qor::ld_f64(&e.rest[i * item]), qor::ld_f64(&e.rest[i * item + 8])};
    // Damaged points are counted but kept, so the result has one entry per item; callers give up
    // when the count is not zero.
    if ((!sane(p.x) || !sane(p.y)) && bad) ++*bad;
    out.push_back(p);
  }
  return out;
}

void Painter::paint_current(Pass pass) {
  if (!cb_) return;
  Element e;
  db_element_ex rec{};
  if (db_read_ex(cb_, &rec) != 0) return;
  std::memcpy(e.rec.data(), &rec, sizeof rec);
  int k = e.i16(0);
  if (e.i16(2) <= 0) return;
  bool fill_kind = k == 16 || k == 29;
  // Kinds 16 and 29 are drawn in the fill pass only and all others outside it. Testing this first
  // avoids reading text or trailing data for an element that will not be drawn.
  if ((pass == kFillPass) != fill_kind) return;
  if (k == 7 || k == 8) {
    uint8_t text[82] = {};
    db_str_read(cb_, text);
    // The first byte is the length, capped at 80 to stay inside the buffer. The next line cuts the
    // text at its first zero byte.
    e.text.assign(reinterpret_cast<const char*>(text + 1), text[0] > 80 ? 80 : text[0]);
    e.text.resize(std::strlen(e.text.c_str()));
  } else if (k == 6 || k == 10 || k == 16 || k == 17 || k == 27) {
    int16_t rest = 0;
    db_rest_record(cb_, &rest);
    while (rest > 0) {
      // Reads in pieces: 20000 bytes come as 16384 and 3616. If a piece fails, those before it are
      // kept.
      int16_t n = rest > kChunk ? kChunk : rest;
      size_t at = e.rest.size();
      e.rest.resize(at + size_t(n));
      if (db_get(cb_, e.rest.data() + at, n) != 0) {
        e.rest.resize(at);
        break;
      }
      rest = int16_t(rest - n);
    }
  }
  paint(e, pass);
}

void Painter::paint(const Element& e, Pass pass) {
  int k = e.i16(0);
  // The same tests as in paint_current(), because an element can also be handed straight to
  // paint().
  if (e.i16(2) <= 0) return;
  bool fill_kind = k == 16 || k == 29;
  if ((pass == kFillPass) != fill_kind) return;
  if (!usable(e)) {
    skip();
    return;
  }
  // The handlers take layer and pen from these members, and bad_ must start clear so that an
  // earlier element's damage is not counted again.
  layer_ = e.i16(2);
  pen_ = e.i16(6);
  bad_ = false;
  switch (k) {
    case 1:
      gdi_.marker(layer_, pen_, dev(e.f64(8)), dev(e.f64(16)));
      break;
    case 2:
      // A negative number at byte 8 selects a line drawn with symbols instead of a plain one.
      if (e.i16(8) < 0) {
        line_symbol(e);
      } else {
        segment(attr_of(e), {e.f64(307), e.f64(315)}, {e.f64(323), e.f64(331)});
      }
      break;
    case 3:
      arc3(attr_of(e), {e.f64(307), e.f64(315)}, {e.f64(323), e.f64(331)}, {e.f64(339), e.f64(347)}, false);
      break;
    case 4:
      circle(attr_of(e), {e.f64(307), e.f64(315)}, e.f64(323));
      break;
    case 6: poly(e, false); break;
    case 7: string(e); break;
    case 8: circled(e); break;
    case 9: mark(e); break;
    case 10: poly(e, true); break;
    case 11: dimension(e); break;
    case 12: arc_dimension(e); break;
    case 16: fill(e); break;
    case 17: contour(e); break;
    case 18: clothoid(e); break;
    case 19: symbol(e); break;
    case 26: ellipse(e, attr_of(e)); break;
    case 27: bezier(e, attr_of(e)); break;
    case 29: boundary_fill(e); break;
    default: break;
  }
  // However often a handler set bad_, the element is counted once.
  if (bad_) skip();
}

void Painter::segment(const LINEATTR& a, Pt p, Pt q) {
  int32_t x1 = dev(p.x), y1 = dev(p.y), x2 = dev(q.x), y2 = dev(q.y);
  // Compared in device units: a line from 0 to 0.004 mm rounds to a single point and is dropped.
  if (x1 == x2 && y1 == y2) return;
  gdi_.line(layer_, pen_, a, x1, y1, x2, y2);
}

void Painter::polyline(const LINEATTR& a, const std::vector<Pt>& pts) {
  gdi_.poly_start(layer_, pen_, a);
  for (const Pt& p : pts) gdi_.poly_point(dev(p.x), dev(p.y));
  gdi_.poly_end();
}

void Painter::poly(const Element& e, bool arrow) {
  size_t bad = 0;
  std::vector<Pt> pts = points(e, 16, &bad);
  if (bad) {
    bad_ = true;
    return;
  }
  LINEATTR a = attr_of(e);
  polyline(a, pts);
  if (!arrow || pts.size() < 2) return;
  int16_t pos = e.i16(309);
  if (pos != 1 && pos != 3) return;
  int16_t kind = e.i16(307);
  set_arrow_angle(kind);
  uint8_t filled = 0;
  // The polyline's first leg serves as the shaft, so the head follows the direction between the
  // first two points. That leg is already drawn, hence `true` in the next call.
  arrow_devp_def_ex(pos, kind, e.f64(311), pts[0].x, pts[0].y, pts[1].x, pts[1].y, &filled);
  arrow_figures(a, true, filled != 0);
}

}  // namespace drw2meta
