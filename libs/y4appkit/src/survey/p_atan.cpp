// Direction of a vector in [0, 2pi), from the first axis towards the
// second, whatever the frame mode.
#include <cmath>

#include "survey/survey_internal.h"

namespace y4appkit {

double ATAN(double a, double b) {
  if (std::fabs(a) <= kEps && std::fabs(b) <= kEps) return 0.0;
  double t;
  if (std::fabs(a) > std::fabs(b)) {
    t = std::atan(b / a);
  } else {
    t = std::atan(a / b);
    if ((a >= 0) == (b >= 0))
      t = kHalfPi - t;
    else
      t = -(t + kHalfPi);
  }
  if (a < 0) t = t + kPi;
  if (t < 0) t = t + kTwoPi;
  return t;
}

}  // namespace y4appkit
