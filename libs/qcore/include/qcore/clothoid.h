// The power series of the clothoid, shared by the survey arithmetic, the
// engine's curve tests and the drawing of clothoids.
#pragma once

namespace qor {

// The two sums of the clothoid's series at tangent angle tau = L^2 / (2 A^2)
// (at most ten terms, ending when a term of x falls below 1e-14). The point
// at arc length L of the clothoid of parameter A lies at x = L * sx,
// y = L * tau * sy in the clothoid's own frame.
void clothoid_series(double tau, double& sx, double& sy);

// The point (x, y) and tangent angle tau at arc length L of the clothoid of
// parameter A in its own frame, as drawn and picked: a negative A mirrors
// the frame about its diagonal, a negative direction d turns it half round.
// A length or parameter within 1e-5 of 0 gives the origin.
void clothoid_point(double L, double A, double d, double& x, double& y, double& tau);

// The survey programs' form of the same point, kept to their arithmetic:
// clothoid_point_ta gives the point where the tangent angle is tau on the
// clothoid of parameter a (x = a*sqrt(2 tau)*sx, y = that * tau * sy);
// clothoid_point_l the point and tangent angle at length l, with a
// negative a mirroring the frame about its diagonal and a negative sign
// turning it half round. A length or parameter within 1e-5 of 0 gives the
// origin.
void clothoid_point_ta(double tau, double a, double& x, double& y);
void clothoid_point_l(double a, int sign, double l, double& x, double& y, double& tau);

// The stretch of a clothoid element of parameter A between end radii r1
// and r2, as arc lengths from its straight end: a radius within 1e-5 of 0
// is the straight end (length 0). When the element runs towards its
// straight end both lengths are negated and the direction d is -1, so that
// l1 <= l2; the parameter takes the sign of r1 + r2.
struct ClothoidSpan {
  double A;
  double l1, l2;
  int d;
};
ClothoidSpan clothoid_span(double A, double r1, double r2);

}  // namespace qor
