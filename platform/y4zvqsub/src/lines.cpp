// One line of a window written from column 0: its colours or its text.
#include "y4zvqsub/y4zvqsub.h"

#include "qcore/text.h"

extern "C" void CS_CLRSET_ONE(CCB* ccb, const uint8_t* colours80, int32_t line) {
  const std::string_view digits = qor::pstr_view(colours80);
  CON_LOCATE(ccb, line, 0);
  SET_CON_COLOR(ccb, int32_t(digits.size()), digits.data());
}

extern "C" void CS_MSGSET_ONE(CCB* ccb, const uint8_t* text80, int32_t line) {
  const std::string_view text = qor::pstr_view(text80);
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, int32_t(text.size()), text.data());
}
