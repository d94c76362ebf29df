// World-to-device transform, grid snap and the evaluation of point specs.
#include <cmath>
#include <cstring>
#include <numbers>

#include "rubber.h"

namespace rubber {

namespace {

constexpr double kPi = std::numbers::pi;

uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

double trunc_pinned(double v) { return double(pin(v)); }

}  // namespace

int32_t pin(double v) {
  // NaN is caught first because it fails both range tests and would reach the cast, which is
  // undefined for it. The lower limit is one above the smallest int32_t, so a result can always be
  // negated.
  if (std::isnan(v)) return 0;
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483647.0) return -2147483647;
  return static_cast<int32_t>(v);
}

double direction(double x, double y) {
  if (std::fabs(x) + std::fabs(y) <= kEps) return 0;
  double a = std::atan2(y, x);
  if (a < 0) a += 2 * kPi;
  // Adding 2 pi to a tiny negative angle can round to 2 pi itself; returning 0 then keeps the
  // range half-open.
  return a >= 2 * kPi ? 0 : a;
}

Pt to_device(const State& s, double x, double y) { return {s.a * x + s.b * y + s.c, s.d * x + s.e * y + s.f}; }

double device_length(const State& s, double l) { return std::sqrt(s.a * s.a + s.b * s.b) * l; }

double device_angle(const State& s, double phi) { return phi + direction(s.a, s.b); }

int32_t snap(double v, double o, double p) {
  if (p == 0 || std::isnan(p)) return pin(v);
  // Half a pitch is added away from the origin because the quotient is truncated toward zero. With
  // o = 5 and p = 10, v = 123 gives 12.3, so k = 12 and the result is 125; v = 2 gives -0.8, so k
  // = 0 and the result is 5.
  double k = v >= o ? trunc_pinned((v - o + p / 2) / p) : trunc_pinned((v - o - p / 2) / p);
  return pin(o + p * k);
}

double spec_angle(const State& s, float spec, Pt origin) {
  if (bits(spec) == RB_SPEC_CURSOR_DIR) return direction(s.cursor_x - origin.x, s.cursor_y - origin.y);
  return device_angle(s, spec);
}

double spec_offset(const State& s, float spec, Pt origin, int axis) {
  if (bits(spec) == RB_SPEC_CURSOR_DX) return s.cursor_x - origin.x;
  if (bits(spec) == RB_SPEC_CURSOR_DY) return s.cursor_y - origin.y;
  (void)axis;
  return device_length(s, spec);
}

Pt eval_point(const State& s, const Set& set, const RB_ITEM& item, int at, bool real) {
  RB_POINT p;
  // `at` counts from the start of the item, while `fields` begins 4 bytes in. The copy avoids
  // reading a possibly unaligned RB_POINT in place.
  std::memcpy(&p, item.fields + (at - 4), sizeof p);
  Pt b = to_device(s, p.x, p.y);
  if (!real) b = {trunc_pinned(b.x), trunc_pinned(b.y)};
  // Parameter indexes outside the set's records are taken as none.
  if (p.param <= 0 || p.param > kItems) return b;
  const RB_PARAM& r = set.params[p.param - 1];
  Pt o = to_device(s, r.ox, r.oy);
  if (!real) o = {trunc_pinned(o.x), trunc_pinned(o.y)};
  double theta;
  if (bits(r.angle) == RB_SPEC_CURSOR_DIR) {
    theta = direction(s.cursor_x - o.x, s.cursor_y - o.y);
    if (s.ortho) {
      // Rounds to the nearest quarter turn. An angle of 6.2 gives 3.95, so 4 quarters, which is 2
      // pi and is brought back to 0 below.
      theta = std::round(theta / (kPi / 2)) * (kPi / 2);
      if (theta >= 2 * kPi) theta -= 2 * kPi;
    }
  } else {
    theta = device_angle(s, r.angle);
  }
  double dx = spec_offset(s, r.dx, o, 0), dy = spec_offset(s, r.dy, o, 1);
  // Ortho keeps the larger offset and drops the other; on a tie dx stays.
  if (s.ortho) {
    if (std::fabs(dy) > std::fabs(dx))
      dx = 0;
    else
      dy = 0;
  }
  // The base point is taken relative to the origin o, scaled, turned by theta and scaled again;
  // the offsets are added after the turn, so theta does not affect them.
  double vx = (b.x - o.x) * r.sx, vy = (b.y - o.y) * r.sy;
  double x = (std::cos(theta) * vx - std::sin(theta) * vy) * r.kx + dx * r.mx;
  double y = (std::sin(theta) * vx + std::cos(theta) * vy) * r.ky + dy * r.my;
  if (real) return {x + o.x, y + o.y};
  return {double(pin(trunc_pinned(x) + o.x)), double(pin(trunc_pinned(y) + o.y))};
}

}  // namespace rubber
