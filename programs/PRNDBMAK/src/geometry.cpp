/*
 * Builds and applies row-vector transforms and turns ellipses, arcs and cubic Beziers into point
 * lists, which dash_runs can then cut into visible pieces. The functions share no state: results
 * go out by value, through the caller's vector, which is cleared first, or through a callback.
 * Angles are radians, and normalise is the common way into [0, 2pi). Many guards are written as
 * !(x > limit) so that a NaN takes the refusing branch too.
 */
#include "geometry.h"

#include <cmath>
#include <cstring>

namespace prndb {

Transform Transform::identity() {
  Transform t;
  std::memset(t.m, 0, sizeof t.m);
  for (int i = 0; i < 4; ++i) t.m[i][i] = 1;
  return t;
}

Transform Transform::then(const Transform& b) const {
  Transform r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

// With row vectors the leftmost matrix acts first. Placement (10, 0), a quarter turn and scales 2,
// 1 take (1, 0) to (2, 0), then (0, 2), then (10, 2).
Transform Transform::placement(double ox, double oy, double angle, double sx, double sy) {
  Transform s = identity(), r = identity(), t = identity();
  s.m[0][0] = sx;
  s.m[1][1] = sy;
  double a = normalise(angle);
  r.m[0][0] = std::cos(a);
  r.m[0][1] = std::sin(a);
  r.m[1][0] = -std::sin(a);
  r.m[1][1] = std::cos(a);
  t.m[3][0] = ox;
  t.m[3][1] = oy;
  return s.then(r).then(t);
}

Pt Transform::point(Pt p) const {
  double w = p.x * m[0][3] + p.y * m[1][3] + m[3][3];
  if (std::fabs(w) <= 0.00001) return {0, 0};
  const Pt q{p.x * m[0][0] + p.y * m[1][0] + m[3][0], p.x * m[0][1] + p.y * m[1][1] + m[3][1]};
  // Placements keep w at 1, where the division changes nothing.
  if (w == 1.0) return q;
  return {q.x / w, q.y / w};
}

// Measured on the diagonal from (0, 0) to (100, 100), so the move cancels out and unequal scales
// blend: 2 and 1 give a factor of about 1.58.
double Transform::length(double l) const {
  Pt a = point({0, 0}), b = point({100, 100});
  return l * std::hypot(b.x - a.x, b.y - a.y) / std::hypot(100.0, 100.0);
}

// The diagonal starts at 45 degrees, hence the kPi / 4 taken off. A turn of 350 degrees brings it
// to 35, so the result is a - 10 degrees.
double Transform::angle(double a) const {
  Pt p = point({0, 0}), q = point({100, 100});
  return a + direction(q.x - p.x, q.y - p.y) - kPi / 4;
}

double direction(double dx, double dy) {
  if (std::fabs(dx) <= 0.00001 && std::fabs(dy) <= 0.00001) return 0;
  return normalise(std::atan2(dy, dx));
}

// Near-vertical vectors snap to a quarter turn, and a null vector gives pi/2 here where direction
// gives 0.
double direction_pm(double dx, double dy) {
  if (std::fabs(dx) <= 0.00001) return dy < 0 ? -kPi / 2 : kPi / 2;
  return std::atan2(dy, dx);
}

double normalise(double a) {
  if (!std::isfinite(a)) return 0;
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  // A tiny negative angle plus 2pi can round to exactly 2pi, which must become 0 to stay in range.
  if (a >= 2 * kPi) a -= 2 * kPi;
  return a;
}

// `d` is a distance, not a fraction, and is not clamped: beyond p2 the point lies on the extended
// line.
Pt point_at(Pt p1, Pt p2, double d) {
  double l = std::hypot(p2.x - p1.x, p2.y - p1.y);
  if (l <= 0) return p1;
  return {p1.x + (p2.x - p1.x) * d / l, p1.y + (p2.y - p1.y) * d / l};
}

void circle3(Pt p1, Pt p2, Pt p3, Pt* centre, double* radius) {
  // Bisectors: 2(p2 - p1) . c = |p2|^2 - |p1|^2, likewise for p2, p3.
  double a1 = 2 * (p2.x - p1.x), b1 = 2 * (p2.y - p1.y);
  double c1 = p2.x * p2.x + p2.y * p2.y - p1.x * p1.x - p1.y * p1.y;
  double a2 = 2 * (p3.x - p2.x), b2 = 2 * (p3.y - p2.y);
  double c2 = p3.x * p3.x + p3.y * p3.y - p2.x * p2.x - p2.y * p2.y;
  // Eight times the signed triangle area. For (0, 0), (2, 0), (2, 2) it is 16 and the centre comes
  // out at (1, 1).
  double det = a1 * b2 - a2 * b1;
  if (std::fabs(det) < 0.00001) {
    *centre = p1;
    *radius = 0;
    return;
  }
  centre->x = (c1 * b2 - c2 * b1) / det;
  centre->y = (a1 * c2 - a2 * c1) / det;
  *radius = std::hypot(centre->x - p1.x, centre->y - p1.y);
}

int turn(Pt p1, Pt p2, Pt p3) {
  double area = (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y)) / 2;
  return area > 0 ? 1 : area < 0 ? -1 : 0;
}

int32_t ellipse_points(Pt c, double a, double b, double start, double end, double axis, bool ccw,
                       bool full, double step, std::vector<Pt>* out) {
  out->clear();
  if (!(step > 1e-10)) return -9495;
  if (!(a + b > 1e-10)) return 0;
  // Dividing by the larger radius keeps neighbouring points at most `step` apart along the curve.
  double astep = step / std::max(a, b);
  if (!(std::fabs(astep) > 1e-10)) return -9497;
  start = normalise(start);
  end = normalise(end);
  double sweep;
  if (full) {
    sweep = 2 * kPi;
    end = start;
  } else {
    // Counter-clockwise from 350 to 10 degrees gives -340, and the added turn makes it 20.
    sweep = ccw ? end - start : start - end;
    if (sweep < 0) sweep += 2 * kPi;
  }
  double n = std::floor(sweep / astep);
  // Keep the work bounded for absurd sizes: never more points than a
  // drawing unit apart on a 2^20 unit circle would give.
  if (!(n <= 6.6e6)) n = 6.6e6;
  long count = static_cast<long>(n);
  // Small arcs still get 18 pieces. Radius 10 with step 1 gives a full circle 62 steps, so 64
  // points with the closing one.
  if (count < 18) {
    count = 18;
    astep = sweep / 18;
  }
  double ca = std::cos(axis), sa = std::sin(axis);
  // `t` is the ellipse's parameter, which equals the direction from the centre only on the axes or
  // when a equals b.
  auto at = [&](double t) {
    double x = a * std::cos(t), y = b * std::sin(t);
    return Pt{c.x + x * ca - y * sa, c.y + x * sa + y * ca};
  };
  out->reserve(static_cast<size_t>(count) + 2);
  double dir = ccw ? 1 : -1;
  for (long i = 0; i <= count; ++i) out->push_back(at(start + dir * static_cast<double>(i) * astep));
  out->push_back(at(end));
  return 0;
}

int32_t bezier_points(const std::vector<Pt>& cp, std::vector<Pt>* out) {
  out->clear();
  if (cp.empty() || (cp.size() - 1) % 3 != 0) return 5;
  // The control polygon is at least as long as the curve, so steps average under one unit; the
  // added 1 rules out zero steps.
  auto seg_len = [&](size_t s) {
    return std::hypot(cp[s + 1].x - cp[s].x, cp[s + 1].y - cp[s].y) +
           std::hypot(cp[s + 2].x - cp[s + 1].x, cp[s + 2].y - cp[s + 1].y) +
           std::hypot(cp[s + 3].x - cp[s + 2].x, cp[s + 3].y - cp[s + 2].y) + 1;
  };
  // Each segment and the whole curve are bounded: at most 10^7 points.
  double total = 0;
  for (size_t s = 0; s + 3 < cp.size(); s += 3) {
    double len = seg_len(s);
    total += len;
    if (!(len < 1e7) || !(total < 1e7)) return 5;
  }
  out->reserve(1000);
  out->push_back(cp[0]);
  for (size_t s = 0; s + 3 < cp.size(); s += 3) {
    Pt p0 = cp[s], p1 = cp[s + 1], p2 = cp[s + 2], p3 = cp[s + 3];
    long steps = static_cast<long>(seg_len(s));
    for (long i = 1; i <= steps; ++i) {
      double t = static_cast<double>(i) / static_cast<double>(steps), u = 1 - t;
      double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      out->push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                      b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
    }
  }
  // The last step already landed here, so a curve with segments ends in the same point twice.
  if (cp.size() > 1) out->push_back(cp.back());
  return 0;
}

int32_t dash_runs(const std::vector<Pt>& pts, const std::vector<double>& pattern,
                  const std::function<void(const std::vector<Pt>&)>& run) {
  if (pts.size() < 2) return -9776;
  size_t pairs = pattern.size() / 2;
  double dashes = 0, gaps = 0;
  for (size_t i = 0; i < pairs; ++i) {
    dashes += pattern[2 * i];
    gaps += pattern[2 * i + 1];
  }
  if (pairs == 0 || dashes <= 1e-10 || gaps <= 1e-10) {
    run(pts);
    return 0;
  }
  double total = 0;
  for (size_t i = 1; i < pts.size(); ++i)
    total += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  double period = dashes + gaps, d = pattern[0];
  double n = std::trunc((total - d) / period) + 1;
  // More dashes than a printer could show: the line goes whole.
  if (!(n <= 1e6)) {
    run(pts);
    return 0;
  }
  // The surplus of n periods plus a closing dash is split over both ends. Dash 4, gap 2 on length
  // 20 gives n = 3 and c = 1, so the line starts and ends with a dash of 3. When c is not below d,
  // the first dash stays whole.
  double c = (d + n * period - total) / 2;
  size_t part = 0;  // even: a dash, odd: a gap
  double left = (c < d && c > 0) ? d - c : d;
  bool in_dash = true;
  std::vector<Pt> cur{pts[0]};
  cur.reserve(512);
  for (size_t i = 1; i < pts.size(); ++i) {
    Pt a = pts[i - 1], b = pts[i];
    double seg = std::hypot(b.x - a.x, b.y - a.y), pos = 0;
    while (seg - pos > left) {
      pos += left;
      Pt cut = point_at(a, b, pos);
      if (in_dash) {
        cur.push_back(cut);
        // `cur` is cleared and reused after the call, so a callback that keeps the points must
        // copy them.
        run(cur);
        cur.clear();
      } else {
        cur.assign(1, cut);
      }
      in_dash = !in_dash;
      part = (part + 1) % (2 * pairs);
      left = pattern[part];
      // A zero-length dash or gap still switches; the loop keeps going.
    }
    // What is left of a dash or gap carries over the corner, and a dash keeps the corner as a
    // point.
    left -= seg - pos;
    if (in_dash) cur.push_back(b);
  }
  if (in_dash && cur.size() >= 2) run(cur);
  return 0;
}

}  // namespace prndb
