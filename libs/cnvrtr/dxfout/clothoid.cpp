// Clothoids as polylines.
#include "dxfout/clothoid.h"

#include <cmath>

#include "dxfout/entities.h"
#include "qcore/clothoid.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cnvrtr::dxfout {

namespace {

// Fits a clothoid to the two points of its element and writes it as polyline points. place
// computes the curve in its own axes, scales it, and finds its turn and number of steps; point_at
// then maps a length along that curve to a drawing point. The count and the writer both start from
// place, so they agree on the number of points, and both use two points when the fit fails.
constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kNear = 0.00001;
// The most points one clothoid becomes.
constexpr int32_t kMaxPoints = 100000;

// The clothoid fitted to the element's two points.
struct Placed {
  // Set last in place: while it is false the other fields may be half filled and must not be used.
  bool ok = false;
  double A = 0, ls = 0, le = 0;
  int sign = 1;
  double p0x = 0, p0y = 0, sin_t = 0, cos_t = 1, step = 6;
  int32_t loop = 0;  // points of the stepping loop
};

Placed place(const clothoid_rec& r, int16_t seido) {
  Placed p;
  // Precisions of 18 and more would step by nothing.
  p.step = 9 - (seido < 17 ? seido : 17) / 2.0;
  qor::ClothoidSpan s = qor::clothoid_span(r.param, r.sr, r.er);
  p.sign = s.d;
  double x0, y0, x1, y1, t;
  qor::clothoid_point_l(s.A, s.d, s.l1, x0, y0, t);
  qor::clothoid_point_l(s.A, s.d, s.l2, x1, y1, t);
  const double chord = std::hypot(r.ex - r.sx, r.ey - r.sy), own = std::hypot(x1 - x0, y1 - y0);
  if (!(own > kNear) || !std::isfinite(chord)) return p;
  // One factor for A and both lengths changes the curve's size but not its angles: a wanted chord
  // of 20 against an own chord of 10 doubles all three.
  const double k = chord / own;
  p.A = s.A * k;
  p.ls = s.l1 * k;
  p.le = s.l2 * k;
  if (!(p.le - p.ls > kNear)) return p;
  qor::clothoid_point_l(p.A, p.sign, p.ls, x0, y0, t);
  qor::clothoid_point_l(p.A, p.sign, p.le, x1, y1, t);
  p.p0x = x0;
  p.p0y = y0;
  const double th = INCLUDED_ANGLE(0, 0, x1 - x0, y1 - y0, r.ex - r.sx, r.ey - r.sy);
  p.sin_t = std::sin(th);
  p.cos_t = std::cos(th);
  // A length of 10 at step 4 gives floor(2.5) + 1 = 3 points, at 0, 4 and 8. The negated test
  // below also turns away a NaN.
  const double n = std::floor((p.le - p.ls) / p.step) + 1;
  if (!(n < kMaxPoints)) return p;
  p.loop = int32_t(n);
  // The stepping goes on while ls + i * step <= le.
  while (p.loop > 1 && p.ls + (p.loop - 1) * p.step > p.le) --p.loop;
  while (p.ls + p.loop * p.step <= p.le) ++p.loop;
  p.ok = true;
  return p;
}

void point_at(const clothoid_rec& r, const Placed& p, double l, double& px, double& py) {
  double x, y, tau;
  qor::clothoid_point_l(p.A, p.sign, l, x, y, tau);
  tau *= p.sign;
  // The width is laid off along the curve's normal (-sin, cos). The divisor is above kNear once
  // place has set ok.
  const double w = r.sw + (r.ew - r.sw) * (l - p.ls) / (p.le - p.ls);
  x = x - w * std::sin(tau) - p.p0x;
  y = y + w * std::cos(tau) - p.p0y;
  px = p.cos_t * x - p.sin_t * y + r.sx;
  py = p.sin_t * x + p.cos_t * y + r.sy;
}

}  // namespace

double INCLUDED_ANGLE(double x0, double y0, double x1, double y1, double x2, double y2) {
  double a = ATAN(x2 - x0, y2 - y0) - ATAN(x1 - x0, y1 - y0);
  while (a < 0) a += kTwoPi;
  return a;
}

int32_t CLOTHOIDTOPOLYPOINTCOUNT(const clothoid_rec& r, int16_t seido) {
  const Placed p = place(r, seido);
  return p.ok ? p.loop + 1 : 2;
}

void CHANGE_PKD_CLOTHOID(uint8_t* dbcb, const clothoid_rec& r, int16_t seido, int32_t& rtn) {
  poly_rec poly = polyline_of(r);
  const Placed p = place(r, seido);
  PKD_POLY_PUTS(dbcb, poly, p.ok ? p.loop + 1 : 2, rtn);
  if (!p.ok) {
    PKD_POLY_PUTM(dbcb, poly, r.sx, r.sy, rtn);
    PKD_POLY_PUTM(dbcb, poly, r.ex, r.ey, rtn);
  } else {
    double x, y;
    for (int32_t i = 0; i < p.loop; ++i) {
      point_at(r, p, p.ls + i * p.step, x, y);
      PKD_POLY_PUTM(dbcb, poly, x, y, rtn);
    }
    // The end gets a point of its own, since the steps need not land on le; this is the + 1 in the
    // count announced to PKD_POLY_PUTS.
    point_at(r, p, p.le, x, y);
    PKD_POLY_PUTM(dbcb, poly, x, y, rtn);
  }
  PKD_POLY_PUTE(dbcb, poly, rtn);
}

}  // namespace cnvrtr::dxfout
