// Decimal degrees to the packed angle with the whole seconds rounded half
// up and the fraction of the second kept as it was.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

namespace y4appkit {

// The digit count and method are taken for the callers' sake and do not
// change the result.
double SEC0DMS2(int32_t, uint8_t, double s) {
  const double t = s >= 0 ? s + 0.00001 : s - 0.00001;
  const double f = std::fabs(t - std::trunc(t));
  double a = std::fabs(t) - f;
  int64_t m = trunc64(a / 60.0);
  a = a - 60.0 * static_cast<double>(m);
  MAR_RTN(0, 1, &a);
  if (a >= 60.0) {
    m = m + 1;
    a = 0.0;
  }
  const double r =
      a + 100.0 * static_cast<double>(m % 60) + 10000.0 * static_cast<double>(m / 60) + f;
  return s < 0 ? -r : r;
}

}  // namespace y4appkit

extern "C" void DEG_DMS2(int32_t digits, uint8_t method, double* angle) {
  *angle = y4appkit::SEC0DMS2(digits, method, *angle * 3600.0);
}
