/*
 * Angle and curve arithmetic on plain doubles, with no state kept between calls. Angles are first
 * cut to a few turns and then stepped by whole turns into range. The arc routine takes its centre,
 * angles and orientation from the geometry library, while the curve routine solves x and y
 * separately through one shared helper.
 */
#include "core/cal_srv.h"

#include <cmath>
#include <utility>

#include "cnvgeom/cnvgeom.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cnvrtr {

namespace {

constexpr double kZero = 0.00001;
constexpr double kTwoPi = cnvgeom::kGeoTwoPi;

// One segment's coefficients along one axis.
void CALC(double s, double e, double ts, double te, double param_s, double param_e, double& a, double& b,
          double& c, double& d) {
  const double dist = e - s;
  const double vs = ts * param_s, ve = te * param_e;
  a = vs + ve - 2 * dist;
  b = 3 * dist - 2 * vs - ve;
  c = vs;
  d = s;
}

}  // namespace

double few_turns(double angle, double turn) {
  if (!std::isfinite(angle)) return 0.0;
  return std::fabs(angle) > 4.0 * turn ? std::fmod(angle, turn) : angle;
}

void ANGRAD_HOSEI(double& angle) {
  // Returns before few_turns, which would replace the value by 0.
  if (!std::isfinite(angle)) return;
  angle = few_turns(angle);
  while (angle <= -kZero) angle += kTwoPi;
  while (angle >= 6.283195307179587) angle -= kTwoPi;
}

bool SAME_VALUE(double r1, double r2) { return std::fabs(r1 - r2) <= kZero; }

bool SAME_VALUE_SHORTREAL(float r1, float r2) {
  // Widened first, so the difference is not rounded to float.
  return std::fabs(static_cast<double>(r1) - static_cast<double>(r2)) <= kZero;
}

double RAD_TO_DEG(double ang) { return ang * 180 / cnvgeom::kGeoPi; }

void ARC_KEISAN(double xs, double ys, double xt, double yt, double xe, double ye, double& xc, double& yc,
                double& rad, double& angs, double& ange, bool& cross) {
  xc = xs;
  yc = ys;
  rad = 0;
  angs = 0;
  ange = 0;
  cross = false;
  ARC_CENTER(xs, ys, xt, yt, xe, ye, &xc, &yc, &cross);
  if (!cross) return;
  rad = std::sqrt((xs - xc) * (xs - xc) + (ys - yc) * (ys - yc));
  angs = ATAN(xs - xc, ys - yc);
  ange = ATAN(xe - xc, ye - yc);
  // The exchange must precede the loops, which lift angs to 0 or more and then ange to at least
  // angs: -pi/2 and 0 become 3pi/2 and 2pi.
  if (TRIANGLE_SIGN(xs, ys, xt, yt, xe, ye) < 0) std::swap(angs, ange);
  while (angs < 0) angs += kTwoPi;
  while (ange < angs) ange += kTwoPi;
}

void CURV_COEFFICIENT(double sx, double sy, double sa, double ex, double ey, double ea, double param_s,
                      double param_e, double& ax, double& bx, double& cx, double& dx, double& ay, double& by,
                      double& cy, double& dy) {
  CALC(sx, ex, std::cos(sa), std::cos(ea), param_s, param_e, ax, bx, cx, dx);
  CALC(sy, ey, std::sin(sa), std::sin(ea), param_s, param_e, ay, by, cy, dy);
}

}  // namespace cnvrtr
