// Clothoid coordinates from the series, and the offset points beside the
// start and end of a clothoid element.
#include <cmath>
#include <utility>

#include "qcore/clothoid.h"
#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {

// Point of the clothoid of parameter a where the tangent angle is tau.
void CLOTHOID_CALC_TA(double tau, double a, double& x, double& y) { qor::clothoid_point_ta(tau, a, x, y); }

// Point at length l of the clothoid of parameter a in its local frame. A
// negative parameter mirrors the frame about its diagonal; a negative sign
// turns it half round.
void CLOTHOID_CALC_L(double a, int32_t sign, double l, double& x, double& y, double& tau) {
  qor::clothoid_point_l(a, sign, l, x, y, tau);
}

double INCLUDED_ANGLE(double x0, double y0, double x1, double y1, double x2, double y2) {
  double t = ATAN(x2 - x0, y2 - y0) - ATAN(x1 - x0, y1 - y0);
  while (t < 0) t = t + kTwoPi;
  return t;
}

}  // namespace y4appkit

using namespace y4appkit;

// An element too far outside the series' range to give finite points
// (parameter and radii many orders apart) leaves the outputs as they were.
extern "C" void CLOTHOID_CALC(double a, double x1, double y1, double r1, double w1, double x2,
                              double y2, double r2, double w2, double* sx, double* sy,
                              double* ex, double* ey) {
  const qor::ClothoidSpan span = qor::clothoid_span(a, r1, r2);
  a = span.A;
  const double l1 = span.l1, l2 = span.l2;
  const int32_t sign = span.d;
  double lx1, ly1, t1, lx2, ly2, t2;
  CLOTHOID_CALC_L(a, sign, l1, lx1, ly1, t1);
  CLOTHOID_CALC_L(a, sign, l2, lx2, ly2, t2);
  const double th = INCLUDED_ANGLE(0, 0, lx2 - lx1, ly2 - ly1, x2 - x1, y2 - y1);
  const double s = std::sin(th), c = std::cos(th);

  const double tau1 = sign * t1;
  double u = -std::sin(tau1) * w1, v = std::cos(tau1) * w1;
  const double osx = c * u - s * v + x1;
  const double osy = s * u + c * v + y1;

  const double tau2 = sign * t2;
  u = lx2 - lx1 - std::sin(tau2) * w2;
  v = ly2 - ly1 + std::cos(tau2) * w2;
  const double oex = c * u - s * v + x1;
  const double oey = s * u + c * v + y1;

  if (!std::isfinite(osx) || !std::isfinite(osy) || !std::isfinite(oex) || !std::isfinite(oey))
    return;
  *sx = osx;
  *sy = osy;
  *ex = oex;
  *ey = oey;
}
