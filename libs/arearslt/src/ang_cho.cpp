// Radian angles to the packed DDD.MMSSss angles stored on the sheets.
#include "arearslt/checks.h"
#include "arearslt/print_fields.h"
#include "survcalc/mar_rtn2.h"
#include "y4appkit/survey.h"

namespace arearslt {

namespace {

// The step that carries an angle the binary form holds just short of a
// rounding step over it: 5e-9 rad (0.00103″) for up to two decimals of the
// seconds, a tenth as much for every further decimal, so that it stays near
// a tenth of the unit and never shows as a unit of its own (at three
// decimals 5e-9 rad would turn 270°00′00″ into 270°00′00.001″).
double nudge(int32_t digits) {
  double n = 5e-9;
  for (int32_t d = 2; d < digits; ++d) n /= 10.0;
  return n;
}

}  // namespace

void ANG_CHO(int32_t mode, int32_t digits, uint8_t method, double* angle) {
  double a = *angle;
  const double n = nudge(digits);
  a = a >= 0.0 ? a + n : a - n;
  if (mode == 1) RAD_NORM(&a);
  // Degrees, packed with the seconds rounded and 60 carried into the
  // minutes, rounded and divided by 10000.
  survcalc::ANG_CHG(&a, method, digits);
  *angle = a;
}

void ANG_CHG(int32_t mode, double* angle, int32_t digits, uint8_t method) {
  if (mode == 1) {
    *angle = DMS_RAD(*angle, digits, method);
    return;
  }
  double a = *angle;
  RAD_DEG(&a);
  DEG_DMS2(digits, method, &a);
  *angle = a / 10000.0;
}

// The sheet-output build's own helpers RAD1DEG, DEG1DMS and MAR1ANG
// compute as the library's RAD_DEG, DEG_DMS and MAR0ANG used here.
void RADDEG_TUIKA(double* angle, int32_t, uint8_t method) {
  double a = *angle;
  RAD_DEG(&a);
  DEG_DMS(&a);
  int32_t whole = 0, decimals = 0;
  MAR0ANG(4, method, &a, &whole, &decimals);
  *angle = a / 10000.0;
}

}  // namespace arearslt
