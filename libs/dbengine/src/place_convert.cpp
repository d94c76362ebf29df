// Curves and texts of block members under the drawing transform: arcs and
// circles stay what they are under a placement that scales x and y alike
// and become elliptic arcs (given unplaced) under one that does not; a text
// is fitted into its placed box.
#include <cmath>
#include <utility>

#include "engine.h"
#include "pick.h"

namespace dbeng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

PlacedCurve ellipse_of(double cx, double cy, double r, double start, double end) {
  PlacedCurve c;
  c.kind = 26;
  c.v[0] = cx;
  c.v[1] = cy;
  c.v[2] = r;
  c.v[3] = r;
  c.v[4] = 0;
  c.v[5] = start;
  c.v[6] = end;
  c.dir = 1;
  return c;
}

}  // namespace

// A three-point arc: placed point by point when its points make no circle
// or the placement keeps circles round.
PlacedCurve Engine::place_arc3(const double p[6]) const {
  const int t = turn_of(p[0], p[1], p[2], p[3], p[4], p[5]);
  double cx = 0, cy = 0, r = 0;
  if (t != 0) circle_through_3(p, cx, cy, r);
  if (t == 0 || !(r > 0) || vo_trans_mode() != 2) {
    PlacedCurve c;
    c.kind = 3;
    for (int i = 0; i < 6; ++i) c.v[i] = p[i];
    for (int i = 0; i < 3; ++i) vo_trans_point(c.v[2 * i], c.v[2 * i + 1]);
    return c;
  }
  double a1 = angle_of(p[0] - cx, p[1] - cy), a2 = angle_of(p[4] - cx, p[5] - cy);
  if (t < 0) std::swap(a1, a2);
  return ellipse_of(cx, cy, r, a1, a2);
}

PlacedCurve Engine::place_centre_arc(double cx, double cy, double r, double start, double end, uint8_t dir) const {
  if (vo_trans_mode() != 2) {
    PlacedCurve c;
    c.kind = 30;
    c.v[0] = cx;
    c.v[1] = cy;
    c.v[2] = r;
    c.v[3] = start;
    c.v[4] = end;
    c.dir = dir;
    vo_trans_point(c.v[0], c.v[1]);
    vo_trans_length(c.v[2]);
    vo_trans_angle(c.v[3]);
    vo_trans_angle(c.v[4]);
    return c;
  }
  if (!(dir & 1)) std::swap(start, end);
  return ellipse_of(cx, cy, r, start, end);
}

PlacedCurve Engine::place_circle(double cx, double cy, double r) const {
  if (vo_trans_mode() != 2) {
    PlacedCurve c;
    c.kind = 4;
    c.v[0] = cx;
    c.v[1] = cy;
    c.v[2] = r;
    vo_trans_point(c.v[0], c.v[1]);
    vo_trans_length(c.v[2]);
    return c;
  }
  return ellipse_of(cx, cy, r, 0, kTwoPi);
}

// A disc that covers the placed circle: under a non-uniform placement the
// radius is the larger of the placed half diameters along both axes.
void Engine::place_disc(double& x, double& y, double& r) const {
  if (vo_trans_mode() == 2) {
    double ax = x - r, ay = y, bx = x + r, by = y, cx = x, cy = y - r, dx = x, dy = y + r;
    vo_trans_point(ax, ay);
    vo_trans_point(bx, by);
    vo_trans_point(cx, cy);
    vo_trans_point(dx, dy);
    r = std::fmax(std::hypot(bx - ax, by - ay), std::hypot(dx - cx, dy - cy)) / 2;
  } else {
    vo_trans_length(r);
  }
  vo_trans_point(x, y);
}

// A text under a non-uniform placement keeps the line of its box its base
// point code names (bottom 0..2, middle 3..5, top 6..8) and is fitted to
// the placed box: a horizontal text takes the placed height as its size
// and stretches its width ratio; a vertical one (direction pi/2) scales its
// size with the placed length and takes the ratio from the height.
void Engine::place_text(int base, double direction, double p[4], double& size, double& ratio) const {
  if (vo_trans_mode() != 2) {
    vo_trans_point(p[0], p[1]);
    vo_trans_point(p[2], p[3]);
    vo_trans_length(size);
    return;
  }
  const bool vertical = std::fabs(std::fabs(direction) - kTwoPi / 4) <= kPlaceEps;
  const double L = std::hypot(p[2] - p[0], p[3] - p[1]);
  const double H = vertical ? size * ratio : size;
  // the top corners over the base line, on its left
  const double nx = L > 0 ? -(p[3] - p[1]) / L : 0, ny = L > 0 ? (p[2] - p[0]) / L : 0;
  double q[4] = {p[0] + H * nx, p[1] + H * ny, p[2] + H * nx, p[3] + H * ny};
  vo_trans_point(p[0], p[1]);
  vo_trans_point(p[2], p[3]);
  vo_trans_point(q[0], q[1]);
  vo_trans_point(q[2], q[3]);
  const double Lp = std::hypot(p[2] - p[0], p[3] - p[1]);
  const double Hp = Lp > 0 ? ((p[2] - p[0]) * (q[1] - p[1]) - (p[3] - p[1]) * (q[0] - p[0])) / Lp : 0;
  if (!(L > kPlaceEps) || !(H > kPlaceEps) || !(Lp > kPlaceEps) || !(Hp > kPlaceEps)) {
    size = 0;
    ratio = 1;
    return;
  }
  static constexpr int kTurned[9] = {2, 5, 8, 1, 4, 7, 0, 3, 6};
  int b = base >= 0 && base <= 8 ? base : 0;
  if (vertical) b = kTurned[b];
  // the points at distance d from a and c perpendicular to the line c -> a,
  // on its left
  auto below = [&](double ax, double ay, double cx, double cy, double d) {
    const double ux = ax - cx, uy = ay - cy, n = std::hypot(ux, uy);
    const double lx = n > 0 ? -uy / n : 0, ly = n > 0 ? ux / n : 0;
    p[0] = ax + d * lx;
    p[1] = ay + d * ly;
    p[2] = cx + d * lx;
    p[3] = cy + d * ly;
  };
  if (b >= 3 && b <= 5) {
    const double m1x = (p[0] + q[0]) / 2, m1y = (p[1] + q[1]) / 2, m2x = (p[2] + q[2]) / 2, m2y = (p[3] + q[3]) / 2;
    below(m1x, m1y, m2x, m2y, Hp / 2);
  } else if (b >= 6) {
    below(q[0], q[1], q[2], q[3], Hp);
  }
  if (vertical) {
    size = size * Lp / L;
    ratio = Hp / size;
  } else {
    size = Hp;
    ratio = ratio * (Lp / Hp) / (L / H);
  }
}

}  // namespace dbeng
