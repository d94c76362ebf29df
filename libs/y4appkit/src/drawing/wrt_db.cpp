// Writers of single drawing primitives.
#include <cmath>
#include <cstring>

#include "drawing/drawout_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"

namespace appkit {

// The old size is the write offset. The data pointer is taken after the resize, which may move the
// buffer; the i32 and f64 forms depend on the same order.
void Element::i16(int16_t v) {
  size_t n = b.size();
  b.resize(n + 2);
  qor::st_i16(b.data() + n, v);
}
void Element::i32(int32_t v) {
  size_t n = b.size();
  b.resize(n + 4);
  qor::st_i32(b.data() + n, v);
}
void Element::f64(double v) {
  size_t n = b.size();
  b.resize(n + 8);
  qor::st_f64(b.data() + n, v);
}
void Element::xy(const COD_REC& p) {
  f64(p.x);
  f64(p.y);
}

// Building the header can change the drawing: GET_LAYNO defines or renames the layer and its group
// where needed. It must therefore run before append starts the new element.
Element element_head(uint8_t* dbcb, int16_t kind, const LAY_DEF& lay, int16_t penno) {
  Element e;
  e.i16(kind);
  e.i16(GET_LAYNO(dbcb, &lay));
  e.i16(GET_NOW_VFNO(dbcb));
  e.i16(penno);
  return e;
}

// The conversion works in place, so it gets a copy and the caller's point is untouched. It changes
// the point only while the entity/drawing switch asks for it.
COD_REC to_drawing(uint8_t* dbcb, const LAY_DEF& lay, const COD_REC* p) {
  COD_REC q = *p;
  CHG_E_TO_Z_XYZ(dbcb, &lay, &q);
  return q;
}

double to_drawing(uint8_t* dbcb, const LAY_DEF& lay, double length) {
  CHG_E_TO_Z_R(dbcb, &lay, &length);
  return length;
}

// Fixed part and text are put one after the other into the same element, so nothing may move the
// cursor between the two puts. The sizes pass through int16_t; the fixed parts built here are at
// most 112 bytes and the text at most 80.
void append(uint8_t* dbcb, const Element& fixed, std::string_view text) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, fixed.b.data(), int16_t(fixed.b.size()));
  if (!text.empty()) DB_PUT(dbcb, text.data(), int16_t(text.size()));
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
}

// Null gives an empty text. If the 80th byte would be the first half of a double-byte character,
// the cut falls at 79.
std::string_view text80(const uint8_t* text) {
  if (!text) return {};
  std::string_view s(reinterpret_cast<const char*>(text + 1), text[0]);
  return s.substr(0, qor::safe_cut(s, 80, qor::LeadSet::Wide));
}

}  // namespace appkit

namespace {

using appkit::Element;

constexpr int16_t kPoint = 1, kLine = 2, kArch = 3, kCircle = 4, kString = 7, kCString = 8, kMark = 9,
                  kSZLine = 11, kClothoid = 18;

COD_REC at(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  return p;
}

double dist(const COD_REC& a, const COD_REC& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A point of the local frame at `origin`, first axis along `angle`.
COD_REC global(double angle, const COD_REC& origin, double x, double y) {
  // Starting from the origin gives the result its remaining fields, such as the height, unless the
  // call sets them.
  COD_REC out = origin;
  GET_MAT_SL_XY(angle, &origin, &origin, x, y, &out);
  return out;
}

// A text element: start, end, direction, the text's length, then its bytes.
void text_element(uint8_t* dbcb, const LAY_DEF& lay, int16_t penno, int16_t kind, const COD_REC& s,
                  const COD_REC& e, double dir, std::string_view text) {
  // The points must already be in drawing coordinates, as nothing is converted here. The fixed
  // part is 50 bytes, ending in the text's length, so a 10-byte text makes an element of 60.
  Element el = appkit::element_head(dbcb, kind, lay, penno);
  el.xy(s);
  el.xy(e);
  el.f64(dir);
  el.i16(int16_t(text.size()));
  appkit::append(dbcb, el, text);
}

// Characters of a text (a double-byte character counts once).
int16_t chars(std::string_view text) {
  // The buffer holds the length byte and 80 bytes of text, so the text must have passed through
  // text80 first.
  uint8_t p[81] = {uint8_t(text.size())};
  if (!text.empty()) std::memcpy(p + 1, text.data(), text.size());
  return BAILENGTH(p);
}

}  // namespace

extern "C" {

void WRT_DB_PNT(uint8_t* dbcb, const LAY_DEF* lay, const PATR* atr, const COD_REC* p) {
  LAY_DEF l = *lay;
  Element e = appkit::element_head(dbcb, kPoint, l, GET_POINT_AID(dbcb, atr));
  e.xy(appkit::to_drawing(dbcb, l, p));
  appkit::append(dbcb, e);
}

void WRT_DB_MARK(uint8_t* dbcb, const LAY_DEF* lay, const MATR* atr, const COD_REC* p) {
  LAY_DEF l = *lay;
  Element e = appkit::element_head(dbcb, kMark, l, GET_MARK_AID(dbcb, atr));
  e.xy(appkit::to_drawing(dbcb, l, p));
  appkit::append(dbcb, e);
}

void WRT_DB_LINE(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kLine, l, GET_LINE_AID(dbcb, atr));
  el.xy(appkit::to_drawing(dbcb, l, s));
  el.xy(appkit::to_drawing(dbcb, l, e));
  appkit::append(dbcb, el);
}

// The middle point t goes between the two ends; the stored arc has no centre or radius.
void WRT_DB_ARCH(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* t,
                 const COD_REC* e) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kArch, l, GET_LINE_AID(dbcb, atr));
  el.xy(appkit::to_drawing(dbcb, l, s));
  el.xy(appkit::to_drawing(dbcb, l, t));
  el.xy(appkit::to_drawing(dbcb, l, e));
  appkit::append(dbcb, el);
}

