// Normalisation of a radian angle into [0, 2pi).
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

extern "C" void RAD_NORM(double* angle) {
  double a = *angle;
  if (!std::isfinite(a)) return;  // nothing to normalise; avoids an endless loop
  // Whole turns are taken away one at a time so that ordinary angles keep
  // the exact result of repeated subtraction. Far beyond any real angle the
  // turns are removed at once first: one by one would never end.
  if (std::fabs(a) > kTwoPi * 1048576.0) a = std::fmod(a, kTwoPi);
  while (a > kTwoPi || a < 0) a = a > kTwoPi ? a - kTwoPi : a + kTwoPi;
  if (std::fabs(a) < 1e-12 || std::fabs(a - kTwoPi) < 1e-12) a = 0;
  *angle = a;
}
