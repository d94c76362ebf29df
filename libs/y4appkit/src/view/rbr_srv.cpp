// Modules RBRLINE, RBRKUKEI, RBRCIRCL, RBRARCH, RBRARCH2, RBRSYMB,
// DSPRBRLN, DSPRBRAH, DSPRBRA2, DSPRBRA3 and APRBRSRV: the rubber band,
// shown through the view-output buffer on the kept drawing.
#include <cmath>
#include <cstring>

#include "clients/appkit_clients.h"
#include "qcore/text.h"
#include "view/vo_internal.h"
#include "y4appkit/blocks.h"
#include "y4appkit/rubber_band.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_range.h"
#include "y4vobuff/y4vobuff.h"

namespace appkit {

// Works in a frame turned to the chord's direction: the centre is taken into it, moved by r along
// its y axis with x kept, and the result is turned back. With the centre at local y 3 and r = 5,
// bit 0 set gives local y 8 and bit 0 clear gives -2.
COD_REC arc_middle_by_centre(const COD_REC& a, const COD_REC& b, const COD_REC& c, uint8_t side) {
  const double theta = ANGLESET(&a, &b);
  // The radius is measured from a alone, so a and b must be equally far from c for the arc to end
  // at b.
  const double r = std::sqrt((a.x - c.x) * (a.x - c.x) + (a.y - c.y) * (a.y - c.y));
  COD_REC ls{};
  GET_MAT_LS_XY(theta, &a, &b, c.x, c.y, &ls);
  COD_REC m{};
  GET_MAT_SL_XY(theta, &a, &b, ls.x, (side & 1) ? ls.y + r : ls.y - r, &m);
  return m;
}

// A null name is handed on as empty text, so the callers pass their argument through without a
// test.
void symbol_name(const uint8_t* name, uint8_t out[81]) {
  qor::pstr_set(out, name ? qor::pstr_view(name) : std::string_view(), 80);
}

}  // namespace appkit

namespace {

uint8_t* dbcb() { return appkit::kept_dbcb(); }

// The moving point.
void moving(double& x, double& y) {
  // The SET_RBR_ calls for line, rectangle, circle and arc take their free point from here at
  // every call; the DSP_RBR_ calls get all their points from the caller.
  GET_RABX(&x);
  GET_RABY(&y);
}

}  // namespace

extern "C" {

void RBR_LNK(void) {}
void STT_RBR(void) { AVO_RABERS(dbcb()); }
void END_RBR(void) { AVO_RABERE(dbcb()); }
void CLR_RBR(void) { AVO_RABER_CLEAR(dbcb()); }
// RBR_LNK sets nothing up, so clearing the band is all there is to undo.
void RBR_UNLNK(void) { AVO_RABER_CLEAR(dbcb()); }

void SET_RBR_LINE(const COD_REC* p) {
  const COD_REC q = *p;
  double rx, ry;
  moving(rx, ry);
  AVO_RABER_LINE(dbcb(), q.x, q.y, rx, ry);
}

void SET_RBR_KKEI(const COD_REC* p, double k) {
  const COD_REC q = *p;
  double rx, ry;
  moving(rx, ry);
  AVO_RABER_RECT(dbcb(), q.x, q.y, rx, ry, k);
}

// The radius is not read: p and the moving point alone settle the circle.
void SET_RBR_CIRC(const COD_REC* p, double /*r*/) {
  const COD_REC q = *p;
  double rx, ry;
  moving(rx, ry);
  AVO_RABER_CIRCLE2(dbcb(), q.x, q.y, rx, ry);
}

void SET_RBR_ARCH(const COD_REC* p1, const COD_REC* p2) {
  const COD_REC a = *p1, b = *p2;
  double rx, ry;
  moving(rx, ry);
  // The moving point goes in the middle, between the two fixed ends, because AVO_RABER_ARC takes
  // start, point on the arc, end.
  AVO_RABER_ARC(dbcb(), a.x, a.y, rx, ry, b.x, b.y);
}

void SET_RBR_SYMB(const COD_REC* p, double v) {
  const COD_REC q = *p;
  double xy[2];
  TRANSFORMZ_3TO2(&q, xy);
  uint8_t name[81];
  qor::pstr_set(name, "poipoi", 80);
  // The second point lies 10 along x from the converted one: (100, 50) is paired with (110, 50).
  AVO_RABER_SYMBOL(dbcb(), v, xy[0], xy[1], xy[0] + 10.0, xy[1], 0.0, name);
}

// Which figure a point and a radius should show is not settled: the
// values are converted and nothing is drawn.
void SET_RBR_ARC2(const COD_REC* p, double r) {
  const COD_REC q = *p;
  double xy[2];
  TRANSFORMZ_3TO2(&q, xy);
  TRANSFORMZ_REAL(&r);
}

void DSP_RBR_LINE(const COD_REC* p1, const COD_REC* p2) {
  const COD_REC a = *p1, b = *p2;
  AVO_RABER_LINE(dbcb(), a.x, a.y, b.x, b.y);
}

void DSP_RBR_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3) {
  const COD_REC a = *p1, b = *p2, c = *p3;
  AVO_RABER_ARC(dbcb(), a.x, a.y, b.x, b.y, c.x, c.y);
}

void DSP_RBR_ARC2(const COD_REC* p1, const COD_REC* p2, double radius, uint8_t major) {
  const COD_REC a = *p1, b = *p2;
  COD_REC m{};
  // With the coordinate switch at 0, ends (0, 0) and (8, 0) and radius 5 give the middle (4, -2)
  // for major 0 and (4, -8) for major 1.
  CALC_ARCH_MZ(&a, &b, radius, major, &m);
  AVO_RABER_ARC(dbcb(), a.x, a.y, m.x, m.y, b.x, b.y);
}

void DSP_RBR_ARC3(const COD_REC* a, const COD_REC* b, const COD_REC* c, uint8_t side) {
  const COD_REC pa = *a, pb = *b, pc = *c;
  // The centre serves only to find the middle point; the arc call itself gets three points on the
  // arc.
  const COD_REC m = appkit::arc_middle_by_centre(pa, pb, pc, side);
  AVO_RABER_ARC(dbcb(), pa.x, pa.y, m.x, m.y, pb.x, pb.y);
}

}  // extern "C"
