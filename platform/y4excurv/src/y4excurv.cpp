// Curve-geometry library stand-in (see y4excurv.h).
#include "y4excurv/y4excurv.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

double norm_angle(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

// The sweep of the counter-clockwise arc from start to end, in (0, 2 pi].
double sweep_of(double start, double end) {
  const double sweep = norm_angle(end - start);
  // Equal ends, and ends a whole turn apart such as 0 and 2 pi, count as the full turn, so the
  // result is never 0 and SGM_ANG_TO_PARAM can divide by it.
  return sweep <= 1e-9 ? kTwoPi : sweep;
}

// Distance of a Bezier curve's point from the line, as a cubic in t.
double signed_dist(const double c[4], double t) {
  const double s = 1 - t;
  return s * s * s * c[0] + 3 * s * s * t * c[1] + 3 * s * t * t * c[2] + t * t * t * c[3];
}

// Roots in [0, 1] of the cubic given by its Bernstein coefficients: the
// interval is cut at the turning points, and every piece whose ends have
// different signs is bisected.
int bernstein_roots(const double c[4], double out[3]) {
  // derivative / 3 in power form: a t^2 + b t + d
  const double d0 = c[1] - c[0], d1 = c[2] - c[1], d2 = c[3] - c[2];
  const double a = d0 - 2 * d1 + d2, b = 2 * (d1 - d0), d = d0;
  // Between neighbouring cuts the cubic only rises or only falls, so a piece holds at most one
  // root; two turning points give at most three pieces.
  std::vector<double> cuts{0.0};
  // With a close to 0 the quadratic formula would divide by almost nothing, so the derivative is
  // then solved as a straight line.
  if (std::fabs(a) > 1e-14) {
    const double disc = b * b - 4 * a * d;
    if (disc >= 0) {
      const double q = std::sqrt(disc);
      for (double r : {(-b - q) / (2 * a), (-b + q) / (2 * a)})
        if (r > 0 && r < 1) cuts.push_back(r);
    }
  } else if (std::fabs(b) > 1e-14) {
    const double r = -d / b;
    if (r > 0 && r < 1) cuts.push_back(r);
  }
  cuts.push_back(1.0);
  // For negative a the -q root is the larger one, so the cuts need sorting; the roots then come
  // out ascending.
  std::sort(cuts.begin(), cuts.end());
  double scale = 0;
  for (int i = 0; i < 4; ++i) scale = std::max(scale, std::fabs(c[i]));
  const double tiny = scale * 1e-12;
  int n = 0;
  for (size_t i = 0; i + 1 < cuts.size() && n < 3; ++i) {
    double lo = cuts[i], hi = cuts[i + 1];
    double flo = signed_dist(c, lo), fhi = signed_dist(c, hi);
    double root;
    // A zero at a cut is taken by the piece that starts there. This also finds a curve that only
    // touches the line, where the sign does not change.
    if (std::fabs(flo) <= tiny) {
      root = lo;
    } else if (std::fabs(fhi) <= tiny) {
      if (i + 2 < cuts.size()) continue;  // the next piece starts with it
      root = hi;
    } else if ((flo < 0) != (fhi < 0)) {
      // The sign change stays between lo and hi; 80 halvings of a piece no wider than 1 exhaust
      // the precision of a double.
      for (int k = 0; k < 80; ++k) {
        const double m = (lo + hi) / 2, fm = signed_dist(c, m);
        if ((fm < 0) == (flo < 0)) {
          lo = m;
          flo = fm;
        } else {
          hi = m;
        }
      }
      root = (lo + hi) / 2;
    } else {
      continue;
    }
    if (n > 0 && std::fabs(out[n - 1] - root) < 1e-12) continue;
    out[n++] = root;
  }
  return n;
}

struct Analysis {
  std::vector<double> xy;
};
// One chain per thread: SGM_GET_POINT sees only what its own thread analysed last.
thread_local Analysis analysis;

}  // namespace

