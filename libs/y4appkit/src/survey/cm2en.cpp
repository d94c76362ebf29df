// Crossing of two circles.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

// Side 1 gives the crossing on the positive side of the direction from
// centre 1 to centre 2, any other side the one on the negative side. Circles
// that touch (from outside within the dead zone, or from inside) give their
// single common point.
extern "C" void CM2EN(double x1, double y1, double x2, double y2, double r1, double r2,
                      uint8_t side, double* x, double* y, uint8_t* error) {
  if ((std::fabs(x1 - x2) < kEps && std::fabs(y1 - y2) < kEps) || r1 == 0 || r2 == 0) {
    *error = 1;
    return;
  }
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  const double th = ATAN2(x2 - x1, y2 - y1);
  MTRX_REC rec;
  CHG_MATRIX(current_mode(), 0, 0, x1, y1, th, 2, 1.0, 1.0, &rec);
  PUSH_CRD(0);
  double d = x2, q = y2;
  CHG_COORD(&rec, &d, &q);
  if (std::fabs(d) - r1 - r2 > kEps || std::fabs(d) < std::fabs(r1 - r2)) {
    POP_CRD();
    *error = 1;
    return;
  }
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
  double h = 0;
  if (std::fabs(d - r1 - r2) > kEps) {
    // At internal tangency rounding can leave the square slightly negative:
    // the circles then meet in the one point on the centre line.
    const double s = r1 * r1 - a * a;
    h = s > 0 ? std::sqrt(s) : 0.0;
  }
  if (side == 1) h = -h;
  double px = a, py = h;
  map_back(rec, px, py);
  POP_CRD();
  *x = px;
  *y = py;
  *error = 0;
}
