// The exported calls: each is noted in the call log and handed to the
// buffer, the rubber band and drag, or the partial displays.
#include <cmath>
#include <cstring>

#include "internal.h"
#include "qcore/text.h"
#include "y4vobuff/y4vobuff.h"

using namespace y4vobuff;

namespace {

// A symbol name as the callers pass it: length byte and at most 80 bytes,
// never cut inside a double-byte character.
std::string name_of(const uint8_t* name) {
  if (!name) return {};
  std::string_view raw(reinterpret_cast<const char*>(name + 1), name[0]);
  return std::string(raw.substr(0, qor::safe_cut(raw, 80)));
}

// Packs values into a Shape; their order is the contract, since drawing, moving and measuring read
// v by position. The defaults, layer 1 and attribute 0, serve the rubber-band and drag calls,
// which are given neither.
Shape shape(Shape::Kind kind, std::initializer_list<double> v, int32_t layer = 1, int32_t attr = 0) {
  Shape s;
  s.kind = kind;
  s.layer = layer;
  s.attr = attr;
  int k = 0;
  for (double x : v) s.v[k++] = x;
  return s;
}

}  // namespace

extern "C" {

void AVO_STT(uint8_t* dbcb) {
  // A LogLine temporary ends with its statement, so the call is noted before any work starts, and
  // also when dbcb is null and buffer_start returns at once.
  LogLine("AVO_STT");
  buffer_start(dbcb);
}

// Removes the drawing's entry altogether; a later figure call for the same drawing makes a new,
// empty one.
void AVO_END(uint8_t* dbcb) {
  LogLine("AVO_END");
  buffer_end(dbcb);
}

// Drops the kept figures only: a rubber-band or drag figure on show stays in the buffer and is
// painted again after the redraw.
void AVO_CLR(uint8_t* dbcb) {
  LogLine("AVO_CLR");
  buffer_clear(dbcb);
}

void AVO_REFRESH(uint8_t* dbcb) {
  LogLine("AVO_REFRESH");
  buffer_refresh(dbcb);
}

// The open bracket is a single value, not a stack: a second start replaces the first, and either
// end call sets it back to none.
void AVO_COLOR_START(uint8_t* dbcb) {
  LogLine("AVO_COLOR_START");
  bracket_start(dbcb, Bracket::Colour);
}

void AVO_COLOR_END(uint8_t* dbcb) {
  LogLine("AVO_COLOR_END");
  bracket_end(dbcb, Bracket::Colour);
}

void AVO_ERASE_START(uint8_t* dbcb) {
  LogLine("AVO_ERASE_START");
  bracket_start(dbcb, Bracket::Erase);
}

void AVO_ERASE_END(uint8_t* dbcb) {
  LogLine("AVO_ERASE_END");
  bracket_end(dbcb, Bracket::Erase);
}

// The view already has the caller's bracket open, so the figure is drawn without one of its own;
// the bracket is stored with it for later repaints, which must open it themselves.
void AVO_LINE(uint8_t* dbcb, int32_t layer, int32_t attr, double x1, double y1, double x2, double y2) {
  LogLine("AVO_LINE").i(layer).i(attr).r(x1).r(y1).r(x2).r(y2);
  figure(dbcb, shape(Shape::Line, {x1, y1, x2, y2}, layer, attr));
}

void AVO_ARC(uint8_t* dbcb, int32_t layer, int32_t attr, double x1, double y1, double x2, double y2, double x3,
             double y3) {
  LogLine("AVO_ARC").i(layer).i(attr).r(x1).r(y1).r(x2).r(y2).r(x3).r(y3);
  figure(dbcb, shape(Shape::Arc, {x1, y1, x2, y2, x3, y3}, layer, attr));
}

void AVO_CIRC(uint8_t* dbcb, int32_t layer, int32_t attr, double cx, double cy, double r) {
  LogLine("AVO_CIRC").i(layer).i(attr).r(cx).r(cy).r(r);
  figure(dbcb, shape(Shape::Circle, {cx, cy, r}, layer, attr));
}

void AVO_CLOT(uint8_t* dbcb, int32_t layer, int32_t attr, double param, double sx, double sy, double sr,
              double sw, double ex, double ey, double er, double ew) {
  LogLine("AVO_CLOT").i(layer).i(attr).r(param).r(sx).r(sy).r(sr).r(sw).r(ex).r(ey).r(er).r(ew);
  // The nine values stay in this order because the array goes to VO_CLOTHOID as it is, and moved()
  // and shape_extent() take the ends from v[1], v[2] and v[5], v[6].
  figure(dbcb, shape(Shape::Clothoid, {param, sx, sy, sr, sw, ex, ey, er, ew}, layer, attr));
}

void AVO_RABERS(uint8_t* dbcb) {
  LogLine("AVO_RABERS");
  rubber_start(dbcb);
}

void AVO_RABERE(uint8_t* dbcb) {
  LogLine("AVO_RABERE");
  rubber_end(dbcb);
}

void AVO_RABER_CLEAR(uint8_t* dbcb) {
  LogLine("AVO_RABER_CLEAR");
  rubber_clear(dbcb);
}

void AVO_RABER_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  LogLine("AVO_RABER_LINE").r(x1).r(y1).r(x2).r(y2);
  rubber_show(dbcb, shape(Shape::Line, {x1, y1, x2, y2}));
}

void AVO_RABER_RECT(uint8_t* dbcb, double x1, double y1, double x2, double y2, double k) {
  LogLine("AVO_RABER_RECT").r(x1).r(y1).r(x2).r(y2).r(k);
  // k travels in v[4], but drawing and extent use only the two corners.
  rubber_show(dbcb, shape(Shape::Rect, {x1, y1, x2, y2, k}));
}

