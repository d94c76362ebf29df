// Integer field: the value is taken with the statuses 0 and 18.
#include "conmods/twin.h"

extern "C" void TW_NAME(IINT, CS_I_INT)(CCB* ccb, int32_t line, int32_t column, int32_t width,
                                        int32_t* value, int32_t* status) {
  int32_t v = value ? *value : 0;  // Enter alone keeps the value
  CON_LOCATE(ccb, line, column);
  GET_INT(ccb, &v, width);
  int32_t s = CON_RTN(ccb);
  if (status) *status = s;
  if ((s == 0 || s == 18) && value) *value = v;
}
