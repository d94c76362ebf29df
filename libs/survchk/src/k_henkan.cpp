// Angle conversions (module K_HENKAN).
#include "survchk/angles.h"

#include "y4appkit/obs_keys.h"
#include "y4appkit/survey.h"

namespace survchk {

// Converts angles through the kit's routines; only HENKAN2 scales the result itself.
double HENKAN(double stored) { return appkit::obs::packed_to_rad(stored); }

double HENKAN2(double angle) {
  double a = angle;
  RAD_DEG(&a);
  DEG_DMS(&a);
  // 123045 becomes 12.3045, that is 12 degrees 30 minutes 45 seconds.
  return a / 10000;
}

}  // namespace survchk