// The middle point is computed in the caller's coordinates and left unconverted, because
// WRT_DB_ARCH converts all three points. Converting here as well would do it twice.
void WRT_DB_ARC2(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e,
                 uint8_t major, double r) {
  COD_REC t{};
  CALC_ARCH_MZ(s, e, r, major, &t);
  WRT_DB_ARCH(dbcb, lay, atr, s, &t, e);
}

// Here the points are converted first, and the middle point is worked out in drawing coordinates,
// so it is written without another conversion.
void WRT_DB_ARC3(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* s, const COD_REC* e,
                 const COD_REC* centre, uint8_t side) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kArch, l, GET_LINE_AID(dbcb, atr));
  COD_REC S = appkit::to_drawing(dbcb, l, s), E = appkit::to_drawing(dbcb, l, e),
          O = appkit::to_drawing(dbcb, l, centre);
  double theta = ANGLESET(&S, &E);
  double d = dist(S, O);
  COD_REC c = S;
  // The centre is expressed in a frame with its origin at S and its first axis towards E. The
  // middle point lies one radius from the centre along the second axis. With E at (8, 0) and the
  // centre at (4, 3), d is 5 and T is (4, 8) when side is set, (4, -2) when not.
  GET_MAT_LS_XY(theta, &S, &S, O.x, O.y, &c);
  COD_REC T = global(theta, S, c.x, side ? c.y + d : c.y - d);
  el.xy(S);
  el.xy(T);
  el.xy(E);
  appkit::append(dbcb, el);
}

// The radius takes the length conversion, not the point conversion, so only the scale rule for
// lengths applies to it.
void WRT_DB_CIRC(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const COD_REC* centre, double r) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kCircle, l, GET_LINE_AID(dbcb, atr));
  el.xy(appkit::to_drawing(dbcb, l, centre));
  el.f64(appkit::to_drawing(dbcb, l, r));
  appkit::append(dbcb, el);
}

// The order of the fields is the record layout: each end point is followed by its own two lengths,
// and sp and ep close the element, 112 bytes in all.
void WRT_DB_QLN(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, double a, const COD_REC* s, double sr,
                double sw, const COD_REC* e, double er, double ew, const COD_REC* sp, const COD_REC* ep) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kClothoid, l, GET_LINE_AID(dbcb, atr));
  el.f64(a);
  el.xy(appkit::to_drawing(dbcb, l, s));
  el.f64(appkit::to_drawing(dbcb, l, sr));
  el.f64(appkit::to_drawing(dbcb, l, sw));
  el.xy(appkit::to_drawing(dbcb, l, e));
  el.f64(appkit::to_drawing(dbcb, l, er));
  el.f64(appkit::to_drawing(dbcb, l, ew));
  el.xy(appkit::to_drawing(dbcb, l, sp));
  el.xy(appkit::to_drawing(dbcb, l, ep));
  appkit::append(dbcb, el);
}

