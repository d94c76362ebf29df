// The drawing transform: a stack of placements (position, rotation, two
// scales) pushed while the contents of a referenced block are drawn or
// tested, so that nested block elements land in drawing coordinates.
// Level 0 holds the composite of the pushed levels.
#include <cmath>

#include "engine.h"
#include "pick.h"

namespace dbeng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

void compose(PlacementStack& s) {
  if (s.count == 0) {
    s.level[0] = Placement{};
    return;
  }
  // The innermost (top) level places a point first, level 1 last.
  Placement q = s.level[s.count];
  for (int32_t i = s.count - 1; i >= 1; --i) {
    const Placement& l = s.level[i];
    Placement r;
    r.angle = q.angle + l.angle;
    r.non_uniform = q.non_uniform || l.non_uniform;
    r.m11 = l.m11 * q.m11 + l.m12 * q.m21;
    r.m12 = l.m11 * q.m12 + l.m12 * q.m22;
    r.m21 = l.m21 * q.m11 + l.m22 * q.m21;
    r.m22 = l.m21 * q.m12 + l.m22 * q.m22;
    r.tx = l.m11 * q.tx + l.m12 * q.ty + l.tx;
    r.ty = l.m21 * q.tx + l.m22 * q.ty + l.ty;
    q = r;
  }
  s.level[0] = q;
}

}  // namespace

// A push beyond the last level is refused and counted, so that the pop
// that matches it removes nothing and the levels below stay balanced.
void Engine::vo_trans_push(double x, double y, double angle, double sx, double sy) {
  PlacementStack& s = trans_;
  if (s.count >= PlacementStack::kLevels) {
    ++s.dropped;
    return;
  }
  Placement p;
  const double c = std::cos(angle), sn = std::sin(angle);
  p.angle = angle;
  p.non_uniform = std::fabs(sx - sy) >= 1e-5;
  p.m11 = c * sx;
  p.m12 = -sn * sy;
  p.m21 = sn * sx;
  p.m22 = c * sy;
  p.tx = x;
  p.ty = y;
  s.level[++s.count] = p;
  compose(s);
}

void Engine::vo_trans_pop() {
  PlacementStack& s = trans_;
  if (s.dropped > 0) {
    --s.dropped;
    return;
  }
  if (s.count == 0) return;
  --s.count;
  compose(s);
}

int16_t Engine::vo_trans_mode() const {
  if (trans_.count == 0) return 0;
  return trans_.level[0].non_uniform ? 2 : 1;
}

void Engine::vo_trans_matrix_get(double m[6]) const {
  const Placement& q = trans_.level[0];
  m[0] = q.m11;
  m[1] = q.m12;
  m[2] = q.m21;
  m[3] = q.m22;
  m[4] = q.tx;
  m[5] = q.ty;
}

void Engine::vo_trans_point(double& x, double& y) const {
  if (trans_.count == 0) return;
  const Placement& q = trans_.level[0];
  const double px = x, py = y;
  x = q.m11 * px + q.m12 * py + q.tx;
  y = q.m21 * px + q.m22 * py + q.ty;
}

void Engine::vo_trans_length(double& length) const {
  if (trans_.count == 0) return;
  double x0 = 0, y0 = 0, x1 = length, y1 = 0;
  vo_trans_point(x0, y0);
  vo_trans_point(x1, y1);
  length = std::hypot(x1 - x0, y1 - y0);
}

PickShape Engine::vo_trans_centre_arc(double v[5], uint8_t dir) const {
  vo_trans_point(v[0], v[1]);
  vo_trans_length(v[2]);
  vo_trans_angle(v[3]);
  vo_trans_angle(v[4]);
  PickShape s = pick_shape(kShapeCentreArc, {v[0], v[1], v[2], v[3], v[4]});
  s.dir = dir;
  return s;
}

void Engine::vo_trans_angle(double& angle) const {
  if (trans_.count == 0) return;
  double a = angle + trans_.level[0].angle;
  if (!std::isfinite(a)) return;
  if (std::fabs(a) > 1e6) a = std::fmod(a, kTwoPi);
  while (a < 0) a += kTwoPi;
  while (a >= kTwoPi) a -= kTwoPi;
  angle = a;
}

}  // namespace dbeng
