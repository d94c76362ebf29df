// Plane geometry of the element breakdown.
#include "geometry.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "qcore/clothoid.h"

namespace y4prmbrk {

namespace {
// Angle and crossing helpers that keep no state and hand results back through reference arguments.
// ATAN0 gives angles in [0, 2pi] by way of ANG_HOSEI, and the arc routines rely on that range.
// LINARC_CROSS chains most of the rest: ARC_CENTER_R finds the circle, LINCRC_CROSS the crossings
// with it, ENKO_KAKUDO the angle range of the arc, and ARC_X_PNTCHK drops the crossings outside
// that range. A false answer or a smaller n can leave output points unwritten, so callers look at
// those first.
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

void ANG_HOSEI(double& angle) {
  // An infinite angle would stay infinite under subtraction and the loops below would not end.
  if (!std::isfinite(angle)) return;
  // Brings a huge angle down in one step; fmod keeps the sign, so a negative rest is still lifted
  // by the second loop.
  if (std::fabs(angle) > 1e6) angle = std::fmod(angle, kTwoPi);
  while (angle > kTwoPi) angle -= kTwoPi;
  while (angle < 0) angle += kTwoPi;
}

double ATAN0(double x, double y) {
  if (std::fabs(x) + std::fabs(y) <= kGeomEps) return 0;
  double a;
  // The smaller component is divided by the larger, so the quotient stays within -1 .. 1 and the
  // divisor is not zero.
  if (std::fabs(y) < std::fabs(x)) {
    a = std::atan(y / x);
  } else {
    a = std::atan(x / y);
    // atan(x / y) is measured from the y axis and is turned back here. For (-1, 2): a = -0.464,
    // then -1.571 + 0.464 = -1.107, and the half turn added for x < 0 gives 2.034.
    if ((x >= 0 && y < 0) || (x < 0 && y >= 0))
      a = -kHalfPi - a;
    else
      a = kHalfPi - a;
  }
  if (x < 0) a += kPi;
  ANG_HOSEI(a);
  return a;
}

bool CRS4TEN_NEW(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y) {
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  // d is the product of both lengths and the sine of the angle between them, so the tolerance
  // depends on the lengths given as well as on the angle.
  if (std::fabs(d) <= kGeomEps) return false;
  const double s = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  x = x1 + (x2 - x1) * s;
  y = y1 + (y2 - y1) * s;
  return true;
}

bool CRS4TEN_SVR(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y) {
  const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (std::fabs(d) <= kGeomEps) return false;
  const double s = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  // s runs along P1P2 and u along P3P4. With the end point excluded, a crossing at the joint of
  // two consecutive segments counts for the one that starts there.
  const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  if (s < 0 || s >= 1 || u < 0 || u >= 1) return false;
  x = x1 + (x2 - x1) * s;
  y = y1 + (y2 - y1) * s;
  return true;
}

void ARC_CENTER_R(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                  double& cy, double& r) {
  const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2;
  const double mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
  const double dx1 = x2 - x1, dy1 = y2 - y1;
  const double dx2 = x3 - x2, dy2 = y3 - y2;
  // Crosses the perpendicular bisectors of P1P2 and P2P3. For (1,0), (0,1), (-1,0) they start at
  // (0.5,0.5) and (-0.5,0.5) and meet at (0,0), so r is 1.
  if (!CRS4TEN_NEW(mx1, my1, mx1 + dy1, my1 - dx1, mx2, my2, mx2 + dy2, my2 - dx2, cx, cy)) {
    cx = (x1 + x3) / 2;
    cy = (y1 + y3) / 2;
    // Radius 0 makes LINCRC_CROSS find nothing, so LINARC_CROSS answers false for collinear
    // points.
    r = 0;
    return;
  }
  r = std::hypot(x1 - cx, y1 - cy);
}

// The converter core's turning sign: one routine.
int32_t TSIGN_FLAG(double x1, double y1, double x2, double y2, double x3, double y3) {
  return cnvgeom::TRI_SIGN(x1, y1, x2, y2, x3, y3);
}

void SWAP(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

bool LINCRC_CROSS(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                  int32_t& n, double& xa, double& ya, double& xb, double& yb) {
  x1 -= cx;
  x2 -= cx;
  y1 -= cy;
  y2 -= cy;
  bool first = false, second = false;
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (std::fabs(x2 - x1) <= kGeomEps) {
    // Strict comparison: a line that only touches the circle gives no crossing. With r = 5 and x1
    // = 3, h is 4; a segment from y = 0 to 10 then keeps only (3, 4).
    if (-r < x1 && x1 < r) {
      const double h = std::sqrt(r * r - x1 * x1);
      if (y1 > y2) SWAP(y1, y2);
      ax = x1, ay = -h, bx = x1, by = h;
      first = y1 <= -h && -h <= y2;
      second = y1 <= h && h <= y2;
    }
  } else if (std::fabs(y2 - y1) <= kGeomEps) {
    if (-r < y1 && y1 < r) {
      const double h = std::sqrt(r * r - y1 * y1);
      const double lo = std::fmin(x1, x2), hi = std::fmax(x1, x2);
      ax = -h, ay = y1, bx = h, by = y1;
      first = lo <= -h && -h <= hi;
      second = lo <= h && h <= hi;
    }
  }
  if (first && second) {
    n = 2;
  } else if (second) {
    n = 1;
    // A lone second crossing moves to the first slot, so xa, ya hold the point whenever n is 1;
    // xb, yb are written only for n = 2.
    ax = bx;
    ay = by;
  } else {
    n = first ? 1 : 0;
  }
  if (n == 0) return false;
  xa = ax + cx;
  ya = ay + cy;
  if (n == 2) {
    xb = bx + cx;
    yb = by + cy;
  }
  return true;
}

void CRCCRC0CROSS(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double& xa,
                  double& ya, double& xb, double& yb) {
  const double d = std::hypot(c2x - c1x, c2y - c1y);
  // a is the distance from the first centre to the common chord and h half the chord. For radii 5
  // and 5 with centres 8 apart, a = 4 and h = 3. The centres must differ, since d divides.
  const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
  const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
  const double mx = c1x + (c2x - c1x) * a / d, my = c1y + (c2y - c1y) * a / d;
  xa = mx - h * (c2y - c1y) / d;
  ya = my + h * (c2x - c1x) / d;
  xb = mx + h * (c2y - c1y) / d;
  yb = my - h * (c2x - c1x) / d;
}

bool CRCCRC_CROSS(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double& xa,
                  double& ya, double& xb, double& yb, int32_t& n) {
  const double d = std::hypot(c2x - c1x, c2y - c1y);
  n = 0;
  // Refuses circles too far apart or one inside the other; the negated form refuses NaN too.
  // Concentric circles cannot pass, as d = 0 would need both r1 > r2 and r2 >= r1, so the
  // divisions by d below are by a nonzero value.
  if (!(d <= r1 + r2 && r1 + d > r2 && r2 + d >= r1)) return false;
  if (std::fabs(d - r1 - r2) <= kGeomEps || std::fabs(r1 - d - r2) <= kGeomEps) {
    n = 1;
    xa = c1x + (c2x - c1x) * r1 / d;
    ya = c1y + (c2y - c1y) * r1 / d;
  } else if (std::fabs(r2 - d - r1) <= kGeomEps) {
    n = 1;
    xa = c2x + (c1x - c2x) * r2 / d;
    ya = c2y + (c1y - c2y) * r2 / d;
  } else {
    n = 2;
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double h = std::sqrt(r1 * r1 - a * a);
    const double mx = c1x + (c2x - c1x) * a / d, my = c1y + (c2y - c1y) * a / d;
    xa = mx - h * (c2y - c1y) / d;
    ya = my + h * (c2x - c1x) / d;
    xb = mx + h * (c2y - c1y) / d;
    yb = my - h * (c2x - c1x) / d;
  }
  return true;
}

void ENKO_KAKUDO(double x1, double y1, double x2, double y2, double x3, double y3, double cx,
                 double cy, double /*r*/, double& start, double& end) {
  const double a1 = ATAN0(x1 - cx, y1 - cy);
  const double a2 = ATAN0(x2 - cx, y2 - cy);
  const double a3 = ATAN0(x3 - cx, y3 - cy);
  // The order of the three angles tells which way the arc runs; a clockwise arc has its ends
  // swapped so that start lies below end. Angles 6.0, 0.1 and 1.0 give start 6.0 - 2pi = -0.283
  // and end 1.0.
  if (a1 < a2) {
    if (a3 < a1) {
      start = a1 - kTwoPi, end = a3;
    } else if (a3 < a2) {
      start = a3 - kTwoPi, end = a1;
    } else {
      start = a1, end = a3;
    }
  } else {
    if (a3 < a2) {
      start = a3, end = a1;
    } else if (a3 < a1) {
      start = a1 - kTwoPi, end = a3;
    } else {
      start = a3 - kTwoPi, end = a1;
    }
  }
}

bool ANGLE_INNER(double start, double end, double a) {
  // A negative start means the range wraps through 0, so a must lie above start + 2pi or below
  // end. With (-0.283, 1.0), 6.1 is inside because it exceeds 6.0.
  if (start >= 0) return start < a && a < end;
  return a > start + kTwoPi || a < end;
}

void ARC_X_PNTCHK(double cx, double cy, double start, double end, int32_t& n, double& xa,
                  double& ya, double& xb, double& yb) {
  if (n <= 0) return;
  const bool in_a = ANGLE_INNER(start, end, ATAN0(xa - cx, ya - cy));
  const bool in_b = n >= 2 && ANGLE_INNER(start, end, ATAN0(xb - cx, yb - cy));
  if (in_a) {
    if (n >= 2 && !in_b) n = 1;
    return;
  }
  // The first point is off the arc: a count of 2 becomes 1 and the second point, if on the arc,
  // takes the first slot; a count of 1 becomes 0.
  n -= 1;
  if (n == 1) {
    if (in_b) {
      xa = xb;
      ya = yb;
    } else {
      n = 0;
    }
  }
}

bool LINARC_CROSS(double x1, double y1, double x2, double y2, double px1, double py1, double px2,
                  double py2, double px3, double py3, int32_t& n, double& xa, double& ya,
                  double& xb, double& yb) {
  double cx, cy, r;
  ARC_CENTER_R(px1, py1, px2, py2, px3, py3, cx, cy, r);
  if (!LINCRC_CROSS(x1, y1, x2, y2, cx, cy, r, n, xa, ya, xb, yb)) return false;
  double start, end;
  ENKO_KAKUDO(px1, py1, px2, py2, px3, py3, cx, cy, r, start, end);
  ARC_X_PNTCHK(cx, cy, start, end, n, xa, ya, xb, yb);
  return n != 0;
}

void CLOTHOID_CALC_TA(double tau, double a, double& x, double& y) { qor::clothoid_point_ta(tau, a, x, y); }

void CLOTHOID_CALC(double a, int32_t direction, double l, double& x, double& y, double& tau) {
  qor::clothoid_point_l(a, direction, l, x, y, tau);
}

}  // namespace y4prmbrk
