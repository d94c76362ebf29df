// Point at a length along an element, and the point offset from it.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

// A positive offset lies on the positive side of a line; on an arc it
// moves towards the centre when the switch is 0.
extern "C" void LINE_MID(double x1, double y1, double x2, double y2, double r, uint8_t sw,
                         double length, double offset, double* ax, double* ay, double* bx,
                         double* by, uint8_t* error) {
  *error = 0;
  if (x1 == x2 && y1 == y2) {
    *error = 1;
    return;
  }
  uint8_t e = 0;
  double len, sd, ed;
  if (r == 0) {
    double r0 = 0;
    LARECALL(&x1, &y1, &x2, &y2, &r0, &len, &sd, &ed, &e);
    if (e != 0) {
      *error = e;
      return;
    }
    MTRX_REC rec;
    CHG_MATRIX(1, 1, 0, x1, y1, sd, 2, 1.0, 1.0, &rec);
    double px = length, py = 0, qx = length, qy = offset;
    map_back(rec, px, py);
    map_back(rec, qx, qy);
    *ax = px;
    *ay = py;
    *bx = qx;
    *by = qy;
    return;
  }
  const double rabs = std::fabs(r);
  const double orad = sw == 0 ? std::fabs(r - offset) : std::fabs(r + offset);
  double cx, cy;
  CM2EN(x1, y1, x2, y2, rabs, rabs, element_side(r, sw), &cx, &cy, &e);
  if (e != 0) {
    *error = 1;
    return;
  }
  double r0 = 0, alpha;
  LARECALL(&cx, &cy, &x1, &y1, &r0, &len, &alpha, &ed, &e);
  if (e != 0) {
    *error = 1;
    return;
  }
  alpha = r > 0 ? alpha + length / rabs : alpha - length / rabs;
  const double c = std::cos(alpha), s = std::sin(alpha);
  *ax = cx + rabs * c;
  *ay = cy + rabs * s;
  *bx = cx + orad * c;
  *by = cy + orad * s;
}
