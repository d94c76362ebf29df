// The exported names of the plane geometry; the routines themselves are
// the converter core's (libs/cnvgeom).
#include "y4cad_ge/y4cad_ge.h"

#include "cnvgeom/cnvgeom.h"
#include "put.h"

using y4cad_ge::put;
using y4cad_ge::put_each;

extern "C" {

// Takes dy before dx, the reverse of ATAN below; a swapped pair still compiles and gives the
// direction mirrored about the line y = x.
double GM_ATAN2(double dy, double dx) { return cnvgeom::GM_ATN2(dy, dx); }

// Differs from GM_ATAN2 in range as well: for the vector (-1, -1) this answers 5pi/4, GM_ATAN2
// -3pi/4.
double ATAN(double dx, double dy) { return cnvgeom::ATAN(dx, dy); }

void GM_LINE_ANGLE(double x1, double y1, double x2, double y2, double* angle) {
  double a = 0;
  // The core answers through references, which cannot be null, so the result lands in a local and
  // put drops it when the caller gave no place.
  cnvgeom::GM_LANG(x1, y1, x2, y2, a);
  put(angle, a);
}

void GM_VECTOR_2POS(double x1, double y1, double x2, double y2, double* vx, double* vy, double* len) {
  double x = 0, y = 0, l = 0;
  cnvgeom::GM_VECT(x1, y1, x2, y2, x, y, l);
  put(vx, x);
  put(vy, y);
  put(len, l);
}

bool GM_SAME_POINT(double x1, double y1, double x2, double y2) { return cnvgeom::GSAM_PNT(x1, y1, x2, y2); }

// x and y are read as well as written, so with either one null the other stays as it was.
void GM_POINT_LOTATE(double x0, double y0, double* x, double* y, double angle) {
  if (!x || !y) return;
  cnvgeom::GM_PLOT(x0, y0, *x, *y, angle);
}

void GM_LIN_MODIFY(double x1, double y1, double* x2, double* y2, double d) {
  if (!x2 || !y2) return;
  cnvgeom::GM_LMDF(x1, y1, *x2, *y2, d);
}

// The line is moved in place, and all four pointers are needed before anything changes, so it is
// never left half moved.
void GM_LINE_MOVE(double* x1, double* y1, double* x2, double* y2, double d) {
  if (!x1 || !y1 || !x2 || !y2) return;
  cnvgeom::GM_LMOV(*x1, *y1, *x2, *y2, d);
}

// No tolerance here: (0,0), (1,0), (2,0.00001) has area 0.000005 and gives 1, where GM_POINT_LOOP
// gives 0.
int32_t TRIANGLE_SIGN(double x1, double y1, double x2, double y2, double x3, double y3) {
  return cnvgeom::TRI_SIGN(x1, y1, x2, y2, x3, y3);
}

void GM_POINT_LOOP(double x1, double y1, double x2, double y2, double x3, double y3, int32_t* side) {
  put(side, cnvgeom::GM_PLOP(x1, y1, x2, y2, x3, y3));
}

// The same core call as GM_LINE_PARAMETER, so both names give one answer.
void GM_LPAR(double x1, double y1, double x2, double y2, double x, double y, double* t) {
  put(t, cnvgeom::GM_LPAR(x1, y1, x2, y2, x, y));
}

void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
             double* y, double* t1, double* t2, bool* ok) {
  double cx = 0, cy = 0, s1 = 0, s2 = 0;
  bool found = false;
  cnvgeom::CRS4TEN(x1, y1, x2, y2, x3, y3, x4, y4, cx, cy, s1, s2, found);
  // The flag is written on either outcome; the crossing and its parameters keep the caller's
  // values when there is none.
  put(ok, found);
  if (!found) return;
  put(x, cx);
  put(y, cy);
  put(t1, s1);
  put(t2, s2);
}

