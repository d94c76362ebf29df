/*
 * Computes points of a clothoid from a power series in the tangent angle tau = L²/(2A²), and turns
 * two radii into arc lengths. The series yields x/L and y/(L·tau), which the point functions scale
 * by the length. A negative parameter then swaps x and y and takes tau from pi/2; the direction
 * sign is applied last, so it negates the swapped result.
 */
#include "qcore/clothoid.h"

#include <cmath>
#include <utility>

namespace qor {

void clothoid_series(double tau, double& sx, double& sy) {
  const double t2 = tau * tau;
  sx = 0;
  sy = 0;
  double f = 1, p = 1;  // f = (2n-2)!, p = tau^(2n-2)
  for (int n = 1; n <= 10; ++n) {
    const double q = 4.0 * n - 3.0;
    const double q2 = 4.0 * n - 1.0;
    const double f2 = f * (2.0 * n - 1.0);  // (2n-1)!
    const double tx = p / (f * q);
    const double ty = p / (f2 * q2);
    if (n % 2 == 1) {
      sx = sx + tx;
      sy = sy + ty;
    } else {
      sx = sx - tx;
      sy = sy - ty;
    }
    p = p * t2;
    f = f2 * (2.0 * n);
    if (tx < 1e-14) break;
  }
}

void clothoid_point(double L, double A, double d, double& x, double& y, double& tau) {
  x = y = tau = 0;
  if (std::fabs(L) <= 1e-5 || std::fabs(A) <= 1e-5) return;
  tau = L * L / (2 * A * A);
  double sx, sy;
  qor::clothoid_series(tau, sx, sy);
  x = std::fabs(L) * sx;
  y = std::fabs(L) * tau * sy;
  if (A < 0) {
    std::swap(x, y);
    tau = 1.5707963267948966 - tau;
  }
  if (d < 0) {
    x = -x;
    y = -y;
    tau = -tau;
  }
}

void clothoid_point_ta(double tau, double a, double& x, double& y) {
  // tau must not be negative; the length from this root has lost the sign of the original one.
  const double l = a * std::sqrt(2.0 * tau);
  double sx, sy;
  clothoid_series(tau, sx, sy);
  x = l * sx;
  y = l * tau * sy;
}

void clothoid_point_l(double a, int sign, double l, double& x, double& y, double& tau) {
  constexpr double kHalfPi = 1.5707963267948966;
  // No early return here: a negative `a` still turns tau into pi/2 at the origin.
  if (std::fabs(l) <= 1e-5 || std::fabs(a) <= 1e-5) {
    x = y = tau = 0;
  } else {
    const double q = l / a;
    tau = q * q * 0.5;
    clothoid_point_ta(tau, std::fabs(a), x, y);
  }
  if (a < 0) {
    std::swap(x, y);
    tau = kHalfPi - tau;
  } else {
    tau = kHalfPi - (kHalfPi - tau);  // the programs' own rounding of tau
  }
  if (sign < 0) {
    x = -x;
    y = -y;
    tau = -tau;
  }
}

ClothoidSpan clothoid_span(double A, double r1, double r2) {
  ClothoidSpan s{A, std::fabs(r1) <= 1e-5 ? 0.0 : A * A / std::fabs(r1),
                 std::fabs(r2) <= 1e-5 ? 0.0 : A * A / std::fabs(r2), 1};
  // Negating both keeps l1 below l2: A 100 with radii 50 and 200 gives 200 and 50, stored as -200
  // and -50 with d = -1.
  if (s.l2 < s.l1) {
    s.l1 = -s.l1;
    s.l2 = -s.l2;
    s.d = -1;
  }
  if (r1 + r2 < 0) s.A = -A;
  return s;
}

}  // namespace qor
