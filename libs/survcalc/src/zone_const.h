// Zone origins and ellipsoid constants shared by CALC_SRV and KYUMENST.
#pragma once

#include <cstdint>

namespace survcalc {

struct Ellipsoid {
  double e2prime;  // second eccentricity squared
  double c;        // polar radius of curvature a² / b
};

inline constexpr Ellipsoid kBessel{0.006719218794659983, 6398786.848059848};
inline constexpr Ellipsoid kGrs80{0.006739496775478958, 6399593.625864023};
inline constexpr double kM0 = 0.9999;

// Origin of zone 1 to 19 (radians) and R0 = c / V(φ0)² on the ellipsoid;
// false for another zone number (outputs 0).
bool zone_origin(int32_t zone, const Ellipsoid& e, double* phi0, double* lambda0, double* r0);

// Reduction of the grid line (x1, y1) -> (x2, y2) with grid length s and
// grid direction t, in a zone of origin radius r0: the direction and the
// distance on the ellipsoid.
void reduce_line(double r0, double x1, double y1, double x2, double y2, double s, double t,
                 double* distance, double* direction);

}  // namespace survcalc
