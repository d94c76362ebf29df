// The exact test of each pick shape against a pick region, and the block
// rectangle test of element drawing.
#include <cmath>

#include "engine.h"
#include "pick.h"

namespace dbeng {

namespace {

// Region code of a window-local point: 5/6/7 by x, plus 0/5/10 by y; 11 inside.
int region_code(double x, double y, double w, double h) {
  return (x < 0 ? 5 : x > w ? 7 : 6) + (y < 0 ? 0 : y > h ? 10 : 5);
}

// Whether the line through a segment crosses an edge strictly inside it.
bool crosses_edge(double x1, double y1, double dx, double dy, double e1, double e2, double e3, double e4) {
  const double den = dx * e4 - e3 * dy;
  if (!(std::fabs(den) > kPickEps)) return false;
  const double t = (dx * (y1 - e2) - dy * (x1 - e1)) / den;
  return t > 0 && t < 1;
}

// Segment in window-local coordinates against the box [0, w] x [0, h].
bool segment_in_window(double x1, double y1, double x2, double y2, double w, double h) {
  const int c1 = region_code(x1, y1, w, h), c2 = region_code(x2, y2, w, h);
  if (c1 == 11 || c2 == 11) return true;
  if (c1 + c2 == 22 && c1 % 2 == 0) return true;
  switch (std::abs(c1 - c2)) {
    case 0: case 1: case 2: case 5: case 10: return false;
    default: break;
  }
  const double dx = x2 - x1, dy = y2 - y1;
  switch (c1) {
    case 5: case 17: return crosses_edge(x1, y1, dx, dy, w, 0, -w, h);
    case 7: case 15: return crosses_edge(x1, y1, dx, dy, 0, 0, w, h);
    case 6: return crosses_edge(x1, y1, dx, dy, 0, 0, w, 0);
    case 10: return crosses_edge(x1, y1, dx, dy, 0, 0, 0, h);
    case 12: return crosses_edge(x1, y1, dx, dy, w, 0, 0, h);
    case 16: return crosses_edge(x1, y1, dx, dy, 0, h, w, 0);
    default: return false;
  }
}

// Disc (centre, radius) against the box [0, w] x [0, h], the centre lying
// in the box widened by the radius.
bool disc_meets_box(double x, double y, double r, double w, double h) {
  if ((x >= 0 && x <= w) || (y >= 0 && y <= h)) return true;
  const double nx = x < 0 ? 0 : w, ny = y < 0 ? 0 : h;
  return point_in_disc(x, y, r, nx, ny);
}

bool in_widened(double x, double y, double r, double w, double h) {
  return x >= -r && x <= w + r && y >= -r && y <= h + r;
}

// Projection of (px, py) onto the line from (x1, y1) to (x2, y2): the
// distance u along it and the signed distance v to its left.
void project(double x1, double y1, double x2, double y2, double px, double py, double& L, double& u, double& v) {
  const double dx = x2 - x1, dy = y2 - y1;
  L = std::hypot(dx, dy);
  if (!(L > 0)) {
    u = v = 0;
    return;
  }
  const double qx = px - x1, qy = py - y1;
  u = (qx * dx + qy * dy) / L;
  v = (dx * qy - dy * qx) / L;
}

bool point_hit(const PickRegion& r, double x, double y) {
  if (r.mode == kPickPoint) return point_in_disc(r.x0, r.y0, r.r, x, y);
  double lx, ly;
  pick_window_local(r, x, y, lx, ly);
  return point_in_box(0, 0, r.r, r.h, lx, ly);
}

bool segment_hit(const PickRegion& r, double x1, double y1, double x2, double y2) {
  if (r.mode != kPickPoint) {
    double a, b, c, d;
    pick_window_local(r, x1, y1, a, b);
    pick_window_local(r, x2, y2, c, d);
    return segment_in_window(a, b, c, d, r.r, r.h);
  }
  const double rr = r.r;
  if (!point_in_box(std::fmin(x1, x2) - rr, std::fmin(y1, y2) - rr, std::fmax(x1, x2) + rr,
                    std::fmax(y1, y2) + rr, r.x0, r.y0))
    return false;
  if (point_in_disc(r.x0, r.y0, rr, x1, y1) || point_in_disc(r.x0, r.y0, rr, x2, y2)) return true;
  double L, u, v;
  project(x1, y1, x2, y2, r.x0, r.y0, L, u, v);
  if (!(L > 0)) return false;
  return u >= 0 && u <= L && v >= -rr && v <= rr;
}

bool circle_hit(const PickRegion& r, double cx, double cy, double R) {
  if (r.mode == kPickPoint) {
    const double d = std::hypot(r.x0 - cx, r.y0 - cy);
    return d >= R - r.r && d <= R + r.r;
  }
  const double w = r.r, h = r.h;
  double x, y;
  pick_window_local(r, cx, cy, x, y);
  if (!in_widened(x, y, R, w, h)) return false;
  if (2 * R >= w && 2 * R >= h) {
    const int k = (2 * x >= w ? 1 : 0) + (2 * y >= h ? 2 : 0);
    static constexpr double kx[4] = {1, 0, 1, 0}, ky[4] = {1, 1, 0, 0};
    if (point_in_disc(x, y, R, kx[k] * w, ky[k] * h)) return false;
  }
  return disc_meets_box(x, y, R, w, h);
}

bool disc_hit(const PickRegion& r, double cx, double cy, double R) {
  if (r.mode == kPickPoint) return std::hypot(r.x0 - cx, r.y0 - cy) <= R + r.r;
  double x, y;
  pick_window_local(r, cx, cy, x, y);
  return in_widened(x, y, R, r.r, r.h) && disc_meets_box(x, y, R, r.r, r.h);
}

// Whether the angle `a` (measured from the arc's start) lies in the sweep
// that runs from the start through `through` to `end` (all from the start).
bool in_sweep(double through, double end, double a) { return end >= through ? a <= end : a >= end; }

bool arc3_hit(const PickRegion& r, const double p[6]) {
  double cx, cy, R;
  circle_through_3(p, cx, cy, R);
  if (!circle_hit(r, cx, cy, R)) return false;
  if (r.mode == kPickPoint) {
    if (point_in_disc(r.x0, r.y0, r.r, p[0], p[1]) || point_in_disc(r.x0, r.y0, r.r, p[4], p[5])) return true;
    const double a0 = angle_of(p[0] - cx, p[1] - cy);
    const double t = angle_diff(a0, angle_of(p[2] - cx, p[3] - cy));
    const double e = angle_diff(a0, angle_of(p[4] - cx, p[5] - cy));
    const double q = angle_diff(a0, angle_of(r.x0 - cx, r.y0 - cy));
    return in_sweep(t, e, q);
  }
  for (int i = 0; i < 3; ++i)
    if (point_hit(r, p[2 * i], p[2 * i + 1])) return true;
  // In the window's own frame: the circle's crossings with the four edges.
  const double w = r.r, h = r.h;
  double lp[6], lcx, lcy;
  for (int i = 0; i < 3; ++i) pick_window_local(r, p[2 * i], p[2 * i + 1], lp[2 * i], lp[2 * i + 1]);
  pick_window_local(r, cx, cy, lcx, lcy);
  const double a0 = angle_of(lp[0] - lcx, lp[1] - lcy);
  const double t = angle_diff(a0, angle_of(lp[2] - lcx, lp[3] - lcy));
  const double e = angle_diff(a0, angle_of(lp[4] - lcx, lp[5] - lcy));
  // edges: horizontal at y = 0 and y = h (x in [0, w]), vertical at x = 0 and x = w
  for (int edge = 0; edge < 4; ++edge) {
    const bool horizontal = edge < 2;
    const double at = (edge == 0 || edge == 2) ? 0 : (horizontal ? h : w);
    const double off = horizontal ? at - lcy : at - lcx;
    const double q = R * R - off * off;
    if (q < -kPickEps) continue;  // the circle does not reach the edge's line
    const double half = q <= kPickEps ? 0 : std::sqrt(q);
    for (double sgn : {-1.0, 1.0}) {
      const double x = horizontal ? lcx + sgn * half : at, y = horizontal ? at : lcy + sgn * half;
      if (!point_in_box(0, 0, w, h, x, y)) continue;
      if (in_sweep(t, e, angle_diff(a0, angle_of(x - lcx, y - lcy)))) return true;
    }
  }
  return false;
}

bool centre_arc_hit(const PickRegion& r, const double v[5], uint8_t dir) {
  double s = v[3], e = v[4];
  if (!(dir & 1)) std::swap(s, e);
  if (!circle_hit(r, v[0], v[1], v[2])) return false;
  const double m = s + angle_diff(s, e) / 2;
  const double p[6] = {v[0] + v[2] * std::cos(s), v[1] + v[2] * std::sin(s), v[0] + v[2] * std::cos(m),
                       v[1] + v[2] * std::sin(m), v[0] + v[2] * std::cos(e), v[1] + v[2] * std::sin(e)};
  return arc3_hit(r, p);
}

bool text_box_hit(const PickRegion& r, const double v[5]) {
  const double x1 = v[0], y1 = v[1], x2 = v[2], y2 = v[3], H = v[4];
  double L, u, vv;
  if (r.mode == kPickPoint) {
    project(x1, y1, x2, y2, r.x0, r.y0, L, u, vv);
    if (!(L > 0)) return point_in_disc(r.x0, r.y0, r.r, x1, y1);
    if (!in_widened(u, vv, r.r, L, H)) return false;
    return disc_meets_box(u, vv, r.r, L, H);
  }
  const double dx = x2 - x1, dy = y2 - y1;
  L = std::hypot(dx, dy);
  const double ox = L > 0 ? -H * dy / L : 0, oy = L > 0 ? H * dx / L : 0;
  const double cx[4] = {x1, x2, x2 + ox, x1 + ox}, cy[4] = {y1, y2, y2 + oy, y1 + oy};
  double lx[4], ly[4];
  for (int i = 0; i < 4; ++i) pick_window_local(r, cx[i], cy[i], lx[i], ly[i]);
  const double w = r.r, h = r.h;
  const double bcx = (lx[0] + lx[2]) / 2, bcy = (ly[0] + ly[2]) / 2;
  if (std::hypot(bcx - w / 2, bcy - h / 2) > std::hypot(L, H) / 2 + std::hypot(w, h) / 2) return false;
  for (int i = 0; i < 4; ++i)
    if (segment_in_window(lx[i], ly[i], lx[(i + 1) % 4], ly[(i + 1) % 4], w, h)) return true;
  if (!(L > 0)) return false;
  // the window's corners in the box's frame
  const double wx[4] = {0, w, 0, w}, wy[4] = {0, 0, h, h};
  const double c = std::cos(r.angle), s = std::sin(r.angle);
  const bool turned = std::fabs(r.angle) > kPickEps;
  for (int i = 0; i < 4; ++i) {
    const double px = r.x0 + (turned ? wx[i] * c - wy[i] * s : wx[i]);
    const double py = r.y0 + (turned ? wx[i] * s + wy[i] * c : wy[i]);
    project(x1, y1, x2, y2, px, py, L, u, vv);
    if (point_in_box(0, 0, L, H, u, vv)) return true;
  }
  return false;
}

}  // namespace

bool pick_region_ok(const PickRegion& r) {
  if (r.mode == kPickPoint) return r.r >= 0 && std::isfinite(r.x0 + r.y0 + r.r);
  return r.r >= 0 && r.h >= 0 && std::isfinite(r.x0 + r.y0 + r.r + r.h + r.angle);
}

bool pick_shape_test(const PickRegion& r, const PickShape& s) {
  if (!pick_region_ok(r)) return false;  // a negative radius or size picks nothing
  const double* v = s.v;
  switch (s.code) {
    case kShapePoint: return point_hit(r, v[0], v[1]);
    case kShapeSegment: return segment_hit(r, v[0], v[1], v[2], v[3]);
    case kShapeArc3: return arc3_hit(r, v);
    case kShapeCircle: return circle_hit(r, v[0], v[1], v[2]);
    case kShapeText: return text_box_hit(r, v);
    case kShapeDisc: return disc_hit(r, v[0], v[1], v[2]);
    case kShapeCentreArc: return centre_arc_hit(r, v, s.dir);
    default: return false;
  }
}

bool Engine::pick_shape_hit(const PickRegion& r, const PickShape& s) const {
  if (s.code >= 0) return pick_shape_test(r, s);
  if (!varnok_) return false;
  PickShape a = s;
  a.code = int16_t(-s.code);
  switch (a.code) {
    case kShapePoint: break;
    case kShapeText:
      // base points scaled about the base point, the height by the length scale
      dsp_scale_apply(a.v[2], a.v[0]);
      dsp_scale_apply(a.v[3], a.v[1]);
      dsp_scale_length(a.v[4]);
      break;
    case kShapeDisc: dsp_scale_length(a.v[2]); break;
    default: return false;
  }
  return pick_shape_test(r, a);
}

bool Engine::pick_rect_hit(const double rect[4], const PickRegion& r) const {
  if (!pick_region_ok(r)) return false;
  const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
  double px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
  for (int i = 0; i < 4; ++i) vo_trans_point(px[i], py[i]);
  for (int i = 0; i < 4; ++i)
    if (segment_hit(r, px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4])) return true;
  double qx = r.x0, qy = r.y0;
  if (r.mode != kPickPoint) {
    const double c = std::cos(r.angle), s = std::sin(r.angle);
    const bool turned = std::fabs(r.angle) > kPickEps;
    qx = r.x0 + (turned ? r.r / 2 * c - r.h / 2 * s : r.r / 2);
    qy = r.y0 + (turned ? r.r / 2 * s + r.h / 2 * c : r.h / 2);
  }
  // inside: on the inner side of all four edges (on an edge's line counts)
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const int t = turn_of(px[i], py[i], px[(i + 1) % 4], py[(i + 1) % 4], qx, qy);
    if (t == 0) continue;
    if (sign == 0) sign = t;
    else if (t != sign) return false;
  }
  return true;
}

}  // namespace dbeng
