// A real at a line and column in a colour or an attribute.
#include "taskwin/taskwin.h"
#include "conmods/twin.h"

extern "C" {

void OREL2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value,
           int32_t colour) {
  CON_COLOR(ccb, colour);  // stays set
  TW_NS::o_rel(ccb, line, column, width, decimals, value);
}

void OREL2_ATR(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
               double value, int32_t attribute) {
  CON_ATTR(ccb, attribute);
  TW_NS::o_rel(ccb, line, column, width, decimals, value);
  CON_ATTR(ccb, 0);
}

}  // extern "C"
