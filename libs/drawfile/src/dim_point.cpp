// Reference points of dimensions measured against a line.
#include "drawfile/dim_point.h"

#include <cmath>

namespace drawfile {

namespace {

constexpr double kPi = 3.14159265358979323846;

double dim_direction(double dx, double dy) {
  // A vector this short, such as between coinciding points, counts as direction 0.
  if (std::fabs(dx) + std::fabs(dy) <= 0.00001) return 0.0;
  double a = std::atan2(dy, dx);
  if (a < 0) a += 2 * kPi;
  return a;
}

}  // namespace

// The angle is taken from the direction (g[2], g[3]) to (g[0], g[1]) and ends in (-pi, pi]: with g
// = {10, 0, 0, 0}, the point (10, 5) gives dist 5 and angle pi/2.
void dim_point_measure(const double g[4], double x, double y, double& dist, double& angle) {
  const double base = dim_direction(g[0] - g[2], g[1] - g[3]);
  const double e = x - g[0], f = y - g[1];
  angle = dim_direction(e, f) - base;
  while (angle > kPi) angle -= 2 * kPi;
  while (angle <= -kPi) angle += 2 * kPi;
  dist = std::sqrt(e * e + f * f);
}

void dim_point_place(const double g[4], double dist, double angle, double& x, double& y) {
  // Adds back the base direction that dim_point_measure subtracts, so both need the same g; the
  // sum needs no wrapping, as cos and sin repeat each turn.
  const double a = dim_direction(g[0] - g[2], g[1] - g[3]) + angle;
  x = g[0] + std::cos(a) * dist;
  y = g[1] + std::sin(a) * dist;
}

}  // namespace drawfile
