// Crossing of two lines given by two points each.
#include <cmath>

#include "taskwin/taskwin.h"

extern "C" void DBCRSPNT(double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4, double* x, double* y, double* t, double* s,
                         bool* found) {
  const double a = x2 - x1, b = y2 - y1, c = x4 - x3, e = y4 - y3;
  const double det = a * e - c * b;
  if (!(std::fabs(det) > 0.00001)) {  // parallel (or not a number)
    if (found) *found = false;
    return;
  }
  const double tt = (c * (y1 - y3) - e * (x1 - x3)) / det;
  const double ss = (a * (y1 - y3) - b * (x1 - x3)) / det;
  if (found) *found = true;
  if (t) *t = tt;
  if (s) *s = ss;
  if (x) *x = x1 + tt * a;
  if (y) *y = y1 + tt * b;
}
