#include "ellipse_map.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"

namespace y4cadutl_geom {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

double norm(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// A sweep of a whole turn (or the equal angles that mean one).
bool whole_turn(double s, double e) {
  const double d = std::fabs(e - s);
  return d == 0 || std::fabs(d - kTwoPi) <= 1e-12;
}

}  // namespace

Ellipse map_ellipse(const Affine& a, const Ellipse& e) {
  const double c = std::cos(e.rot), s = std::sin(e.rot);
  // Images of the two half axes: the point at t is p cos t + q sin t.
  const double px = e.rx * (a.m00 * c + a.m01 * s), py = e.rx * (a.m10 * c + a.m11 * s);
  const double qx = e.ry * (-a.m00 * s + a.m01 * c), qy = e.ry * (-a.m10 * s + a.m11 * c);
  // The parameter whose image is the longest radius.
  const double t0 = 0.5 * std::atan2(2 * (px * qx + py * qy), (px * px + py * py) - (qx * qx + qy * qy));
  const double c0 = std::cos(t0), s0 = std::sin(t0);
  const double ux = px * c0 + qx * s0, uy = py * c0 + qy * s0;     // first axis
  const double vx = -px * s0 + qx * c0, vy = -py * s0 + qy * c0;  // second axis
  Ellipse out;
  out.cx = e.cx;
  out.cy = e.cy;
  a.apply(out.cx, out.cy);
  out.rx = std::hypot(ux, uy);
  out.ry = std::hypot(vx, vy);
  out.rot = norm(std::atan2(uy, ux));
  // Without a mirror the image parameter is t - t0; a mirror runs it the
  // other way (t0 - t) and turns the arc's sense.
  const bool mirror = a.m00 * a.m11 - a.m01 * a.m10 < 0;
  const double sweep = e.end - e.start;
  if (mirror) {
    out.start = norm(t0 - e.start);
    out.dir = static_cast<uint8_t>(e.dir ^ 1);
  } else {
    out.start = norm(e.start - t0);
    out.dir = e.dir;
  }
  if (whole_turn(e.start, e.end))
    out.end = out.start + std::fabs(sweep);
  else
    out.end = norm(mirror ? t0 - e.end : e.end - t0);
  return out;
}

bool arc3_as_ellipse(const double p[6], Ellipse& out) {
  double cx = 0, cy = 0, r = 0, as = 0, ae = 0, len = 0;
  bool found = false;
  cnvgeom::GM_ARC3(p[0], p[1], p[2], p[3], p[4], p[5], cx, cy, r, as, ae, len, found);
  if (!found || !(std::fabs(r) > 0)) return false;
  out = Ellipse{cx, cy, std::fabs(r), std::fabs(r), 0, norm(as), norm(ae), static_cast<uint8_t>(r > 0 ? 1 : 0)};
  return true;
}

}  // namespace y4cadutl_geom
