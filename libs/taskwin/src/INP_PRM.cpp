// Pick of an element of given primitive kinds.
#include "taskwin/taskwin.h"

// Repeats the pick until it hits an element of the accepted kinds, showing the caller's error
// after each miss; a status other than 6 ends it at once. Status and read point are stored before
// that test, so they are set on both exits, but element and shape only on a hit.
extern "C" void INP_PRM(CMCB* cmcb, int32_t line, int32_t column, PrimKinds kinds,
                        int32_t error_number, int32_t* element, SHAPREC* shape, double* x,
                        double* y, double* radius, int32_t* status) {
  CCB* ccb = &cmcb->ccb;
  CHG_PCUR(ccb, 3, 3, 3);
  double px = 0, py = 0, pr = 0;
  for (;;) {
    CON_LOCATE(ccb, line, column);
    GET_FUNCTION(ccb);
    int32_t s = CON_RTN2(ccb, &px, &py, &pr);
    if (status) *status = s;
    if (x) *x = px;
    if (y) *y = py;
    if (radius) *radius = pr;
    if (s != 6) return;
    int32_t id = -1;
    bool found = false;
    READ_PRM(cmcb->dbcb, kinds, px, py, pr, &id, &found);
    if (found) {
      if (shape) taskwin::outside().prm_shap_get(cmcb->dbcb, id, px, py, pr, shape);
      if (element) *element = id;
      return;
    }
    ERROR_DISP(ccb, error_number);
  }
}
