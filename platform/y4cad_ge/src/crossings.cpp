// Crossings of lines, circles and three-point arcs as the edit commands
// ask for them (counts of distinct crossings), and the small point and
// parameter tests that go with them. The arithmetic is the converter
// core's (libs/cnvgeom).
#include <cmath>
#include <utility>

#include "cnvgeom/cnvgeom.h"
#include "put.h"
#include "y4cad_ge/y4cad_ge.h"

using y4cad_ge::put;
using y4cad_ge::put_each;

namespace {

// Position of the point at direction `a` from the centre on the arc that
// runs from direction `as` to `ae` (counter-clockwise for r > 0,
// clockwise otherwise): 0 at its start, 1 at its end, above 1 off it.
double arc_position(double a, double r, double as, double ae) {
  if (r < 0) std::swap(as, ae);
  while (a < as) a += cnvgeom::kGeoTwoPi;
  double span = ae - as;
  while (span < 0) span += cnvgeom::kGeoTwoPi;
  double s = span > 0 ? (a - as) / span : 0;
  if (r < 0) s = 1 - s;
  return s;
}

// Number of distinct crossings from a found pair.
int32_t pair_count(bool found, double xa, double ya, double xb, double yb) {
  if (!found) return 0;
  return cnvgeom::GSAM_PNT(xa, ya, xb, yb) ? 1 : 2;
}

}  // namespace

extern "C" {

bool GM_SAME_PARAM(double a, double b) { return std::fabs(a - b) < cnvgeom::kTol; }

void GM_LINE_PARAMETER(double x1, double y1, double x2, double y2, double x, double y, double* t) {
  put(t, cnvgeom::GM_LPAR(x1, y1, x2, y2, x, y));
}

void GM_2PNT_REL(double x1, double y1, double x2, double y2, double* len, double* angle) {
  double vx = 0, vy = 0, l = 0, a = 0;
  cnvgeom::GM_VECT(x1, y1, x2, y2, vx, vy, l);
  cnvgeom::GM_LANG(x1, y1, x2, y2, a);
  put(len, l);
  put(angle, a);
}

void GM_INT_LINCIR(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, int32_t* n,
                   double* xa, double* ya, double* xb, double* yb, double* ta, double* tb) {
  double p[6] = {};
  bool found = false;
  cnvgeom::CRS_LC(lx1, ly1, lx2, ly2, cx, cy, r, p[0], p[1], p[2], p[3], p[4], p[5], found);
  put(n, pair_count(found, p[0], p[1], p[2], p[3]));
  if (!found) return;
  put_each(p, {xa, ya, xb, yb, ta, tb});
}

void GM_INT_CIRCIR(double x1, double y1, double r1, double x2, double y2, double r2, int32_t* n, double* xa,
                   double* ya, double* xb, double* yb) {
  double p[4] = {};
  bool found = false;
  cnvgeom::CRS_CIRC(x1, y1, r1, x2, y2, r2, p[0], p[1], p[2], p[3], found);
  put(n, pair_count(found, p[0], p[1], p[2], p[3]));
  if (!found) return;
  put_each(p, {xa, ya, xb, yb});
}

void GM_INT_ARCARC(const double a1[6], const double a2[6], int32_t* n, double* xa, double* ya, double* xb,
                   double* yb, double s1[2], double s2[2]) {
  put(n, 0);
  if (!a1 || !a2) return;
  double c1x, c1y, r1, as1, ae1, l1, c2x, c2y, r2, as2, ae2, l2;
  bool ok1 = false, ok2 = false;
  cnvgeom::GM_ARC3(a1[0], a1[1], a1[2], a1[3], a1[4], a1[5], c1x, c1y, r1, as1, ae1, l1, ok1);
  cnvgeom::GM_ARC3(a2[0], a2[1], a2[2], a2[3], a2[4], a2[5], c2x, c2y, r2, as2, ae2, l2, ok2);
  if (!ok1 || !ok2) return;
  double p[4] = {};
  bool found = false;
  cnvgeom::CRS_CIRC(c1x, c1y, std::fabs(r1), c2x, c2y, std::fabs(r2), p[0], p[1], p[2], p[3], found);
  const int32_t count = pair_count(found, p[0], p[1], p[2], p[3]);
  put(n, count);
  if (count == 0) return;
  put_each(p, {xa, ya, xb, yb});
  for (int i = 0; i < 2; ++i) {
    const double x = p[2 * i], y = p[2 * i + 1];
    if (s1) s1[i] = arc_position(cnvgeom::ATAN(x - c1x, y - c1y), r1, as1, ae1);
    if (s2) s2[i] = arc_position(cnvgeom::ATAN(x - c2x, y - c2y), r2, as2, ae2);
  }
}

}  // extern "C"
