// Foot of the perpendicular from a point to a line.
#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

// The offset is positive when the point lies on the negative side of the
// direction from point 1 to point 2.
extern "C" void CRSSUITEN(double x1, double y1, double x2, double y2, double x3, double y3,
                          double* x, double* y, double* offset) {
  const double th = ATAN2(x2 - x1, y2 - y1);
  MTRX_REC rec;
  CHG_MATRIX(current_mode(), 0, 0, x1, y1, th, 2, 1.0, 1.0, &rec);
  double u = x3, v = y3;
  CHG_COORD(&rec, &u, &v);
  double fx = u, fy = 0;
  map_back(rec, fx, fy);
  *x = fx;
  *y = fy;
  *offset = v;
}
