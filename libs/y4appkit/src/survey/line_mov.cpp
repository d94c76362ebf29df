// Parallel offset of a line or arc element: its moved start and end points.
#include <cmath>

#include "survey/survey_internal.h"
#include "y4appkit/survey.h"

using namespace y4appkit;

// A positive offset moves to the positive side of the element's direction.
extern "C" void LINE_MOV(double* x1, double* y1, double* x2, double* y2, double* r, uint8_t* sw,
                         double* offset, double* sx, double* sy, double* ex, double* ey,
                         uint8_t* error) {
  *error = 0;
  if (std::fabs(*x1 - *x2) < kEps && std::fabs(*y1 - *y2) < kEps) {
    *error = 1;
    return;
  }
  double rr = *r, off = *offset;
  if (rr != 0 && *sw == 1) {
    rr = -rr;
    off = -off;
  }
  double len, sd, ed;
  uint8_t e = 0;
  LARECALL(x1, y1, x2, y2, &rr, &len, &sd, &ed, &e);
  if (e != 0) {
    *error = e;
    return;
  }
  MTRX_REC rs, re;
  CHG_MATRIX(1, 1, 0, *x1, *y1, sd, 2, 1.0, 1.0, &rs);
  CHG_MATRIX(1, 1, 0, *x2, *y2, ed, 2, 1.0, 1.0, &re);
  double px = 0, py = off, qx = 0, qy = off;
  map_back(rs, px, py);
  map_back(re, qx, qy);
  *sx = px;
  *sy = py;
  *ex = qx;
  *ey = qy;
}
