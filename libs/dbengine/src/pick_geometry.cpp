// Plane geometry shared by picking, dimensions, contours and fills.
#include <cmath>

#include "pick.h"

namespace dbeng {

namespace {
// Turns coordinates into angles, turn directions, circles, crossings and containment answers, with
// functions that keep no state. Angles are in radians from the x axis toward y. circle_through_3
// gets its centre from line_cross_line, and angle_diff ends in angle_normalise. Points on the
// boundary of a box or disc count as inside.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
}  // namespace

double angle_of(double dx, double dy) {
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  // The negated test also catches NaN, so a zero-length or NaN direction gives angle 0.
  if (!(ax + ay > kPickEps)) return 0;
  // arc tangent of the smaller over the larger component, by quadrant
  double a = ax >= ay ? std::atan(ay / ax) : kPi / 2 - std::atan(ax / ay);
  // Mirroring in x and then in y reaches the other quadrants: (-1, -1) goes from pi/4 to 3pi/4 to
  // 5pi/4.
  if (dx < 0) a = kPi - a;
  if (dy < 0) a = kTwoPi - a;
  // For a tiny negative dy the subtraction above rounds to a full turn, which must become 0.
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

void angle_normalise(double& a) {
  if (!std::isfinite(a)) {
    a = 0;
    return;
  }
  // Bounds the number of loop steps below; fmod keeps the sign, so a negative rest is still lifted
  // by a turn.
  if (std::fabs(a) > 1e6) a = std::fmod(a, kTwoPi);
  while (a > kTwoPi) a -= kTwoPi;
  while (a < 0) a += kTwoPi;
}

double angle_diff(double a, double b) {
  // A difference of exactly one turn stays 2pi, so a full sweep is not reduced to 0; from 3pi/2 to
  // pi/2 gives pi.
  double d = b - a;
  angle_normalise(d);
  return d;
}

int turn_of(double x1, double y1, double x2, double y2, double x3, double y3) {
  // Signed triangle area: (0,0), (1,0), (0,1) gives 1/2, so 1 for counter-clockwise. Zero is
  // exact, without tolerance.
  const double s = (x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2)) / 2;
  return s > 0 ? 1 : s < 0 ? -1 : 0;
}

void circle_through_3(const double p[6], double& cx, double& cy, double& r) {
  // bisectors: midpoint m + t * normal of the chord
  const double m1x = (p[0] + p[2]) / 2, m1y = (p[1] + p[3]) / 2;
  const double m2x = (p[2] + p[4]) / 2, m2y = (p[3] + p[5]) / 2;
  const double n1x = -(p[3] - p[1]), n1y = p[2] - p[0];
  const double n2x = -(p[5] - p[3]), n2y = p[4] - p[2];
  const double q[8] = {m1x, m1y, m1x + n1x, m1y + n1y, m2x, m2y, m2x + n2x, m2y + n2y};
  double x, y, t1, t2;
  // Parallel bisectors mean the points make no circle; radius 0 tells the caller so.
  if (!line_cross_line(q, x, y, t1, t2)) {
    cx = (p[0] + p[4]) / 2;
    cy = (p[1] + p[5]) / 2;
    r = 0;
    return;
  }
  cx = x;
  cy = y;
  r = std::hypot(p[0] - cx, p[1] - cy);
}

bool line_cross_line(const double p[8], double& x, double& y, double& t1, double& t2) {
  const double d1x = p[2] - p[0], d1y = p[3] - p[1];
  const double d2x = p[6] - p[4], d2y = p[7] - p[5];
  const double det = d1x * d2y - d2x * d1y;
  // On false the outputs stay unset. The crossing is of endless lines, so t1 and t2 may lie
  // outside 0..1.
  if (!(std::fabs(det) > kPickEps)) return false;
  const double ex = p[4] - p[0], ey = p[5] - p[1];
  t1 = (ex * d2y - ey * d2x) / det;
  t2 = (ex * d1y - ey * d1x) / det;
  x = p[0] + t1 * d1x;
  y = p[1] + t1 * d1y;
  return true;
}

bool point_in_box(double xmin, double ymin, double xmax, double ymax, double px, double py) {
  return px >= xmin && px <= xmax && py >= ymin && py <= ymax;
}

bool point_in_disc(double cx, double cy, double r, double px, double py) {
  const double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= r * r;
}

// Liang-Barsky clipping; the ends' region codes decide the easy cases.
bool segment_clip_box(const double box[4], const double seg[4], double out[4]) {
  auto code = [&](double x, double y) {
    return (x < box[0] ? 1 : x > box[2] ? 2 : 0) | (y < box[1] ? 4 : y > box[3] ? 8 : 0);
  };
  const int c1 = code(seg[0], seg[1]), c2 = code(seg[2], seg[3]);
  // A shared bit puts both ends beyond the same side.
  if (c1 & c2) return false;
  if (c1 == 0 && c2 == 0) {
    for (int i = 0; i < 4; ++i) out[i] = seg[i];
    return true;
  }
  const double dx = seg[2] - seg[0], dy = seg[3] - seg[1];
  // Negative pp enters a side and raises t0, positive leaves and lowers t1. For x from -5 to 15 in
  // a box 0..10, t runs from 0.25 to 0.75.
  double t0 = 0, t1 = 1;
  const double pp[4] = {-dx, dx, -dy, dy};
  const double qq[4] = {seg[0] - box[0], box[2] - seg[0], seg[1] - box[1], box[3] - seg[1]};
  for (int i = 0; i < 4; ++i) {
    if (pp[i] == 0) {
      if (qq[i] < 0) return false;
      continue;
    }
    const double t = qq[i] / pp[i];
    if (pp[i] < 0) {
      if (t > t1) return false;
      if (t > t0) t0 = t;
    } else {
      if (t < t0) return false;
      if (t < t1) t1 = t;
    }
  }
  out[0] = seg[0] + t0 * dx;
  out[1] = seg[1] + t0 * dy;
  out[2] = seg[0] + t1 * dx;
  out[3] = seg[1] + t1 * dy;
  return true;
}

void pick_window_local(const PickRegion& r, double x, double y, double& lx, double& ly) {
  const double dx = x - r.x0, dy = y - r.y0;
  if (std::fabs(r.angle) <= kPickEps) {
    lx = dx;
    ly = dy;
    return;
  }
  // Rotates by minus the window's angle: at pi/2, an offset of (0, 3) becomes (3, 0).
  const double c = std::cos(r.angle), s = std::sin(r.angle);
  lx = dx * c + dy * s;
  ly = -dx * s + dy * c;
}

}  // namespace dbeng
