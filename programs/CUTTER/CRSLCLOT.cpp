// Clothoid elements: their points by arc length, and their crossings with a
// straight line by a scan of the lengths and bisection.
#include <cmath>
#include <initializer_list>

#include "cutter.h"
#include "qcore/clothoid.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cutter {

namespace {
constexpr double kEps = 0.00001;
constexpr double kPi = 3.14159265358979323846;
constexpr double kStep = 0.3;    // scan step along the clothoid
constexpr double kNear = 0.01;   // a point this close to the line is a crossing

// The point and tangent angle at length l >= 0 in the clothoid's own frame.
void own_point(double A, double l, double& x, double& y, double& tau) {
  x = y = tau = 0;
  if (std::fabs(l) <= kEps || std::fabs(A) <= kEps) return;
  tau = (l / A) * (l / A) / 2;
  double sx = 0, sy = 0;
  qor::clothoid_series(tau, sx, sy);
  x = l * sx;
  y = l * tau * sy;
}

double norm_angle(double a) {
  a = std::fmod(a, 2 * kPi);
  if (a > kPi) a -= 2 * kPi;
  if (a <= -kPi) a += 2 * kPi;
  return a;
}

struct Line {
  double x1, y1, x2, y2, len;
};

int side(const ClothoidCoeff& c, const Line& ln, double l) {
  double x, y, r, w;
  CLOTHOID_POINT(c, l, x, y, r, w);
  return TRIANGLE_SIGN(ln.x1, ln.y1, ln.x2, ln.y2, x, y);
}

double distance(const ClothoidCoeff& c, const Line& ln, double l) {
  double x, y, r, w;
  CLOTHOID_POINT(c, l, x, y, r, w);
  return std::fabs((ln.x2 - ln.x1) * (y - ln.y1) - (ln.y2 - ln.y1) * (x - ln.x1)) / ln.len;
}

// CLOTH_CROSS: the crossing between lengths a and b, whose points lie on
// different sides of the line.
bool bisect(const ClothoidCoeff& c, const Line& ln, double a, double b, double& found) {
  const int sa = side(c, ln, a);
  for (int guard = 0; guard < 200; ++guard) {
    const double m = (a + b) / 2;
    if (distance(c, ln, m) < kNear) {
      found = m;
      return true;
    }
    if (std::fabs(b - a) < kEps) return false;
    if (side(c, ln, m) == sa)
      a = m;
    else
      b = m;
  }
  return false;
}

}  // namespace

ClothoidCoeff CLOTHOID_COEFFICIENT(const Figure& fig) {
  ClothoidCoeff c;
  const double* v = fig.v;
  const double A = std::fabs(v[CL_PARA]);
  if (A <= kEps) return c;
  auto length_at = [&](double r) { return std::fabs(r) <= kEps ? 0.0 : A * A / std::fabs(r); };
  const double ls = length_at(v[CL_SR]), le = length_at(v[CL_ER]);
  if (std::fabs(le - ls) <= kEps) return c;
  double sx, sy, st, ex, ey, et;
  own_point(A, ls, sx, sy, st);
  own_point(A, le, ex, ey, et);
  const double dxd = v[CL_EX] - v[CL_SX], dyd = v[CL_EY] - v[CL_SY];
  // Of the frame and its mirror image, the one whose start tangent comes
  // closest to the element's start direction.
  double best = 1e300;
  for (const double m : {1.0, -1.0}) {
    const double rot = std::atan2(dyd, dxd) - std::atan2(m * (ey - sy), ex - sx);
    const double travel = m * st + (le > ls ? 0 : kPi) + rot;
    const double miss = std::fabs(norm_angle(travel - v[CL_SW]));
    if (miss < best) {
      best = miss;
      c.sign = m;
      c.cos_a = std::cos(rot);
      c.sin_a = std::sin(rot);
    }
  }
  c.x0 = v[CL_SX] - (c.cos_a * sx - c.sin_a * c.sign * sy);
  c.y0 = v[CL_SY] - (c.sin_a * sx + c.cos_a * c.sign * sy);
  c.param = A;
  c.start_l = ls;
  c.end_l = le;
  c.delta_l = le - ls;
  c.ok = true;
  return c;
}

void CLOTHOID_POINT(const ClothoidCoeff& c, double l, double& x, double& y, double& r, double& w) {
  double ox, oy, tau;
  own_point(c.param, l, ox, oy, tau);
  oy *= c.sign;
  x = c.x0 + c.cos_a * ox - c.sin_a * oy;
  y = c.y0 + c.sin_a * ox + c.cos_a * oy;
  r = std::fabs(l) <= kEps ? 0 : c.param * c.param / std::fabs(l);
  w = std::atan2(c.sin_a, c.cos_a) + c.sign * tau + (c.delta_l < 0 ? kPi : 0);
}

// REAL_INT_LINCLOTHOID (CRS_L_CLOTHO).
Hits REAL_INT_LINCLOTHOID(const ClothoidCoeff& c, double x1, double y1, double x2, double y2) {
  Hits h;
  const Line ln{x1, y1, x2, y2, std::hypot(x2 - x1, y2 - y1)};
  if (!c.ok || ln.len <= kEps) return h;
  auto add = [&](double l) {
    double x, y, r, w, u = 0;
    CLOTHOID_POINT(c, l, x, y, r, w);
    GM_LINE_PARAMETER(x1, y1, x2, y2, x, y, &u);
    h.add((l - c.start_l) / c.delta_l, u);
  };
  const double lo = std::fmin(c.start_l, c.end_l), hi = std::fmax(c.start_l, c.end_l);
  const int s_lo = side(c, ln, lo);
  double l = 0;
  if (s_lo != side(c, ln, hi)) {
    if (bisect(c, ln, lo, hi, l)) add(l);
    return h;
  }
  for (double at = lo + kStep; at < hi; at += kStep) {
    if (side(c, ln, at) == s_lo) continue;
    if (bisect(c, ln, at - kStep, at, l)) add(l);
    if (bisect(c, ln, at, hi, l)) add(l);
    break;
  }
  return h;
}

}  // namespace cutter
