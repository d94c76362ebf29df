// An integer at a line and column.
#include "conmods/twin.h"

namespace TW_NS {

void o_int(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  CON_LOCATE(ccb, line, column);
  DSP_INT(ccb, value, width);
}

}  // namespace TW_NS

extern "C" void TW_NAME(OINT, CS_O_INT)(CCB* ccb, int32_t line, int32_t column, int32_t width,
                                        int32_t value) {
  TW_NS::o_int(ccb, line, column, width, value);
}
