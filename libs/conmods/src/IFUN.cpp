// Wait for a function key at a line and column.
#include "conmods/twin.h"

namespace TW_NS {

void i_fun(CCB* ccb, int32_t line, int32_t column, int32_t* status) {
  CON_LOCATE(ccb, line, column);
  GET_FUNCTION(ccb);
  int32_t s = CON_RTN(ccb);
  if (status) *status = s;
}

}  // namespace TW_NS

extern "C" void TW_NAME(IFUN, CS_I_FUN)(CCB* ccb, int32_t line, int32_t column, int32_t* status) {
  TW_NS::i_fun(ccb, line, column, status);
}
