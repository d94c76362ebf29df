// Crossing of two lines, each through two points.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

// On error only the error byte is written. Besides equal points and
// parallel lines, a line too short for its length to be a double other than
// 0 is refused: its ratio could not be formed.
extern "C" void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3,
                        double x4, double y4, double* x, double* y, double* length1,
                        double* length2, double* ratio1, double* ratio2, uint8_t* error) {
  if ((x1 == x2 && y1 == y2) || (x3 == x4 && y3 == y4)) {
    *error = 1;
    return;
  }
  double l1, d1, l2, d2;
  LARECSUB(&x1, &y1, &x2, &y2, &l1, &d1);
  LARECSUB(&x3, &y3, &x4, &y4, &l2, &d2);
  if (l1 == 0 || l2 == 0) {
    *error = 1;
    return;
  }
  MTRX_REC rec;
  CHG_MATRIX(1, 0, 0, x1, y1, d1, 2, 1.0, 1.0, &rec);
  double p3 = x3, q3 = y3, p4 = x4, q4 = y4;
  CHG_COORD(&rec, &p3, &q3);
  CHG_COORD(&rec, &p4, &q4);
  if (std::fabs(q4 - q3) <= kEps) {
    *error = 1;
    return;
  }
  *error = 0;
  double cx = std::fabs(p4 - p3) < kEps ? p3 : p3 - (p4 - p3) * q3 / (q4 - q3);
  double cy = 0;
  *ratio1 = std::fabs(cx) <= kEps ? 0.0 : std::fabs(cx) / l1;
  double dist, dir;
  LARECSUB(&p3, &q3, &cx, &cy, &dist, &dir);
  *ratio2 = dist <= kEps ? 0.0 : dist / l2;
  map_back(rec, cx, cy);
  *x = cx;
  *y = cy;
  *length1 = l1;
  *length2 = l2;
}
