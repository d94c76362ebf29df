// Crossing of a segment with the line through a point in a given direction.
#include "y4appkit/survey.h"

// Valid only when the crossing lies strictly inside the segment by its
// (unsigned) ratio along it.
extern "C" void CRSA3TEN(double x1, double y1, double x2, double y2, double x3, double y3,
                         double direction, double* x, double* y, uint8_t* error) {
  const double x4 = x3 + COS2(direction);
  const double y4 = y3 + SIN2(direction);
  double l1, l2, r1 = 0, r2;
  uint8_t e = 0;
  CRS4TEN(x1, y1, x2, y2, x3, y3, x4, y4, x, y, &l1, &l2, &r1, &r2, &e);
  if (e != 0)
    *error = 1;
  else
    *error = (r1 > 0 && r1 < 1) ? 0 : 1;
}
