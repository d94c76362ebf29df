// Rounding under the rounding/floating switch of the calculation
// conditions, and rounding of a radian angle in its packed form.
#include "y4appkit/survey.h"

extern "C" {

void MAR_RTNA(int32_t digits, uint8_t method, double* value, uint8_t sw) {
  if (sw == 1) MAR_RTN(digits, method, value);
}

void ANG_MAR(int32_t digits, uint8_t method, double* angle) {
  RAD_DEG(angle);
  DEG_DMS(angle);
  MAR_RTN(digits, method, angle);
  DMS_DEG(angle);
  DEG_RAD(angle);
}

}  // extern "C"