void GM_INT_LINLIN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   int32_t* ok, double* x, double* y, double* t1, double* t2) {
  double cx = 0, cy = 0, s1 = 0, s2 = 0;
  const bool found = cnvgeom::GM_LNLN(x1, y1, x2, y2, x3, y3, x4, y4, cx, cy, s1, s2);
  // put deduces one type from both arguments, so the bool has to become an int to go through an
  // int32_t pointer.
  put(ok, found ? 1 : 0);
  if (!found) return;
  put(x, cx);
  put(y, cy);
  put(t1, s1);
  put(t2, s2);
}

void GM_PERPEN_LIN(double px, double py, double x1, double y1, double x2, double y2, double* fx, double* fy,
                   double* dist) {
  double x = 0, y = 0, d = 0;
  cnvgeom::GM_PRLN(px, py, x1, y1, x2, y2, x, y, d);
  put(fx, x);
  put(fy, y);
  put(dist, d);
}

void ARC_CENTER(double x1, double y1, double x2, double y2, double x3, double y3, double* xc, double* yc, bool* ok) {
  double cx = 0, cy = 0;
  bool found = false;
  cnvgeom::A_CENTER(x1, y1, x2, y2, x3, y3, cx, cy, found);
  put(ok, found);
  if (!found) return;
  put(xc, cx);
  put(yc, cy);
}

// The sign of r carries the sense of the arc: (-1,0), (0,1), (1,0) gives r = -1, as = pi, ae = 0
// and len = pi. Code that needs the plain circle takes the absolute value, as GM_INT_ARCARC does.
void GM_3PNTARC_CALC(double x1, double y1, double x2, double y2, double x3, double y3, double* xc, double* yc,
                     double* r, double* as, double* ae, double* len, bool* ok) {
  double cx = 0, cy = 0, rr = 0, a1 = 0, a2 = 0, l = 0;
  bool found = false;
  cnvgeom::GM_ARC3(x1, y1, x2, y2, x3, y3, cx, cy, rr, a1, a2, l, found);
  put(ok, found);
  if (!found) return;
  put(xc, cx);
  put(yc, cy);
  put(r, rr);
  put(as, a1);
  put(ae, a2);
  put(len, l);
}

void CRS_CIRC(double x1, double y1, double r1, double x2, double y2, double r2, double* xa, double* ya, double* xb,
              double* yb, bool* ok) {
  double p[4] = {};
  bool found = false;
  // put_each pairs values and pointers by position, so the order of p here must match the list
  // below.
  cnvgeom::CRS_CIRC(x1, y1, r1, x2, y2, r2, p[0], p[1], p[2], p[3], found);
  put(ok, found);
  if (!found) return;
  put_each(p, {xa, ya, xb, yb});
}

// ok tells that the line meets the circle, not that the segment does; ta and tb show which
// crossings lie within 0..1.
void CRS_L_C(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double* xa, double* ya,
             double* xb, double* yb, double* ta, double* tb, bool* ok) {
  double p[6] = {};
  bool found = false;
  cnvgeom::CRS_LC(lx1, ly1, lx2, ly2, cx, cy, r, p[0], p[1], p[2], p[3], p[4], p[5], found);
  put(ok, found);
  if (!found) return;
  put_each(p, {xa, ya, xb, yb, ta, tb});
}

void CRS_TA_L(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double lx1, double ly1,
              double lx2, double ly2, double* xa, double* ya, double* xb, double* yb, double* sa, double* sb,
              double* ta, double* tb, bool* ok) {
  // Eight values for the eight pointers listed below: put_each reads one value per pointer and
  // does not know the array's size.
  double p[8] = {};
  bool found = false;
  cnvgeom::CRS_TAL(ax1, ay1, ax2, ay2, ax3, ay3, lx1, ly1, lx2, ly2, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                   found);
  put(ok, found);
  if (!found) return;
  put_each(p, {xa, ya, xb, yb, sa, sb, ta, tb});
}

}  // extern "C"
