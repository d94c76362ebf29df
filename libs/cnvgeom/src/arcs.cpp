// Circles and arcs through three points and their crossings with lines.
#include <cmath>
#include <utility>

#include "cnvgeom/cnvgeom.h"

namespace cnvgeom {

namespace {

// Both ends count as inside and there is no tolerance, so a position that rounding leaves just
// above 1 is outside.
bool in_unit(double t) { return t >= 0 && t <= 1; }

// Steps shared by the line-and-circle crossings: the foot of the
// perpendicular from the centre, the two crossings symmetric about it and
// their parameters on the line. False when the line misses the circle (or
// has no direction).
bool line_circle(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double& xa,
                 double& ya, double& xb, double& yb, double& ta, double& tb) {
  const double ldx = lx2 - lx1, ldy = ly2 - ly1;
  double fx, fy, t1, t2;
  bool crossed = false;
  // The second line runs from the centre along the line's direction turned by a right angle, so
  // the cross product in CRS4TEN is minus the squared length. A line whose squared length is under
  // 0.00001 therefore has no crossing here.
  CRS4TEN(lx1, ly1, lx2, ly2, cx, cy, cx + ldy, cy - ldx, fx, fy, t1, t2, crossed);
  if (!crossed) return false;
  const double q = (cx - fx) * (cx - fx) + (cy - fy) * (cy - fy);
  const double rr = r * r;
  if (q - rr > kTol) return false;
  // q and rr are squares, so the tolerance applies to squared distances. Within it the line
  // touches: h is 0, both points are the foot, and the root never sees a negative value. Line
  // (0,0)-(10,0) with centre (5,3) and r 5 gives q = 9, h = 4 and the points (9,0) and (1,0).
  const double h = std::fabs(q - rr) <= kTol ? 0.0 : std::sqrt(rr - q);
  const double len = std::sqrt(ldx * ldx + ldy * ldy);
  xa = fx + h * ldx / len;
  ya = fy + h * ldy / len;
  xb = fx - h * ldx / len;
  yb = fy - h * ldy / len;
  ta = GM_LPAR(lx1, ly1, lx2, ly2, xa, ya);
  tb = GM_LPAR(lx1, ly1, lx2, ly2, xb, yb);
  return true;
}

// Points inside 0..1 first, and of two inside the lower first.
bool wants_swap(double a, double b) { return (in_unit(a) && in_unit(b) && b < a) || (!in_unit(a) && in_unit(b)); }

}  // namespace

void A_CENTER(double x1, double y1, double x2, double y2, double x3, double y3, double& xc, double& yc,
              bool& found) {
  // Each bisector starts at a chord's midpoint and follows the chord turned by a right angle. Only
  // the crossing is wanted, so t1 and t2 are dropped.
  const double m1x = (x1 + x2) / 2, m1y = (y1 + y2) / 2;
  const double m2x = (x2 + x3) / 2, m2y = (y2 + y3) / 2;
  double t1, t2;
  CRS4TEN(m1x, m1y, m1x + (y2 - y1), m1y - (x2 - x1), m2x, m2y, m2x + (y3 - y2), m2y - (x3 - x2), xc, yc, t1, t2,
          found);
}

void GM_ARC3(double x1, double y1, double x2, double y2, double x3, double y3, double& xc, double& yc, double& r,
             double& as, double& ae, double& len, bool& found) {
  double cx = 0, cy = 0;
  A_CENTER(x1, y1, x2, y2, x3, y3, cx, cy, found);
  if (!found) return;
  xc = cx;
  yc = cy;
  // as and ae must be taken before the swap below, which would exchange the start and the end.
  GM_LANG(cx, cy, x1, y1, as);
  GM_LANG(cx, cy, x3, y3, ae);
  r = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
  // A clockwise arc is measured from its end to its start, so the sweep is always
  // counter-clockwise. For (-1,0), (0,1), (1,0), r becomes -1, a1 = 0 and a3 = pi, and the length
  // is pi.
  if (TRI_SIGN(x1, y1, x2, y2, x3, y3) == -1) {
    r = -r;
    std::swap(x1, x3);
    std::swap(y1, y3);
  }
  double a1, a3;
  GM_LANG(cx, cy, x1, y1, a1);
  GM_LANG(cx, cy, x3, y3, a3);
  while (a1 < 0) a1 += kGeoTwoPi;
  while (a3 < a1) a3 += kGeoTwoPi;
  len = std::fabs(r) * (a3 - a1);
}

void CRS_LC(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double& xa, double& ya,
            double& xb, double& yb, double& ta, double& tb, bool& found) {
  found = line_circle(lx1, ly1, lx2, ly2, cx, cy, r, xa, ya, xb, yb, ta, tb);
  // line_circle puts A further along the line, so two distinct points on the segment are exchanged
  // here. With neither on it, the order stays.
  if (found && wants_swap(ta, tb)) {
    std::swap(xa, xb);
    std::swap(ya, yb);
    std::swap(ta, tb);
  }
}

void CRS_TAL(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double lx1, double ly1,
             double lx2, double ly2, double& xa, double& ya, double& xb, double& yb, double& sa, double& sb,
             double& ta, double& tb, bool& found) {
  double qx = 0, qy = 0;
  A_CENTER(ax1, ay1, ax2, ay2, ax3, ay3, qx, qy, found);
  if (!found) return;
  const double r = std::sqrt((ax1 - qx) * (ax1 - qx) + (ay1 - qy) * (ay1 - qy));
  found = line_circle(lx1, ly1, lx2, ly2, qx, qy, r, xa, ya, xb, yb, ta, tb);
  if (!found) return;
  // ATAN takes dx first, unlike GM_ATN2.
  double a1 = ATAN(ax1 - qx, ay1 - qy), aa = ATAN(xa - qx, ya - qy), ab = ATAN(xb - qx, yb - qy),
         a3 = ATAN(ax3 - qx, ay3 - qy);
  // Twice the signed area gives the turn. The other angles are moved by full turns to lie beyond
  // a1 in that sense, so positions grow from the start and one above 1 is off the arc.
  if (ax1 * (ay2 - ay3) + ax3 * (ay1 - ay2) + ax2 * (ay3 - ay1) > 0) {
    while (a1 < 0) a1 += kGeoTwoPi;
    for (double* a : {&aa, &ab, &a3})
      while (*a < a1) *a += kGeoTwoPi;
  } else {
    while (a1 > 0) a1 -= kGeoTwoPi;
    for (double* a : {&aa, &ab, &a3})
      while (*a > a1) *a -= kGeoTwoPi;
  }
  sa = (aa - a1) / (a3 - a1);
  sb = (ab - a1) / (a3 - a1);
  // The order follows the arc, not the line, and ta and tb move with their points. On the half
  // circle (1,0), (0,1), (-1,0), the points (0,1) and (0,-1) have positions 0.5 and 1.5.
  if (wants_swap(sa, sb)) {
    std::swap(xa, xb);
    std::swap(ya, yb);
    std::swap(sa, sb);
    std::swap(ta, tb);
  }
}

}  // namespace cnvgeom
