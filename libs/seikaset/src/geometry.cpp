// Plane geometry of the result layouts: direction angle, distance and the
// point at a distance and direction.
#include <cmath>
#include <numbers>

#include "seikaset/seikaset.h"

namespace {
// Computes directions in radians, lengths and end points without shared state; the angle of
// G_INCLINE_P2 and the length of G_LENG_P2, given to G_PNT_VECTOR, lead from the first point to
// the second.
constexpr double kTol = 0.0001;
}

extern "C" double G_INCLINE_P2(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double pi = std::numbers::pi;
  if (std::fabs(dx) + std::fabs(dy) <= kTol) return 0.0;
  if (std::fabs(dx) < kTol) return dy >= kTol ? pi / 2 : 3 * pi / 2;
  if (std::fabs(dy) < kTol) return dx >= kTol ? 0.0 : pi;
  double a = std::atan(dy / dx);
  // atan covers only the right half plane: (-1, -1) gives pi/4 and becomes 5pi/4, while (1, -1)
  // stays at -pi/4.
  if (dx < 0) a += pi;
  return a;
}

extern "C" void G_LENG_P2(double x1, double y1, double x2, double y2, double* length) {
  const double dx = x1 - x2, dy = y1 - y2;
  *length = std::sqrt(dx * dx + dy * dy);
}

extern "C" void G_PNT_VECTOR(double x, double y, double distance, double angle, double* u, double* v) {
  *u = x + distance * std::cos(angle);
  *v = y + distance * std::sin(angle);
}