void WRT_DB_SZL(uint8_t* dbcb, const LAY_DEF* lay, const LATR* atr, const AATR* arw, const COD_REC* s,
                const COD_REC* e) {
  LAY_DEF l = *lay;
  Element el = appkit::element_head(dbcb, kSZLine, l, GET_LINE_AID(dbcb, atr));
  // The arrow's attribute number sits between header and points, so the points start at byte 10,
  // not 8 as in a plain line.
  el.i16(GET_ARW_AID(dbcb, arw));
  el.xy(appkit::to_drawing(dbcb, l, s));
  el.xy(appkit::to_drawing(dbcb, l, e));
  appkit::append(dbcb, el);
}

void WRT_DB_SYMB(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, double dir, const COD_REC* base,
                 const COD_REC* toward, uint8_t flag, const uint8_t* text) {
  LAY_DEF l = *lay;
  SATR a = *atr;
  std::string_view t = appkit::text80(text);
  int16_t penno = GET_SYMBOL_AID(dbcb, &a);
  COD_REC P = appkit::to_drawing(dbcb, l, base), Q = appkit::to_drawing(dbcb, l, toward);
  // The point toward gives only a direction; the end is set by the text's width. Size 3 with 5
  // characters gives 15, so from (10, 20) at angle 0 the end is (25, 20). The size is used as
  // given, without conversion.
  double w = a.size * chars(t);
  double theta = ANGLESET(&P, &Q);
  COD_REC E = at(P.x + w * std::cos(theta), P.y + w * std::sin(theta));
  // A set flag is stored as the negative of the kind, here and in the other text writers.
  text_element(dbcb, l, penno, flag ? -kString : kString, P, E, dir, t);
}

void WRT_DB_IMGE(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, uint8_t code, const COD_REC* base,
                 const COD_REC* toward, uint8_t flag, const uint8_t* text) {
  LAY_DEF l = *lay;
  SATR a = *atr;
  std::string_view t = appkit::text80(text);
  int16_t penno = GET_SYMBOL_AID(dbcb, &a);
  COD_REC P = appkit::to_drawing(dbcb, l, base), Q = appkit::to_drawing(dbcb, l, toward);
  // The margin m centres the text between the points. With L 20, size 2 and 5 characters, w is 10
  // and m is 5, so code 4 runs from (5, -1) to (15, -1). For a text wider than L, m is negative
  // and the text overhangs both points equally.
  double theta = ANGLESET(&P, &Q), L = dist(P, Q), h = a.size, w = h * chars(t), m = (L - w) / 2;
  // Local start and end of each placement; a code past 8 is placed as 2
  // (on the line from the base point).
  const double place[9][4] = {{0, -h, w, -h}, {0, -h / 2, w, -h / 2}, {0, 0, w, 0},
                              {m, -h, L - m, -h}, {m, -h / 2, L - m, -h / 2}, {m, 0, L - m, 0},
                              {w, h, 0, h}, {w, h / 2, 0, h / 2}, {w, 0, 0, 0}};
  const double* c = place[code <= 8 ? code : 2];
  COD_REC S = global(theta, P, c[0], c[1]), F = global(theta, P, c[2], c[3]);
  // The direction is taken again from the placed points, because codes 6 to 8 run back towards the
  // base point and so turn the text by half a circle.
  double phi = ANGLESET(&S, &F);
  COD_REC E = at(S.x + w * std::cos(phi), S.y + w * std::sin(phi));
  text_element(dbcb, l, penno, flag ? -kString : kString, S, E, 0.0, t);
}

// This kind stores one point and the angle as given, with no end point, so the text's width is not
// needed. An empty text still writes its length, 0.
void WRT_DB_CSYM(uint8_t* dbcb, const LAY_DEF* lay, const SATR* atr, double angle, const COD_REC* p,
                 uint8_t flag, const uint8_t* text) {
  LAY_DEF l = *lay;
  std::string_view t = appkit::text80(text);
  Element el = appkit::element_head(dbcb, flag ? -kCString : kCString, l, GET_SYMBOL_AID(dbcb, atr));
  el.xy(appkit::to_drawing(dbcb, l, p));
  el.f64(angle);
  el.i16(int16_t(t.size()));
  appkit::append(dbcb, el, t);
}

}  // extern "C"
