// An integer at a line and column in a colour or an attribute.
#include "taskwin/taskwin.h"
#include "conmods/twin.h"

extern "C" {

void OINT2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value, int32_t colour) {
  CON_COLOR(ccb, colour);  // stays set
  TW_NS::o_int(ccb, line, column, width, value);
}

void OINT2_ATR(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value,
               int32_t attribute) {
  CON_ATTR(ccb, attribute);
  TW_NS::o_int(ccb, line, column, width, value);
  CON_ATTR(ccb, 0);
}

}  // extern "C"
