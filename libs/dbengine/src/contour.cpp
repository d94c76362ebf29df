// Contour spans as cubic Hermite curves: their crossings with straight
// edges, the real roots of cubics they rest on, and the walk along a span
// in whole pixels.
#include "contour.h"

#include <cmath>

namespace dbeng {

namespace {
// Works out where a contour span meets a straight edge, and whether a span walked in pixels
// touches a pick region. Both start by turning the span into one cubic per coordinate. The edge
// test first rotates everything so that the edge lies on the x axis, which makes the crossings the
// roots of the y cubic; the walk evaluates the cubics at even parameter steps.
constexpr double kPi = 3.14159265358979323846;

// real_power gives 0 for a negative base, so the sign is taken out first and put back: -8 gives
// -2.
double cbrt_signed(double w) { return w > 0 ? real_power(w, 1.0 / 3) : -real_power(-w, 1.0 / 3); }

double eval(const double c[4], double t) { return ((c[0] * t + c[1]) * t + c[2]) * t + c[3]; }
}  // namespace

// CONTOUR_TRANSFORM_SET.
void ContourTransform::set(double origin_x, double origin_y, double angle, double offset_x, double offset_y) {
  ox = origin_x;
  oy = origin_y;
  c = std::cos(angle);
  s = std::sin(angle);
  dx = offset_x;
  dy = offset_y;
}

// CONTOUR_TRANSFORM_POINT.
void ContourTransform::point(double x, double y, double& xo, double& yo) const {
  const double px = x - ox, py = y - oy;
  xo = c * px - s * py + dx;
  yo = s * px + c * py + dy;
}

double real_power(double b, double e) {
  // The logarithm needs a positive base; a base at or below the tolerance yields 0, or 1 when the
  // exponent is practically zero.
  if (b > kPickEps && std::fabs(e) > kPickEps) return std::exp(e * std::log(b));
  return std::fabs(e) < kPickEps ? 1.0 : 0.0;
}

// Drops to the quadratic and then the linear case as leading coefficients vanish within kPickEps.
// A constant reports no roots, even when it is zero.
void cubic_roots(double a3, double a2, double a1, double a0, double r[3], int32_t& n) {
  r[0] = r[1] = r[2] = 0;
  n = 0;
  if (std::fabs(a3) > kPickEps) {
    const double b2 = a2 / a3, b1 = a1 / a3, b0 = a0 / a3;
    // Substituting t = z - b2/3 removes the square term and leaves z^3 + 3Qz + q = 0; the sign of
    // D then tells how many real roots there are.
    const double Q = (3 * b1 - b2 * b2) / 9;
    const double q = (2 * b2 * b2 * b2 - 9 * b2 * b1 + 27 * b0) / 27;
    const double D = q * q + 4 * Q * Q * Q;
    if (D > kPickEps) {
      const double u = (-q + std::sqrt(D)) / 2, v = (-q - std::sqrt(D)) / 2;
      r[0] = cbrt_signed(u) + cbrt_signed(v) - b2 / 3;
      n = 1;
    } else if (std::fabs(D) <= kPickEps) {
      // A repeated root is listed once: t^3 - 3t + 2 has Q = -1, q = 2, s = -1, giving -2 and 1.
      const double s = cbrt_signed(-q / 2);
      r[0] = 2 * s - b2 / 3;
      r[1] = -s - b2 / 3;
      n = 2;
    } else {
      // D below zero forces Q below zero, so the root of -Q is real. For t^3 - t, phi is 90
      // degrees and the roots come out as 1, -1, 0.
      const double phi = std::fabs(q) < kPickEps ? kPi / 2 : angle_of(-q, std::sqrt(-D));
      const double m = 2 * std::sqrt(-Q);
      r[0] = m * std::cos(phi / 3) - b2 / 3;
      r[1] = m * std::cos(phi / 3 + 2 * kPi / 3) - b2 / 3;
      r[2] = m * std::cos(phi / 3 + 4 * kPi / 3) - b2 / 3;
      n = 3;
    }
    return;
  }
  if (std::fabs(a2) > kPickEps) {
    const double D = a1 * a1 - 4 * a2 * a0;
    if (std::fabs(D) <= kPickEps) {
      // Unlike the cubic case, a double root here fills two entries and counts as 2.
      r[0] = r[1] = -a1 / (2 * a2);
      n = 2;
    } else if (D > kPickEps) {
      r[0] = (-a1 + std::sqrt(D)) / (2 * a2);
      r[1] = (-a1 - std::sqrt(D)) / (2 * a2);
      n = 2;
    }
    return;
  }
  if (std::fabs(a1) > kPickEps) {
    r[0] = -a0 / a1;
    n = 1;
  }
}

void contour_span_coeffs(const ContourSpan& s, double cx[4], double cy[4]) {
  const double m0x = s.s0 * std::cos(s.a0), m0y = s.s0 * std::sin(s.a0);
  const double m1x = s.s1 * std::cos(s.a1), m1y = s.s1 * std::sin(s.a1);
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  // Chosen so that the curve meets both end points and has the tangents m0 and m1 there. With dx =
  // 10 and both tangents 10, the cubic and square terms vanish and x moves evenly.
  cx[0] = m0x + m1x - 2 * dx;
  cx[1] = 3 * dx - 2 * m0x - m1x;
  cx[2] = m0x;
  cx[3] = s.x0;
  cy[0] = m0y + m1y - 2 * dy;
  cy[1] = 3 * dy - 2 * m0y - m1y;
  cy[2] = m0y;
  cy[3] = s.y0;
}

void contour_span_cross_line(double ax, double ay, double bx, double by, const ContourSpan& s, int32_t& n,
                             double u[3], double t[3]) {
  // The edge onto the x axis from (0, 0) to (L, 0).
  const double theta = angle_of(bx - ax, by - ay);
  ContourTransform tr;
  tr.set(ax, ay, -theta, 0, 0);
  double L, zero;
  tr.point(bx, by, L, zero);
  ContourSpan m = s;
  tr.point(s.x0, s.y0, m.x0, m.y0);
  tr.point(s.x1, s.y1, m.x1, m.y1);
  // The directions must turn with the points, or the tangents would no longer fit the rotated
  // span; their lengths stay the same.
  m.a0 -= theta;
  m.a1 -= theta;
  double cx[4], cy[4];
  contour_span_coeffs(m, cx, cy);
  cubic_roots(cy[0], cy[1], cy[2], cy[3], t, n);
  for (int i = 0; i < 3; ++i) u[i] = L != 0 ? eval(cx, t[i]) / L : 0;
  auto ok = [&](int i) { return u[i] >= 0 && u[i] <= 1 && t[i] >= 0 && t[i] <= 1; };
  // Drops crossings outside the edge or the span, from the last entry down, moving later ones into
  // the gaps. Only the first n entries count afterwards, and their order may change.
  if (n == 3 && !ok(2)) n = 2;
  if (n >= 2 && !ok(1)) {
    if (n == 3) {
      u[1] = u[2];
      t[1] = t[2];
    }
    --n;
  }
  if (n >= 1 && !ok(0)) {
    if (n >= 2) {
      u[0] = u[n - 1];
      t[0] = t[n - 1];
    }
    --n;
  }
}

bool contour_span_trace_hit(const PickRegion& r, const ContourSpan& s) {
  const double ext = std::fmax(std::fabs(s.x1 - s.x0), std::fabs(s.y1 - s.y0));
  // Infinite or NaN extents must stop here, as they cannot be converted to a step count.
  if (!std::isfinite(ext)) return false;
  // at most 2^20 steps: a span far larger than any window is walked coarser
  int64_t k = int64_t(std::fmin(ext, 6.0 * (1 << 20))) / 6;
  // Steps are about 6 pixels of the larger extent: 100 gives 16, and anything under 6 still gets
  // one.
  if (k == 0) k = 1;
  double cx[4], cy[4];
  contour_span_coeffs(s, cx, cy);
  double px = std::round(s.x0), py = std::round(s.y0);
  PickShape pt;
  pt.code = kShapePoint;
  for (int64_t i = 1; i <= k; ++i) {
    const double t = double(i) * (1.0 / double(k));
    const double qx = std::round(eval(cx, t)), qy = std::round(eval(cy, t));
    if (qx == px && qy == py) continue;
    // The step's start is tested too, because the loop begins at t = 1/k and would otherwise miss
    // P0.
    pt.v[0] = px;
    pt.v[1] = py;
    if (pick_shape_test(r, pt)) return true;
    pt.v[0] = qx;
    pt.v[1] = qy;
    if (pick_shape_test(r, pt)) return true;
    px = qx;
    py = qy;
  }
  return false;
}

}  // namespace dbeng
