// Centre of a circle of given radius through two points.
#include "y4appkit/survey.h"

extern "C" void CIR_CENTER(double x1, double y1, double x2, double y2, double r, uint8_t side,
                           double* x, double* y, uint8_t* error) {
  const uint8_t s = ((r > 0 && side != 0) || (r <= 0 && side == 0)) ? 1 : 0;
  CM2EN(x1, y1, x2, y2, r, r, s, x, y, error);
}
