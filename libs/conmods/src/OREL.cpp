// A real at a line and column.
#include "conmods/twin.h"

namespace TW_NS {

void o_rel(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value) {
  CON_LOCATE(ccb, line, column);
  DSP_REAL(ccb, value, width, decimals, 0);
}

}  // namespace TW_NS

extern "C" void TW_NAME(OREL, CS_O_REL)(CCB* ccb, int32_t line, int32_t column, int32_t width,
                                        int32_t decimals, double value) {
  TW_NS::o_rel(ccb, line, column, width, decimals, value);
}
