// The line-contour intersection: the contour segment as a Hermite cubic,
// turned so that the cutting line lies on the x axis, and the roots of its
// y(t).
#include <cmath>

#include "cutter.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cutter {

namespace {
// One axis of the Hermite cubic: end values p0, p1 and end tangents d0, d1.
void axis(double p0, double p1, double d0, double d1, double& a, double& b, double& c, double& d) {
  a = d0 + d1 - 2 * (p1 - p0);
  b = 3 * (p1 - p0) - 2 * d0 - d1;
  c = d0;
  d = p0;
}
}  // namespace

// Module CV_COEFF.
CubicCoeff CURV_COEFFICIENT(double sx, double sy, double sa, double ex, double ey, double ea) {
  const double len = std::hypot(ex - sx, ey - sy);
  CubicCoeff k{};
  axis(sx, ex, len * std::cos(sa), len * std::cos(ea), k.ax, k.bx, k.cx, k.dx);
  axis(sy, ey, len * std::sin(sa), len * std::sin(ea), k.ay, k.by, k.cy, k.dy);
  return k;
}

// REAL_INT_LINCONTA (CRS_L_CONTA).
Hits REAL_INT_LINCONTA(const Figure& fig, double x1, double y1, double x2, double y2) {
  Hits h;
  const double llen = std::hypot(x2 - x1, y2 - y1);
  if (llen <= 0) return h;
  const double th = ATAN(x2 - x1, y2 - y1);
  const double c = std::cos(-th), s = std::sin(-th);
  // Translate to the line's first point, turn by -theta.
  auto tx = [&](double x, double y) { return (x - x1) * c - (y - y1) * s; };
  auto ty = [&](double x, double y) { return (x - x1) * s + (y - y1) * c; };
  const double* v = fig.v;
  const CubicCoeff k = CURV_COEFFICIENT(tx(v[CT_SX], v[CT_SY]), ty(v[CT_SX], v[CT_SY]), v[CT_SA] - th,
                                        tx(v[CT_EX], v[CT_EY]), ty(v[CT_EX], v[CT_EY]), v[CT_EA] - th);
  double roots[3];
  const int n = CARDANO(k.ay, k.by, k.cy, k.dy, roots);
  for (int i = 0; i < n; ++i) {
    const double t = roots[i];
    h.add(t, (((k.ax * t + k.bx) * t + k.cx) * t + k.dx) / llen);
  }
  return h;
}

}  // namespace cutter
