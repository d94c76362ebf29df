// Radian angle to the packed DDD.MMSSss angle stored on the sheets.
#include "arearslt/checks.h"
#include "survcalc/mar_rtn2.h"
#include "y4appkit/survey.h"

namespace arearslt {

void ANG_CHO(int32_t mode, int32_t digits, uint8_t method, double* angle) {
  double a = *angle;
  a = a >= 0.0 ? a + 5e-9 : a - 5e-9;
  if (mode == 1) RAD_NORM(&a);
  // Degrees, packed with the seconds rounded and 60 carried into the
  // minutes, rounded and divided by 10000.
  survcalc::ANG_CHG(&a, method, digits);
  *angle = a;
}

}  // namespace arearslt