void AVO_RABER_CIRCLE2(uint8_t* dbcb, double cx, double cy, double x, double y) {
  LogLine("AVO_RABER_CIRCLE2").r(cx).r(cy).r(x).r(y);
  // The radius is the distance between the two points: centre (1, 2) through (4, 6) gives hypot(3,
  // 4) = 5.
  rubber_show(dbcb, shape(Shape::Circle, {cx, cy, std::hypot(x - cx, y - cy)}));
}

void AVO_RABER_ARC(uint8_t* dbcb, double x1, double y1, double x2, double y2, double x3, double y3) {
  LogLine("AVO_RABER_ARC").r(x1).r(y1).r(x2).r(y2).r(x3).r(y3);
  rubber_show(dbcb, shape(Shape::Arc, {x1, y1, x2, y2, x3, y3}));
}

void AVO_RABER_SYMBOL(uint8_t* dbcb, double v, double x1, double y1, double x2, double y2, double w,
                      const uint8_t* name) {
  // The parameter order changes here: w lands in v[4], passed to VO_SYMB after the points, and the
  // parameter v in v[5], from which symbol_attr() gets the attribute.
  Shape s = shape(Shape::Symbol, {x1, y1, x2, y2, w, v});
  s.text = name_of(name);
  // Logged after name_of() so that the log shows the text as cut, not as passed.
  LogLine("AVO_RABER_SYMBOL").r(v).r(x1).r(y1).r(x2).r(y2).r(w).s(s.text);
  rubber_show(dbcb, s);
}

void AVO_DRAGS(uint8_t* dbcb, int32_t mode, double bx, double by) {
  LogLine("AVO_DRAGS").i(mode).r(bx).r(by);
  drag_start(dbcb, mode, bx, by);
}

void AVO_DRAGE(uint8_t* dbcb) {
  LogLine("AVO_DRAGE");
  drag_end(dbcb);
}

void AVO_DRAG_CLEAR(uint8_t* dbcb) {
  LogLine("AVO_DRAG_CLEAR");
  drag_clear(dbcb);
}

void AVO_DRAG_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  LogLine("AVO_DRAG_LINE").r(x1).r(y1).r(x2).r(y2);
  drag_add(dbcb, shape(Shape::Line, {x1, y1, x2, y2}));
}

void AVO_DRAG_RECT(uint8_t* dbcb, double x1, double y1, double x2, double y2, double k) {
  LogLine("AVO_DRAG_RECT").r(x1).r(y1).r(x2).r(y2).r(k);
  drag_add(dbcb, shape(Shape::Rect, {x1, y1, x2, y2, k}));
}

void AVO_DRAG_CIRCLE(uint8_t* dbcb, double cx, double cy, double r) {
  LogLine("AVO_DRAG_CIRCLE").r(cx).r(cy).r(r);
  drag_add(dbcb, shape(Shape::Circle, {cx, cy, r}));
}

void AVO_DRAG_ARC(uint8_t* dbcb, double x1, double y1, double x2, double y2, double x3, double y3) {
  LogLine("AVO_DRAG_ARC").r(x1).r(y1).r(x2).r(y2).r(x3).r(y3);
  drag_add(dbcb, shape(Shape::Arc, {x1, y1, x2, y2, x3, y3}));
}

void AVO_DRAG_SYMBOL(uint8_t* dbcb, double v, double x1, double y1, double x2, double y2, double w,
                     const uint8_t* name) {
  Shape s = shape(Shape::Symbol, {x1, y1, x2, y2, w, v});
  s.text = name_of(name);
  LogLine("AVO_DRAG_SYMBOL").r(v).r(x1).r(y1).r(x2).r(y2).r(w).s(s.text);
  drag_add(dbcb, s);
}

void AVO_DRAG_CSYMBOL(uint8_t* dbcb, double v, double x, double y, double w, const uint8_t* name) {
  // With one point instead of two, the attribute value sits in v[3] here, not v[5]; moved() shifts
  // and shape_extent() measures just that point.
  Shape s = shape(Shape::CSymbol, {x, y, w, v});
  s.text = name_of(name);
  LogLine("AVO_DRAG_CSYMBOL").r(v).r(x).r(y).r(w).s(s.text);
  drag_add(dbcb, s);
}

void PARTD_EID(uint8_t* area, uint8_t* dbcb, uint8_t* /*edb*/, int32_t eid) {
  LogLine("PARTD_EID").i(eid);
  partd_eid(area, dbcb, eid);
}

void PARTD_AVO(uint8_t* area, uint8_t* dbcb) {
  LogLine("PARTD_AVO");
  partd_avo(area, dbcb);
}

void PARTD_FAC(uint8_t* area, uint8_t* dbcb, double x1, double y1, double x2, double y2) {
  LogLine("PARTD_FAC").r(x1).r(y1).r(x2).r(y2);
  partd_fac(area, dbcb, x1, y1, x2, y2);
}

// Opens entity output on the view only; the figure buffer is not touched, so its lock is not
// taken.
void AVO2EID_REFRESH_STT(uint8_t* dbcb) {
  LogLine("AVO2EID_REFRESH_STT");
  entities_start(dbcb);
}

void AVO2EID_REFRESH_MDL(uint8_t* dbcb, int32_t eid) {
  LogLine("AVO2EID_REFRESH_MDL").i(eid);
  // Kept by its id, without coordinates, so a repaint asks for the entity again through
  // EID_REFRESH_MDL.
  entity_draw(dbcb, eid);
}

void AVO2EID_REFRESH_END(uint8_t* dbcb) {
  LogLine("AVO2EID_REFRESH_END");
  entities_end(dbcb);
}

}  // extern "C"
