// Directions, vectors and lines of the plane geometry.
#include <cmath>

#include "cnvgeom/cnvgeom.h"

namespace cnvgeom {

double ATAN(double dx, double dy) {
  if (std::fabs(dx) <= kTol && std::fabs(dy) <= kTol) return 0;
  double t;
  // The smaller component is divided by the larger, so the quotient stays within -1..1 and the
  // divisor is never zero.
  if (std::fabs(dx) > std::fabs(dy)) {
    t = std::atan(dy / dx);
  } else {
    t = std::atan(dx / dy);
    // This turns the arc tangent of dx / dy into that of dy / dx, so the quadrant steps below
    // serve both branches. For (-1, 2), t goes from -0.464 to -1.107, and adding pi gives 2.034.
    if ((dy >= 0 && dx >= 0) || (dy < 0 && dx < 0))
      t = kGeoHalfPi - t;
    else
      t = -(t + kGeoHalfPi);
  }
  if (dx < 0) t += kGeoPi;
  if (t < 0) t += kGeoTwoPi;
  return t;
}

void GM_VECT(double x1, double y1, double x2, double y2, double& vx, double& vy, double& len) {
  vx = x2 - x1;
  vy = y2 - y1;
  len = std::sqrt(vx * vx + vy * vy);
}

bool GSAM_PNT(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < 0.0001 && std::fabs(y1 - y2) < 0.0001;
}

void GM_PLOT(double x0, double y0, double& x, double& y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both offsets are taken before x is overwritten, since the new y needs the old x.
  const double dx = x - x0, dy = y - y0;
  x = x0 + dx * c - dy * s;
  y = y0 + dx * s + dy * c;
}

void GM_LMDF(double x1, double y1, double& x2, double& y2, double d) {
  const double dx = x2 - x1, dy = y2 - y1;
  // P1 and P2 must differ, because the length is a divisor. From (0,0) to (3,4), d = 5 moves P2 to
  // (6,8).
  const double len = std::sqrt(dx * dx + dy * dy);
  x2 += d * dx / len;
  y2 += d * dy / len;
}

void GM_LMOV(double& x1, double& y1, double& x2, double& y2, double d) {
  const double a = GM_ATN2(y2 - y1, x2 - x1);
  // Both ends get the same shift, so length and direction stay. A line running along +x with d = 2
  // moves up by 2.
  const double mx = -d * std::sin(a), my = d * std::cos(a);
  x1 += mx;
  y1 += my;
  x2 += mx;
  y2 += my;
}

int32_t GM_PLOP(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double s = (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
  if (std::fabs(s) <= kTol) return 0;
  return s > 0 ? 1 : -1;
}

double GM_LPAR(double x1, double y1, double x2, double y2, double x, double y) {
  // The longer axis keeps the divisor away from zero on vertical or horizontal lines. The other
  // coordinate is ignored, so the point is taken to be on the line.
  if (std::fabs(y2 - y1) > std::fabs(x2 - x1)) return (y - y1) / (y2 - y1);
  return (x - x1) / (x2 - x1);
}

bool GM_LNLN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
             double& y, double& t1, double& t2) {
  const double a1 = y2 - y1, b1 = x1 - x2, c1 = -a1 * x2 - b1 * y2;
  const double a2 = y4 - y3, b2 = x3 - x4, c2 = -a2 * x4 - b2 * y4;
  const double det = a1 * b2 - a2 * b1;
  // Written as a negated "greater than", the test also refuses a determinant that is not a number.
  if (!(std::fabs(det) > kTol)) return false;
  x = (c2 * b1 - c1 * b2) / det;
  y = (c1 * a2 - c2 * a1) / det;
  t1 = GM_LPAR(x1, y1, x2, y2, x, y);
  t2 = GM_LPAR(x3, y3, x4, y4, x, y);
  return true;
}

void GM_PRLN(double px, double py, double x1, double y1, double x2, double y2, double& fx, double& fy,
             double& dist) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  const double nx = dy / len, ny = -dx / len;
  const double c = (x1 * y2 - x2 * y1) / len;
  // s is the signed distance, positive to the right of P1 -> P2, and stepping back by it along the
  // normal gives the foot. For line (0,0)-(10,0) and P (3,4), s = -4, dist = 4 and the foot is
  // (3,0).
  const double s = nx * px + ny * py - c;
  dist = std::fabs(s);
  fx = px - s * nx;
  fy = py - s * ny;
}

}  // namespace cnvgeom
