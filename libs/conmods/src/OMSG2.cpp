// Text at a line and column in a colour or an attribute.
#include "conmods/twin.h"

extern "C" {

void TW_NAME(OMSG2, CS_O_MSG_CLR)(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80,
                                  int32_t colour) {
  CON_COLOR(ccb, colour);  // stays set
  TW_NS::o_msg(ccb, line, column, TW_NS::text_arg(text80, 80));
}

void TW_NAME(OMSG_ATTR, CS_O_MSG_ATR)(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80,
                  int32_t attribute) {
  CON_ATTR(ccb, attribute);
  TW_NS::o_msg(ccb, line, column, TW_NS::text_arg(text80, 80));
  CON_ATTR(ccb, 0);
  CON_COLOR(ccb, -1);
}

}  // extern "C"
