// Length and directions of a line or arc element.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

extern "C" {

void LARECSUB(double* x1, double* y1, double* x2, double* y2, double* length, double* direction) {
  const double dx = *x2 - *x1;
  const double dy = *y2 - *y1;
  *length = std::sqrt(dx * dx + dy * dy);
  *direction = ATAN2(dx, dy);
  // With dx and dy both 0, ATAN2 would give three quarters of a turn in mode 1, so near-equal
  // points get direction 0 instead.
  if (std::fabs(dx) < kEps && std::fabs(dy) < kEps) *direction = 0;
}

void LARECALL(double* x1, double* y1, double* x2, double* y2, double* r, double* length,
              double* start_dir, double* end_dir, uint8_t* error) {
  *error = 0;
  *length = 0;
  *start_dir = 0;
  *end_dir = 0;
  if (std::fabs(*x1 - *x2) < kEps && std::fabs(*y1 - *y2) < kEps) {
    *error = 1;
  } else if (*r == 0) {
    LARECSUB(x1, y1, x2, y2, length, start_dir);
    *end_dir = *start_dir;
  } else {
    const double rabs = std::fabs(*r);
    double cx = 0, cy = 0;
    uint8_t e = 0;
    // Fails when the chord is longer than the diameter; the length then stays 0.
    CM2EN(*x1, *y1, *x2, *y2, rabs, rabs, *r > 0 ? 1 : 0, &cx, &cy, &e);
    *error = e;
    if (e == 0) {
      double d1, a1, d2, a2;
      LARECSUB(x1, y1, &cx, &cy, &d1, &a1);
      LARECSUB(x2, y2, &cx, &cy, &d2, &a2);
      // Both angles run from the point to the centre, so their difference is the sweep. In mode 1,
      // (1,0) to (0,1) with radius 1 gives pi and 3pi/2: sweep pi/2, start direction pi/2, end
      // direction pi.
      double t = *r > 0 ? a2 - a1 : a1 - a2;
      RAD_NORM(&t);
      *length = t * rabs;
      if (*r > 0) {
        *start_dir = a1 - kHalfPi;
        *end_dir = a2 - kHalfPi;
      } else {
        *start_dir = a1 + kHalfPi;
        *end_dir = a2 + kHalfPi;
      }
    }
  }
  RAD_NORM(start_dir);
  RAD_NORM(end_dir);
}

}  // extern "C"
