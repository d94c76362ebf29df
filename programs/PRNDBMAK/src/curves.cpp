/*
 * Turns contours, clothoids and arcs into points. The contour and clothoid functions empty the
 * caller's list, check the length of the curve before sampling it, then append through put, which
 * enforces the kCurvePoints limit. arc_walk keeps no list and hands each point to a callback. A
 * refused contour can leave its first points in the list, so the return code must be checked
 * before using them.
 */
#include "curves.h"

#include <cmath>

namespace prndb {

namespace {

bool put(std::vector<Pt>* out, Pt p) {
  if (out->size() >= kCurvePoints) return false;
  out->push_back(p);
  return true;
}

// The unit clothoid's point at arc length `l` for parameter `a`.
Pt clothoid_at(double l, double a) {
  // Power series in tau, the tangent angle at l. tau is the same for l and -l, so a negative
  // length gives the point mirrored through the origin.
  double tau = l * l / (2 * a * a);
  double sx = 0, sy = 0, term = 1;  // term = tau^(2k) / (2k)!
  for (int k = 0; k < 10; ++k) {
    double fx = term / (4 * k + 1);
    double fy = term / (2 * k + 1) / (4 * k + 3);
    double sign = (k % 2 == 0) ? 1 : -1;
    sx += sign * fx;
    sy += sign * fy;
    if (std::fabs(fx) < 1e-14 && std::fabs(fy) < 1e-14) break;
    term *= tau * tau / ((2 * k + 1) * (2 * k + 2));
  }
  return {l * sx, l * tau * sy};
}

}  // namespace

int32_t contour_points(const std::vector<ContourItem>& items, std::vector<Pt>* out) {
  out->clear();
  if (items.empty()) return 0;
  put(out, items[0].p);
  for (size_t i = 1; i < items.size(); ++i) {
    const ContourItem &a = items[i - 1], &b = items[i];
    double c0 = std::cos(a.angle), s0 = std::sin(a.angle);
    double c1 = std::cos(b.angle), s1 = std::sin(b.angle);
    double dx = b.p.x - a.p.x, dy = b.p.y - a.p.y;
    // The cubic's coefficients use the leaving length t0 of a and the arriving length t1 of b.
    // They sum to dx, so t = 1 lands on b.
    double ax1 = a.t0 * c0, ax3 = a.t0 * c0 + b.t1 * c1 - 2 * dx, ax2 = 3 * dx - 2 * a.t0 * c0 - b.t1 * c1;
    double ay1 = a.t0 * s0, ay3 = a.t0 * s0 + b.t1 * s1 - 2 * dy, ay2 = 3 * dy - 2 * a.t0 * s0 - b.t1 * s1;
    // Three steps per unit of the larger extent: dx = 10 and dy = 4 give 30 steps. The negated
    // test below also refuses NaN.
    double span = 3 * std::max(std::fabs(dx), std::fabs(dy));
    if (!(span < static_cast<double>(kCurvePoints) * 2)) return kCurveTooLong;
    long steps = std::max(1L, static_cast<long>(span));
    for (long k = 1; k <= steps; ++k) {
      double t = static_cast<double>(k) / static_cast<double>(steps);
      Pt p{((ax3 * t + ax2) * t + ax1) * t + a.p.x, ((ay3 * t + ay2) * t + ay1) * t + a.p.y};
      const Pt& last = out->back();
      if (std::fabs(p.x - last.x) < 0.001 && std::fabs(p.y - last.y) < 0.001) continue;
      if (!put(out, p)) return kCurveTooLong;
    }
  }
  return 0;
}

int32_t clothoid_points(double a, double r1, double r2, Pt start, Pt end, std::vector<Pt>* out) {
  out->clear();
  if (!(std::fabs(a) > 1e-10)) return kCurveTooLong;
  // A radius near 0 stands for the straight end, at length 0. With a = 100, r1 = 50 and r2 = 0 the
  // lengths are 200 and 0, which become -200 and 0 so that the walk still ascends.
  double l1 = std::fabs(r1) <= 0.00001 ? 0 : a * a / r1;
  double l2 = std::fabs(r2) <= 0.00001 ? 0 : a * a / r2;
  if (l2 < l1) {
    l1 = -l1;
    l2 = -l2;
  }
  if (!(l2 - l1 < static_cast<double>(kCurvePoints) - 1)) return kCurveTooLong;
  std::vector<Pt> raw;
  for (double l = l1;; l += 1) {
    // Clamping makes the last sample fall exactly on l2: a length of 2.5 gives samples at 0, 1, 2
    // and 2.5 from l1.
    if (l > l2) l = l2;
    raw.push_back(clothoid_at(l, a));
    if (l >= l2) break;
  }
  Pt s = raw.front(), e = raw.back();
  double chord = std::hypot(e.x - s.x, e.y - s.y);
  double want = std::hypot(end.x - start.x, end.y - start.y);
  // Scaling by k and rotating by turn put the first raw point on start and the last on end.
  double k = chord > 1e-12 ? want / chord : 1;
  double turn = direction(end.x - start.x, end.y - start.y) - direction(e.x - s.x, e.y - s.y);
  double c = std::cos(turn), sn = std::sin(turn);
  for (const Pt& p : raw) {
    double x = (p.x - s.x) * k, y = (p.y - s.y) * k;
    if (!put(out, {start.x + x * c - y * sn, start.y + x * sn + y * c})) return kCurveTooLong;
  }
  return 0;
}

int32_t arc_walk(Pt p1, Pt p2, Pt p3, Pt from, double step, const std::function<bool(Pt)>& point) {
  if (!(step > 0.00001)) return -9495;
  Pt c;
  double r;
  circle3(p1, p2, p3, &c, &r);
  double area = (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y)) / 2;
  if (r <= 0 || std::fabs(area) < 1e-10) {
    point(p3);
    return 0;
  }
  double astep = step / r;
  if (!(astep != 0) || !std::isfinite(astep)) return -9497;
  // A positive signed area means the three points run counterclockwise, which sets the walking
  // direction.
  double dir = area > 0 ? 1 : -1;
  double a = direction(from.x - c.x, from.y - c.y);
  double to = direction(p3.x - c.x, p3.y - c.y);
  double sweep = dir > 0 ? normalise(to - a) : normalise(a - to);
  // Rounded down, so the end is reached only when the step divides the sweep. Radius 10, step 5
  // and a quarter circle give points at 0.5, 1.0 and 1.5 radians; `from` itself is not passed on.
  long n = static_cast<long>(std::min(sweep / astep, 1e6));
  for (long i = 1; i <= n; ++i) {
    double t = a + dir * static_cast<double>(i) * astep;
    if (!point({c.x + r * std::cos(t), c.y + r * std::sin(t)})) break;
  }
  return 0;
}

}  // namespace prndb