extern "C" {

void SGM_ELLIPSE_POINT(double cx, double cy, double rx, double ry, double rot, double angle, double* x,
                       double* y) {
  const double ex = rx * std::cos(angle), ey = ry * std::sin(angle);
  const double c = std::cos(rot), s = std::sin(rot);
  *x = cx + c * ex - s * ey;
  *y = cy + s * ex + c * ey;
}

void SGM_BEZIER_POINT(const double p[8], double t, double* x, double* y) {
  const double s = 1 - t;
  const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
  *x = b0 * p[0] + b1 * p[2] + b2 * p[4] + b3 * p[6];
  *y = b0 * p[1] + b1 * p[3] + b2 * p[5] + b3 * p[7];
}

// The part of the curve between parameters t0 and t1 (either order; the
// part runs from t0 to t1): de Casteljau split at t1, then of that piece at
// t0 / t1.
void SGM_GET_BEZIER_SUBSET(const double p[8], double t0, double t1, double out[8]) {
  auto split_left = [](const double c[8], double t, double o[8]) {
    // The curve from 0 to t.
    double a[8];
    std::copy(c, c + 8, a);
    for (int k = 0; k < 2; ++k) {
      const double p0 = a[k], p1 = a[2 + k], p2 = a[4 + k], p3 = a[6 + k];
      const double q0 = p0 + (p1 - p0) * t, q1 = p1 + (p2 - p1) * t, q2 = p2 + (p3 - p2) * t;
      const double r0 = q0 + (q1 - q0) * t, r1 = q1 + (q2 - q1) * t;
      o[k] = p0;
      o[2 + k] = q0;
      o[4 + k] = r0;
      o[6 + k] = r0 + (r1 - r0) * t;
    }
  };
  auto reverse = [](const double c[8], double o[8]) {
    for (int i = 0; i < 4; ++i) {
      o[2 * i] = c[6 - 2 * i];
      o[2 * i + 1] = c[7 - 2 * i];
    }
  };
  const bool back = t1 < t0;
  const double lo = back ? t1 : t0, hi = back ? t0 : t1;
  double left[8], rev[8], part[8];
  split_left(p, hi, left);  // 0 .. hi
  // lo .. hi of the original is the end part of `left` from lo / hi: the
  // reversed curve from 0 to 1 - lo / hi, reversed back.
  const double f = hi > 0 ? lo / hi : 0;
  reverse(left, rev);
  // rev runs from hi to 0, so part runs from hi to lo. That is already the answer when t1 < t0,
  // otherwise it is turned round. For 0.2 to 0.7, f is 2/7 and part is the first 5/7 of rev.
  split_left(rev, 1 - f, part);
  if (back)
    std::copy(part, part + 8, out);
  else
    reverse(part, out);
}

void SGM_CROSS_BEZIER_LINE(const double p[8], double x1, double y1, double x2, double y2, int32_t* n,
                           double t[3], double u[3]) {
  *n = 0;
  const double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
  if (!(l2 > 0) || !std::isfinite(l2)) return;
  double c[4];
  // Each coefficient is the control point's signed distance from the line times the line's length.
  // The Bernstein weights add up to 1, so the cubic gives the same measure for the curve's points.
  // For the line (0, 0) to (3, 0), heights -1, 3, -3, 1 give -3, 9, -9, 3.
  for (int i = 0; i < 4; ++i) c[i] = dx * (p[2 * i + 1] - y1) - dy * (p[2 * i] - x1);
  if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) return;
  double r[3];
  const int k = bernstein_roots(c, r);
  for (int i = 0; i < k; ++i) {
    double x, y;
    SGM_BEZIER_POINT(p, r[i], &x, &y);
    t[*n] = r[i];
    u[*n] = ((x - x1) * dx + (y - y1) * dy) / l2;
    ++*n;
  }
}

void SGM_CROSS_ELLIPSE_LINE(double cx, double cy, double rx, double ry, double rot, double x1, double y1,
                            double x2, double y2, int32_t* n, double angle[2], double u[2]) {
  *n = 0;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (!(rx > 0) || !(ry > 0)) return;
  // Into the ellipse's frame, scaled to the unit circle.
  const double c = std::cos(rot), s = std::sin(rot);
  // The mapping is affine, so a line parameter found in this frame also holds for the original
  // line, and the angle on the unit circle is the ellipse's parameter angle.
  auto local = [&](double x, double y, double& lx, double& ly) {
    const double px = x - cx, py = y - cy;
    lx = (c * px + s * py) / rx;
    ly = (-s * px + c * py) / ry;
  };
  double ax, ay, bx, by;
  local(x1, y1, ax, ay);
  local(x2, y2, bx, by);
  const double dx = bx - ax, dy = by - ay;
  const double qa = dx * dx + dy * dy, qb = 2 * (ax * dx + ay * dy), qc = ax * ax + ay * ay - 1;
  if (!(qa > 0) || !std::isfinite(qa)) return;
  // Line y = 2 from x = -8 to 8 on radii 4 and 2 becomes (-2, 1) to (2, 1): qa 16, qb -16, qc 4,
  // disc 0, one crossing at u = 0.5.
  const double disc = qb * qb - 4 * qa * qc;
  // Rounding can push a tangent slightly below 0, so a small negative value still counts as one.
  if (disc < -1e-12 * qb * qb) return;
  const double root = disc > 0 ? std::sqrt(disc) : 0;
  const double us[2] = {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)};
  const int k = root > 0 ? 2 : 1;
  for (int i = 0; i < k; ++i) {
    const double px = ax + us[i] * dx, py = ay + us[i] * dy;
    angle[*n] = norm_angle(std::atan2(py, px));
    u[*n] = us[i];
    ++*n;
  }
}

