// Plane geometry of the painter (geom.h).
#include "geom.h"

#include <cmath>

namespace drw2meta {

namespace {
// Coordinates beyond a kilometre of paper are taken as damage; they keep
// every value in device units well inside 32 bits.
constexpr double kReach = 1.0e6;
}  // namespace

double round_half(double v) { return (v < 0 ? -1.0 : 1.0) * std::floor(std::fabs(v) + 0.5); }

int32_t dev(double mm) {
  double v = round_half(mm * 100.0);
  if (!(v > -2.0e9)) return v != v ? 0 : -2000000000;
  if (v > 2.0e9) return 2000000000;
  return int32_t(v);
}

int32_t dev_angle(double rad) {
  double deg = round_half(rad * 57.29577951308232);
  if (!std::isfinite(deg) || std::fabs(deg) > 1.0e8) return 0;
  return int32_t(deg) * 10;
}

double direction(double dx, double dy) {
  if (std::fabs(dx) + std::fabs(dy) <= kEps) return 0;
  double ax = std::fabs(dx), ay = std::fabs(dy);
  double a = ax >= ay ? std::atan(ay / ax) : kPi / 2 - std::atan(ax / ay);
  if (dx < 0) a = kPi - a;
  if (dy < 0) a = kTwoPi - a;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

double normalize(double a) {
  if (!std::isfinite(a)) return 0;
  if (a > kTwoPi || a < 0) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
  }
  return a;
}

int turn(Pt p1, Pt p2, Pt p3) {
  double a = p1.x, b = p1.y, c = p2.x, d = p2.y, e = p3.x, f = p3.y;
  double s = ((f - b) * c + (d - f) * a + (b - d) * e) * 0.5;
  return s > 0 ? 1 : s < 0 ? -1 : 0;
}

bool centre3(Pt p1, Pt p2, Pt p3, Pt* m) {
  // Perpendicular bisectors: (p2 - p1) . X = (|p2|^2 - |p1|^2) / 2, likewise
  // for p2, p3.
  double a1 = p2.x - p1.x, b1 = p2.y - p1.y;
  double a2 = p3.x - p2.x, b2 = p3.y - p2.y;
  double c1 = (p2.x * p2.x - p1.x * p1.x + p2.y * p2.y - p1.y * p1.y) / 2;
  double c2 = (p3.x * p3.x - p2.x * p2.x + p3.y * p3.y - p2.y * p2.y) / 2;
  double det = a1 * b2 - a2 * b1;
  if (std::fabs(det) < kEps) return false;
  m->x = (c1 * b2 - c2 * b1) / det;
  m->y = (a1 * c2 - a2 * c1) / det;
  return std::isfinite(m->x) && std::isfinite(m->y);
}

double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kReach; }

}  // namespace drw2meta
