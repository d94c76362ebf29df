// The point at a distance along a direction.
#include <cmath>

#include "taskwin/taskwin.h"

extern "C" void VECTER(double x0, double y0, double angle, double distance, double* x,
                       double* y) {
  if (x) *x = x0 + distance * std::cos(angle);
  if (y) *y = y0 + distance * std::sin(angle);
}
