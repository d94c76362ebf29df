// Crossing of a line with a circle, position of a point on an element, and
// the crossing of two elements (lines or arcs).
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

extern "C" {

// The choice points pick which of the two crossings is meant: normally the
// one towards the first choice point; when the choice points lie on both
// sides of the line, the one the radius's sign points to.
void CRS_SUB(double x1, double y1, double x2, double y2, double bx1, double by1, double bx2,
             double by2, double cx, double cy, double* r, int32_t, double* x, double* y,
             uint8_t* error) {
  *error = 0;
  double len, dir;
  LARECSUB(&x1, &y1, &x2, &y2, &len, &dir);
  if (len < kEps) {
    *error = 1;
    return;
  }
  MTRX_REC rec;
  CHG_MATRIX(1, 1, 0, x1, y1, dir, 2, 1.0, 1.0, &rec);
  double u = cx, v = cy;
  CHG_COORD(&rec, &u, &v);
  const double rr = *r;
  double px;
  if (std::fabs(std::fabs(v) - std::fabs(rr)) < kEps) {
    px = u;
  } else if (std::fabs(v) >= std::fabs(rr)) {
    *error = 1;
    return;
  } else {
    const double h = std::sqrt(rr * rr - v * v);
    double bu1 = bx1, bv1 = by1, bu2 = bx2, bv2 = by2;
    CHG_COORD(&rec, &bu1, &bv1);
    CHG_COORD(&rec, &bu2, &bv2);
    px = bu1 < u ? u - h : u + h;
    if (bv1 * bv2 < 0) px = ((rr > 0 && bv1 < 0) || (rr < 0 && bv1 > 0)) ? u + h : u - h;
  }
  double py = 0;
  map_back(rec, px, py);
  *x = px;
  *y = py;
}

// Length along the element from its start to the point, and its ratio to
// the whole element. An element of no extent gives the ratio 1e14.
void SET_PROC(double* x1, double* y1, double* x2, double* y2, double* x, double* y, double* r,
              double* cx, double* cy, double* length, double* ratio) {
  if (*r == 0) {
    double d, l12;
    LARECSUB(x1, y1, x, y, length, &d);
    LARECSUB(x1, y1, x2, y2, &l12, &d);
    *ratio = l12 == 0 ? 1e14 : *length / l12;
    return;
  }
  double d, a1, a2, ap;
  LARECSUB(cx, cy, x1, y1, &d, &a1);
  LARECSUB(cx, cy, x2, y2, &d, &a2);
  LARECSUB(cx, cy, x, y, &d, &ap);
  double t2 = *r > 0 ? a2 - a1 : a1 - a2;
  double tp = *r > 0 ? ap - a1 : a1 - ap;
  RAD_NORM(&t2);
  RAD_NORM(&tp);
  *length = tp * std::fabs(*r);
  *ratio = t2 == 0 ? 1e14 : tp / t2;
}

void CRS4CIR(double x1, double y1, double x2, double y2, double r1, uint8_t sw1, double x3,
             double y3, double x4, double y4, double r2, uint8_t sw2, double* x, double* y,
             double* length1, double* length2, double* ratio1, double* ratio2, uint8_t* error) {
  *error = 0;
  if ((x1 == x2 && y1 == y2) || (x3 == x4 && y3 == y4)) {
    *error = 1;
    return;
  }
  double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
  uint8_t e = 0;
  if (r1 != 0) {
    CM2EN(x1, y1, x2, y2, std::fabs(r1), std::fabs(r1), element_side(r1, sw1), &c1x, &c1y, &e);
    if (e != 0) {
      *error = 1;
      return;
    }
  }
  if (r2 != 0) {
    CM2EN(x3, y3, x4, y4, std::fabs(r2), std::fabs(r2), element_side(r2, sw2), &c2x, &c2y, &e);
    if (e != 0) {
      *error = 1;
      return;
    }
  }
  double px = 0, py = 0;
  if (r1 == 0 && r2 == 0) {
    double l1, l2, q1, q2;
    CRS4TEN(x1, y1, x2, y2, x3, y3, x4, y4, &px, &py, &l1, &l2, &q1, &q2, &e);
  } else if (r1 == 0) {
    CRS_SUB(x1, y1, x2, y2, x3, y3, x4, y4, c2x, c2y, &r2, 0, &px, &py, &e);
  } else if (r2 == 0) {
    CRS_SUB(x3, y3, x4, y4, x1, y1, x2, y2, c1x, c1y, &r1, 0, &px, &py, &e);
  } else {
    double d, dir;
    LARECSUB(&c1x, &c1y, &c2x, &c2y, &d, &dir);
    if (d < kEps) {
      *error = 1;
      return;
    }
    MTRX_REC rec;
    CHG_MATRIX(1, 1, 0, c1x, c1y, dir, 2, 1.0, 1.0, &rec);
    const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
    double ax = a, ay = 0, bx = a, by = 1;
    map_back(rec, ax, ay);
    map_back(rec, bx, by);
    CRS_SUB(ax, ay, bx, by, x1, y1, x2, y2, c1x, c1y, &r1, 0, &px, &py, &e);
  }
  if (e != 0) {
    *error = 1;
    return;
  }
  *x = px;
  *y = py;
  SET_PROC(&x1, &y1, &x2, &y2, &px, &py, &r1, &c1x, &c1y, length1, ratio1);
  SET_PROC(&x3, &y3, &x4, &y4, &px, &py, &r2, &c2x, &c2y, length2, ratio2);
}

}  // extern "C"
