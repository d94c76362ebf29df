// Real field: the value is taken with the statuses 0 and 18.
#include "conmods/twin.h"

extern "C" void TW_NAME(IREL, CS_I_REL)(CCB* ccb, int32_t line, int32_t column, int32_t width,
                                        int32_t decimals, double* value, int32_t* status) {
  double v = value ? *value : 0;
  CON_LOCATE(ccb, line, column);
  GET_REAL(ccb, &v, width, decimals, 0);
  int32_t s = CON_RTN(ccb);
  if (status) *status = s;
  if ((s == 0 || s == 18) && value) *value = v;
}
