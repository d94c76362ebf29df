/*
 * Crosses pairs of lines and pairs of circles, and finds directions and turning senses from
 * coordinates alone. GM_LANG builds on GM_ATN2 and lifts its negative angles by a full turn; the
 * other routines stand alone. No state is kept between calls, and both crossing routines settle
 * found before they write any coordinate.
 */
#include "cnvgeom/cnvgeom.h"

#include <cmath>

namespace cnvgeom {

void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
             double& y, double& t1, double& t2, bool& found) {
  const double d = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
  found = !(std::fabs(d) < kTol);
  if (!found) return;
  const double s = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
  const double u = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
  x = x1 + (x2 - x1) * s;
  y = y1 + (y2 - y1) * s;
  t1 = s;
  t2 = u;
}

void CRS_CIRC(double x1, double y1, double r1, double x2, double y2, double r2, double& xa, double& ya, double& xb,
              double& yb, bool& found) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  found = !(r1 + r2 - d < kTol || std::fabs(r1 - r2) - d > kTol || d == 0);
  if (!found) return;
  // a is the distance from C1 to the common chord and h is half that chord. Radii 5 and 5 at
  // distance 8 give a = 4 and h = 3. For touching circles fabs keeps a slightly negative
  // difference out of the root.
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
  const double mx = x1 + a * dx / d, my = y1 + a * dy / d;
  xa = mx - h * dy / d;
  ya = my + h * dx / d;
  xb = mx + h * dy / d;
  yb = my - h * dx / d;
}

double GM_ATN2(double dy, double dx) {
  if (std::fabs(dx) > kTol) {
    double t = std::atan(dy / dx);
    if (dx < 0) t = dy < 0 ? t - kGeoPi : t + kGeoPi;
    return t;
  }
  // A zero vector also ends here and gives pi/2, where ATAN gives 0.
  return dy < 0 ? -kGeoHalfPi : kGeoHalfPi;
}

void GM_LANG(double x1, double y1, double x2, double y2, double& angle) {
  angle = GM_ATN2(y2 - y1, x2 - x1);
  if (angle < 0) angle += kGeoTwoPi;
}

int32_t TRI_SIGN(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double g = (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
  if (g > 0) return 1;
  if (g < 0) return -1;
  return 0;
}

}  // namespace cnvgeom
