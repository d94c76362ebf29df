// Integer and real fields that also report a point read in the drawing.
#include "taskwin/taskwin.h"

extern "C" {

void INPUT_I(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value, double* x,
             double* y, double* radius, int32_t* status) {
  int32_t v = value ? *value : 0;
  CON_LOCATE(ccb, line, column);
  GET_INT(ccb, &v, width);
  int32_t s = CON_RTN2(ccb, x, y, radius);
  if (status) *status = s;
  if (s == 0 && value) *value = v;  // only Enter takes the value
}

void INPUT_R(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, int32_t mode,
             double* value, double* x, double* y, double* radius, int32_t* status) {
  double v = value ? *value : 0;
  CON_LOCATE(ccb, line, column);
  GET_REAL(ccb, &v, width, decimals, mode);
  int32_t s = CON_RTN2(ccb, x, y, radius);
  if (status) *status = s;
  if (s == 0 && value) *value = v;
}

}  // extern "C"
