// Curve pick tests. Each curve rejects early: single points first, then
// the disc of its bounding box, then per span the span's own disc, and
// only then the crossings of the span with the region's boundary, worked
// out in window pixels so that a pick circle has as many chords as its
// size on screen asks for.
#include "curve_hit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "contour.h"
#include "qcore/clothoid.h"
#include "y4excurv/y4excurv.h"

namespace dbeng {

namespace {

// Used to turn a circle's radius into a chord count and to bring a clothoid's rotation to zero or
// above.
constexpr double kPi = 3.14159265358979323846;
// clothoid_hit steps 3 pixels at a time, so a curve longer than 3 * 1048576 = 3145728 pixels is
// not walked and gives no hit.
constexpr int64_t kMaxSteps = int64_t(1) << 20;  // points of one walk along a curve

bool point_hit(const PickRegion& r, double x, double y) {
  PickShape s;
  s.code = kShapePoint;
  s.v[0] = x;
  s.v[1] = y;
  return pick_shape_test(r, s);
}

bool disc_hit(const PickRegion& r, double x, double y, double radius) {
  PickShape s;
  s.code = kShapeDisc;
  s.v[0] = x;
  s.v[1] = y;
  s.v[2] = radius;
  return pick_shape_test(r, s);
}

// Disc around the bounding box of points (x, y pairs, `stride` reals
// apart), its radius `factor` times the box's diagonal.
bool box_disc_hit(const PickRegion& r, const double* v, size_t count, size_t stride, double factor) {
  // The first point seeds the box, so count must be at least 1; the callers return before this on
  // empty data.
  double x0 = v[0], y0 = v[1], x1 = v[0], y1 = v[1];
  for (size_t i = 1; i < count; ++i) {
    x0 = std::fmin(x0, v[i * stride]);
    x1 = std::fmax(x1, v[i * stride]);
    y0 = std::fmin(y0, v[i * stride + 1]);
    y1 = std::fmax(y1, v[i * stride + 1]);
  }
  // Factor 0.5 gives the circle through the box's corners, a larger one adds margin: a box of 30
  // by 40 has the diagonal 50, so 0.5 gives radius 25 and 1.1 gives 55.
  return disc_hit(r, (x0 + x1) / 2, (y0 + y1) / 2, factor * std::hypot(x1 - x0, y1 - y0));
}

// A pick circle without radius, or a window with either side that small, has no boundary that a
// curve could usefully be crossed with.
bool no_size(const PickRegion& r) {
  return r.mode == kPickPoint ? r.r <= kPickEps : (r.r <= kPickEps || r.h <= kPickEps);
}

using EdgeTest = std::function<bool(double, double, double, double)>;

// Whether a curve crosses the region's boundary: the window's four edges,
// or for a pick circle first the square around it and, when that is
// crossed, the circle as a polygon of chords.
bool boundary_crossed(const PickRegion& r, const EdgeTest& cross) {
  if (r.mode != kPickPoint) {
    // Corners in the window's own axes, turned about its origin corner. A 10 by 4 window at (0, 0)
    // turned by 90 degrees has its corner (10, 4) at (-4, 10).
    const double lx[4] = {0, r.r, r.r, 0}, ly[4] = {0, 0, r.h, r.h};
    const double c = std::cos(r.angle), s = std::sin(r.angle);
    const bool turned = std::fabs(r.angle) > kPickEps;
    double px[4], py[4];
    for (int i = 0; i < 4; ++i) {
      px[i] = r.x0 + (turned ? lx[i] * c - ly[i] * s : lx[i]);
      py[i] = r.y0 + (turned ? lx[i] * s + ly[i] * c : ly[i]);
    }
    for (int i = 0; i < 4; ++i)
      if (cross(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4])) return true;
    return false;
  }
  const double x0 = r.x0 - r.r, x1 = r.x0 + r.r, y0 = r.y0 - r.r, y1 = r.y0 + r.r;
  // At most four tests settle a curve that stays clear of the square, where the polygon would take
  // 32 or more.
  if (!cross(x0, y0, x1, y0) && !cross(x1, y0, x1, y1) && !cross(x1, y1, x0, y1) && !cross(x0, y1, x0, y0))
    return false;
  // The radius is in pixels here, so a chord is about one pixel long between the limits: radius 10
  // gives 63 chords, radius 3 would give 19 and takes 32.
  const int n = int(std::clamp(std::round(2 * kPi * r.r), 32.0, 65536.0));
  // The polygon starts at angle 0 and its last chord ends at 2 pi, which closes it.
  double ax = r.x0 + r.r, ay = r.y0;
  for (int i = 1; i <= n; ++i) {
    const double a = 2 * kPi * i / n;
    const double bx = r.x0 + r.r * std::cos(a), by = r.y0 + r.r * std::sin(a);
    if (cross(ax, ay, bx, by)) return true;
    ax = bx;
    ay = by;
  }
  return false;
}

bool contour_span_hit(const PickRegion& r, const ContourSpan& s) {
  if (!disc_hit(r, (s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2, std::hypot(s.x1 - s.x0, s.y1 - s.y0) / 2)) return false;
  if (no_size(r)) return contour_span_trace_hit(r, s);
  // A span lying wholly inside the region crosses none of its edges; only its end points tell that
  // it is hit.
  if (point_hit(r, s.x0, s.y0) || point_hit(r, s.x1, s.y1)) return true;
  return boundary_crossed(r, [&](double ax, double ay, double bx, double by) {
    int32_t n;
    double u[3], t[3];
    contour_span_cross_line(ax, ay, bx, by, s, n, u, t);
    return n >= 1;
  });
}

bool bezier_segment_hit(const PickRegion& r, const double p[8]) {
  if (!box_disc_hit(r, p, 4, 2, 1.1)) return false;
  if (point_hit(r, p[0], p[1]) || point_hit(r, p[6], p[7])) return true;
  return boundary_crossed(r, [&](double ax, double ay, double bx, double by) {
    int32_t n;
    double t[3], u[3];
    SGM_CROSS_BEZIER_LINE(p, ax, ay, bx, by, &n, t, u);
    // A crossing counts only with u strictly between 0 and 1; one at exactly 0 or 1 is left out.
    for (int i = 0; i < n; ++i)
      if (u[i] > 0 && u[i] < 1) return true;
    return false;
  });
}

}  // namespace

// Mode and angle are kept because the frame scales evenly and turns nothing. With s = 2 and ox =
// 10, a circle at x = 5 with radius 3 becomes one at x = 20 with radius 6.
PickRegion PixelFrame::region(const PickRegion& r) const {
  double x = r.x0, y = r.y0, a = r.r, b = r.h;
  point(x, y);
  length(a);
  length(b);
  return PickRegion{r.mode, x, y, a, b, r.angle};
}

bool contour_hit(const PickRegion& r, const PixelFrame& f, const std::vector<double>& v) {
  // Five reals per vertex; a single vertex has no span and is tested as a point only.
  const size_t n = v.size() / 5;
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i)
    if (point_hit(r, v[5 * i], v[5 * i + 1])) return true;
  if (!box_disc_hit(r, v.data(), n, 5, 0.5)) return false;
  const PickRegion pr = f.region(r);
  for (size_t i = 0; i + 1 < n; ++i) {
    // Span i takes both tangent lengths from the vertex it starts at, and its end direction from
    // the next vertex. Points and lengths are then converted, the directions need no change.
    ContourSpan s{v[5 * i], v[5 * i + 1], v[5 * i + 2], v[5 * i + 5], v[5 * i + 6], v[5 * i + 7],
                  v[5 * i + 3], v[5 * i + 4]};
    f.point(s.x0, s.y0);
    f.point(s.x1, s.y1);
    f.length(s.s0);
    f.length(s.s1);
    if (contour_span_hit(pr, s)) return true;
  }
  return false;
}

