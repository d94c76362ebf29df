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

}  // namespace qor
