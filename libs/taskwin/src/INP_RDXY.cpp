// A point read by the pointer: the read point, a point of the drawing or a
// grid point, by the pointer cursor in use.
#include "taskwin/taskwin.h"

extern "C" {

void PIC_CORD(CMCB* cmcb, double x, double y, double radius, double* x_out, double* y_out) {
  if (x_out) *x_out = x;
  if (y_out) *y_out = y;
  int32_t scratch = 0;
  taskwin::outside().pic_pnt(cmcb->dbcb, x, y, radius, &scratch, x_out, y_out);
}

void INP_RDXY(CMCB* cmcb, int32_t line, int32_t column, double* x, double* y, int32_t* status) {
  CCB* ccb = &cmcb->ccb;
  CHG_PCUR(ccb, 1, 2, 4);
  CON_LOCATE(ccb, line, column);
  GET_FUNCTION(ccb);
  double xr = 0, yr = 0, radius = 0;
  int32_t s = CON_RTN2(ccb, &xr, &yr, &radius);
  if (status) *status = s;
  if (s != 6 && s != 951) return;
  int32_t kind = 0;
  GET_PCUR(ccb, &kind);
  if (kind == 2) {
    PIC_CORD(cmcb, xr, yr, radius, x, y);
  } else if (kind == 4) {
    GRID_COORD(ccb, xr, yr, x, y);
  } else {
    if (x) *x = xr;
    if (y) *y = yr;
  }
}

}  // extern "C"