bool bezier_hit(const PickRegion& r, const PixelFrame& f, const std::vector<double>& p) {
  if (p.size() < 8) return false;
  // 14 reals make (14 - 2) / 6 = 2 segments with 7 points; reals left over after the last whole
  // segment are ignored.
  const size_t segments = (p.size() - 2) / 6;
  const size_t points = 1 + 3 * segments;
  if (point_hit(r, p[0], p[1])) return true;
  for (size_t k = 1; k <= segments; ++k)
    if (point_hit(r, p[6 * k], p[6 * k + 1])) return true;
  // A Bezier curve stays within the hull of its control points, so the disc around their box holds
  // all of it.
  if (!box_disc_hit(r, p.data(), points, 2, 0.5)) return false;
  const PickRegion pr = f.region(r);
  std::vector<double> q(p.begin(), p.begin() + long(2 * points));
  for (size_t i = 0; i < points; ++i) f.point(q[2 * i], q[2 * i + 1]);
  // Neighbouring segments share a point, so each one starts 6 reals after the last and reads 8.
  for (size_t k = 0; k < segments; ++k)
    if (bezier_segment_hit(pr, &q[6 * k])) return true;
  return false;
}

bool clothoid_hit(const PickRegion& r, const PixelFrame& f, const double in[13]) {
  double v[13];
  std::copy(in, in + 13, v);
  // These two loops together convert each of the 13 reals exactly once: four points, then A, both
  // radii and both widths. From here on everything is in pixels.
  for (int i : {1, 5, 9, 11}) f.point(v[i], v[i + 1]);
  for (int i : {0, 3, 4, 7, 8}) f.length(v[i]);
  const PickRegion pr = f.region(r);
  double A = v[0];
  const double pax = v[1], pay = v[2], R1 = v[3], w1 = v[4], pbx = v[5], pby = v[6], R2 = v[7], w2 = v[8];
  const double qax = v[9], qay = v[10], qbx = v[11], qby = v[12];
  if (!disc_hit(pr, (qax + qbx) / 2, (qay + qby) / 2, std::hypot(qbx - qax, qby - qay) / 2)) return false;
  if (point_hit(pr, qax, qay) || point_hit(pr, qbx, qby)) return true;
  const qor::ClothoidSpan span = qor::clothoid_span(A, R1, R2);
  A = span.A;
  const double L1 = span.l1, L2 = span.l2, d = span.d;
  double X1, Y1, X2, Y2, tau;
  clothoid_point(L1, A, d, X1, Y1, tau);
  clothoid_point(L2, A, d, X2, Y2, tau);
  // The turn that brings the chord of the computed curve onto the chord from Pa to Pb.
  double rot = angle_of(pbx - pax, pby - pay) - angle_of(X2 - X1, Y2 - Y1);
  while (rot < 0) rot += 2 * kPi;
  const double c = std::cos(rot), s = std::sin(rot);
  // With an infinite L2 the walk below would never get past its end, so such data is refused
  // first.
  if (!std::isfinite(L1 + L2) || (L2 - L1) / 3 > double(kMaxSteps)) return false;
  for (int64_t k = 0;; ++k) {
    // Computed from k, not added up, so rounding does not build up. A length of 10 is visited at
    // 0, 3, 6 and 9; the end point was tested above.
    const double L = L1 + 3.0 * double(k);
    if (L > L2) break;
    double X, Y;
    clothoid_point(L, A, d, X, Y, tau);
    tau *= d;
    // The offset runs evenly from w1 to w2; equal lengths would divide by zero and take w1.
    const double w = L2 == L1 ? w1 : w1 + (w2 - w1) * (L - L1) / (L2 - L1);
    // Offset along the normal at this point and taken relative to the curve's start, so that the
    // turn below is about Pa.
    const double xp = X - w * std::sin(tau) - X1, yp = Y + w * std::cos(tau) - Y1;
    if (point_hit(pr, c * xp - s * yp + pax, s * xp + c * yp + pay)) return true;
  }
  return false;
}

