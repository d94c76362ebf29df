// Angle conversions of the check calculations (module K_HENKAN): the
// tables and work sheets keep angles as DDD.MMSS, the computations radians.
#pragma once

namespace survchk {

// DDD.MMSS to radians, rounded to whole seconds (half up).
double HENKAN(double stored);
// Radians to DDD.MMSS.
double HENKAN2(double angle);

}  // namespace survchk
