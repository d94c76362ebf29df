// Angle conversions (module K_HENKAN).
#include "survchk/angles.h"

#include "y4appkit/survey.h"

namespace survchk {

double HENKAN(double stored) {
  double a = stored * 10000;
  MAR_RTN(0, 1, &a);
  DMS_DEG(&a);
  DEG_RAD(&a);
  return a;
}

double HENKAN2(double angle) {
  double a = angle;
  RAD_DEG(&a);
  DEG_DMS(&a);
  return a / 10000;
}

}  // namespace survchk