bool ellipse_hit(const PickRegion& r, const PixelFrame& f, const double in[7]) {
  double e[7];
  std::copy(in, in + 7, e);
  // This test uses drawing coordinates for region and ellipse alike, so it must come before e is
  // converted to pixels.
  if (!disc_hit(r, e[0], e[1], std::fmax(std::fabs(e[2]), std::fabs(e[3])))) return false;
  const PickRegion pr = f.region(r);
  f.point(e[0], e[1]);
  f.length(e[2]);
  f.length(e[3]);
  double x, y;
  SGM_ELLIPSE_POINT(e[0], e[1], e[2], e[3], e[4], e[5], &x, &y);
  if (point_hit(pr, x, y)) return true;
  SGM_ELLIPSE_POINT(e[0], e[1], e[2], e[3], e[4], e[6], &x, &y);
  if (point_hit(pr, x, y)) return true;
  return boundary_crossed(pr, [&](double ax, double ay, double bx, double by) {
    int32_t n;
    double a[2], u[2];
    SGM_CROSS_ELLIPSE_LINE(e[0], e[1], e[2], e[3], e[4], ax, ay, bx, by, &n, a, u);
    // The line is crossed with the whole ellipse; the angle check keeps only crossings on the arc
    // itself.
    for (int i = 0; i < n; ++i)
      if (u[i] > 0 && u[i] < 1 && SGM_ANG_IN_S_E(a[i], e[5], e[6])) return true;
    return false;
  });
}

}  // namespace dbeng
