// Text at a line and column.
#include "conmods/twin.h"

namespace TW_NS {

// The length goes along with the text, so no closing zero byte is needed. DSP_STRING takes no
// position, so CON_LOCATE must come first.
void o_msg(CCB* ccb, int32_t line, int32_t column, std::string_view text) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, static_cast<int32_t>(text.size()), text.data());
}

}  // namespace TW_NS

extern "C" void TW_NAME(OMSG, CS_O_MSG)(CCB* ccb, int32_t line, int32_t column,
                                        const uint8_t* text80) {
  TW_NS::o_msg(ccb, line, column, TW_NS::text_arg(text80, 80));
}