bool SGM_ANG_IN_S_E(double angle, double start, double end) {
  const double a = norm_angle(angle), s = norm_angle(start), e = norm_angle(end);
  constexpr double eps = 1e-9;
  if (std::fabs(s - e) <= eps) return true;
  double sweep = e - s, d = a - s;
  if (sweep < 0) sweep += kTwoPi;
  // Angle 0.1 on the arc from 6 to 1 gives sweep 1.283 and d 0.383, inside. A d just under a full
  // turn is an angle a hair before the start, which the last test accepts.
  if (d < -eps) d += kTwoPi;
  return d <= sweep + eps || d >= kTwoPi - eps;
}

double SGM_ANG_TO_PARAM(double angle, double start, double end) {
  return norm_angle(angle - start) / sweep_of(start, end);
}

double SGM_PARAM_TO_ANG(double param, double start, double end) { return start + param * sweep_of(start, end); }

void SGM_ANALYZE_START() { analysis.xy.clear(); }

void SGM_ANALYZE_ELLIPSE(double cx, double cy, double rx, double ry, double rot, double start, double end,
                         bool ccw, int32_t division, int32_t* count) {
  analysis.xy.clear();
  *count = 0;
  if (!std::isfinite(cx + cy + rx + ry + rot + start + end) || (rx == 0 && ry == 0)) return;
  const int32_t n = std::clamp(division, 1, 4096);
  double sweep = ccw ? norm_angle(end) - norm_angle(start) : norm_angle(start) - norm_angle(end);
  // Clockwise from 0 to pi/2 gives -pi/2, lifted to 3 pi/2; with 3 steps point 2 lies at -pi/2.
  if (sweep <= 0) sweep += kTwoPi;
  const double step = (ccw ? sweep : -sweep) / n;
  for (int32_t i = 0; i <= n; ++i) {
    double x, y;
    SGM_ELLIPSE_POINT(cx, cy, rx, ry, rot, i == n ? start + (ccw ? sweep : -sweep) : start + i * step, &x, &y);
    analysis.xy.push_back(x);
    analysis.xy.push_back(y);
  }
  *count = n + 1;
}

void SGM_ANALYZE_BEZIER(const double p[8], double t0, double t1, int32_t division, int32_t* count) {
  analysis.xy.clear();
  *count = 0;
  for (int i = 0; i < 8; ++i)
    if (!std::isfinite(p[i])) return;
  if (!std::isfinite(t0 + t1)) return;
  const int32_t n = std::clamp(division, 1, 4096);
  for (int32_t i = 0; i <= n; ++i) {
    double x, y;
    // The last point uses t1 itself, so rounding in the division cannot move the end of the chain.
    SGM_BEZIER_POINT(p, i == n ? t1 : t0 + (t1 - t0) * i / n, &x, &y);
    analysis.xy.push_back(x);
    analysis.xy.push_back(y);
  }
  *count = n + 1;
}

bool SGM_GET_POINT(int32_t number, double* x, double* y) {
  // Two values per point: with 5 points, number 5 needs 10 values and passes, 6 needs 12 and
  // fails, leaving x and y untouched.
  if (number < 1 || size_t(number) * 2 > analysis.xy.size()) return false;
  *x = analysis.xy[size_t(number - 1) * 2];
  *y = analysis.xy[size_t(number - 1) * 2 + 1];
  return true;
}

void SGM_ANALYZE_END() { analysis.xy.clear(); }
}
