// Plane geometry of the route figures (modules ATAN0 and CRCCROSS).
#include "sima/geometry.h"

#include <cmath>

namespace sima {

// Brings angles into one turn, finds the direction of a vector and intersects two circles. ATAN0
// relies on ANG_NORM to lift negative results; a full circle itself is left as it is, and so are
// infinities and NaN.
void ANG_NORM(double& a) {
  if (!std::isfinite(a)) return;
  // An absurdly large angle is reduced first, so the loops end in a step.
  if (std::fabs(a) > 1e6 * kFullCircle) a = std::fmod(a, kFullCircle);
  while (a > kFullCircle) a = a - kFullCircle;
  while (a < 0) a = a + kFullCircle;
}

double ATAN0(double p, double q) {
  if (std::fabs(p) + std::fabs(q) <= kGeomTolerance) return 0;
  double r;
  // Dividing by the larger part keeps the ratio within 1 and never divides by zero.
  if (std::fabs(q) < std::fabs(p)) {
    r = std::atan(q / p);
  } else {
    r = std::atan(p / q);
    if ((p >= 0 && q < 0) || (p < 0 && q >= 0))
      r = -kQuarterCircle - r;
    else
      r = kQuarterCircle - r;
  }
  if (p < 0) r = r + kHalfCircle;
  ANG_NORM(r);
  return r;
}

bool CRCCROSS(double x1, double y1, double r1, double x2, double y2, double r2, int& count,
              double& px1, double& py1, double& px2, double& py2) {
  count = 0;
  double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (!(r1 + r2 >= d) || r1 + d <= r2 || r2 + d < r1) return false;
  if (std::fabs(d - r1 - r2) <= kGeomTolerance || std::fabs(r1 - d - r2) <= kGeomTolerance) {
    count = 1;
    px1 = x1 + r1 * (x2 - x1) / d;
    py1 = y1 + r1 * (y2 - y1) / d;
    return true;
  }
  if (std::fabs(r2 - d - r1) <= kGeomTolerance) {
    count = 1;
    px1 = x2 + r2 * (x1 - x2) / d;
    py1 = y2 + r2 * (y1 - y2) / d;
    return true;
  }
  double ux = (x2 - x1) / d, uy = (y2 - y1) / d;
  // a is the distance from centre 1 to the common chord, h half the chord. Radii 5 and 5 with
  // centres (0,0) and (6,0) give a = 3, h = 4 and the points (3,4) and (3,-4).
  double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  double h = std::sqrt(std::fabs(r1 * r1 - a * a));
  double mx = x1 + a * ux, my = y1 + a * uy;
  count = 2;
  px1 = mx - h * uy;
  py1 = my + h * ux;
  px2 = mx + h * uy;
  py2 = my - h * ux;
  return true;
}

}  // namespace sima
