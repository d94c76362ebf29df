// Angle form of the sheet-document outputs: seconds rounded to the angle
// digits before the degrees-minutes-seconds packing.
#include "survcalc/mar_rtn2.h"

#include <cmath>

#include "y4appkit/survey.h"

namespace survcalc {

double BAIRITU(int32_t n) {
  double p = 1.0;
  for (int32_t i = 0; i < n; ++i) p *= 10.0;
  return p;
}

double SEC0DMS2(double seconds, uint8_t, int32_t digits) {
  const double a = std::fabs(seconds);
  // Nothing to pack in a value whose minutes do not fit a 64-bit integer.
  if (!(a < 5.0e20)) return seconds;
  int64_t m = static_cast<int64_t>(std::trunc(a / 60.0));
  const double p = BAIRITU(digits);
  double r = std::floor((a - 60.0 * static_cast<double>(m)) * p + 0.5) / p;
  if (r >= 60.0) {
    m = m + 1;
    r = 0.0;
  }
  const double v =
      static_cast<double>(m / 60) * 10000.0 + static_cast<double>(m % 60) * 100.0 + r;
  return seconds < 0 ? -v : v;
}

void DEG_DMS2(double* degrees, uint8_t method, int32_t digits) {
  *degrees = SEC0DMS2(*degrees * 3600.0, method, digits);
}

void ANG_CHG(double* angle, uint8_t method, int32_t digits) {
  RAD_DEG(angle);
  DEG_DMS2(angle, method, digits);
  MAR_RTN(digits, method, angle);
  *angle = *angle / 10000.0;
}

}  // namespace survcalc
