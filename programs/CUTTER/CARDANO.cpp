// Real roots of polynomials up to the third degree, as the contour
// intersection needs them.
#include <cmath>

#include "cutter.h"

namespace cutter {

namespace {
constexpr double kEps = 0.00001;
constexpr double kPi = 3.14159265358979323846;

// Cube root with the sign of x; 0 for |x| not above the tolerance.
double cube_root(double x) { return x < 0 ? -POWERS(-x, 1.0 / 3) : POWERS(x, 1.0 / 3); }
}  // namespace

double POWERS(double x, double e) {
  // Tested before x, so an exponent near zero gives 1 even for x = 0. Negative x ends in 0 below,
  // which is why cube_root takes the sign off first.
  if (std::fabs(e) < kEps) return 1;
  if (x > kEps) return std::exp(e * std::log(x));
  return 0;
}

// Returns how many entries of roots are filled; the rest stay untouched. Leading coefficients
// within kEps of zero drop the degree by one.
int CARDANO(double a, double b, double c, double d, double roots[3]) {
  if (std::fabs(a) > kEps) {
    const double k2 = b / a, k1 = c / a, k0 = d / a;
    const double q = (3 * k1 - k2 * k2) / 9;
    const double r = (2 * k2 * k2 * k2 - 9 * k2 * k1 + 27 * k0) / 27;
    const double disc = r * r + 4 * q * q * q;
    const double shift = k2 / 3;
    if (disc > kEps) {
      const double sq = std::sqrt(disc);
      roots[0] = cube_root((-r + sq) / 2) + cube_root((-r - sq) / 2) - shift;
      return 1;
    }
    if (std::fabs(disc) <= kEps) {
      // x³ − 3x + 2 has q = −1, r = 2 and w = −1, giving the simple root −2 and then the double
      // root 1.
      const double w = cube_root(-r / 2);
      roots[0] = 2 * w - shift;
      roots[1] = -w - shift;
      return 2;
    }
    // A negative disc implies q < 0, so the root is real. The results are unsorted: x³ − x yields
    // 1, −1, 0.
    const double m = 2 * std::sqrt(-q);
    const double phi = std::fabs(r) < kEps ? kPi / 6 : std::atan2(std::sqrt(-disc), -r) / 3;
    roots[0] = m * std::cos(phi) - shift;
    roots[1] = m * std::cos(phi + 2 * kPi / 3) - shift;
    roots[2] = m * std::cos(phi + 4 * kPi / 3) - shift;
    return 3;
  }
  if (std::fabs(b) > kEps) {
    const double delta = c * c - 4 * b * d;
    if (std::fabs(delta) <= kEps) {
      // A double root fills both entries and counts as two.
      roots[0] = roots[1] = -c / (2 * b);
      return 2;
    }
    if (delta < 0) return 0;
    const double sq = std::sqrt(delta);
    roots[0] = (-c + sq) / (2 * b);
    roots[1] = (-c - sq) / (2 * b);
    return 2;
  }
  if (std::fabs(c) > kEps) {
    roots[0] = -d / c;
    return 1;
  }
  // A constant reports no roots, even when d is 0.
  return 0;
}

}  // namespace cutter
