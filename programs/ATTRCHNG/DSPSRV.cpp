// Value display routines of the kind screens.
#include <string>

#include "display.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"

extern "C" {

// Callers give the column before the row; the console routine takes the row first.
void DSP_VALUE_I(CMCB* cmcb, int32_t value, int32_t digits, int32_t column, int32_t row) {
  DSPLY_I(&cmcb->ccb, row, column, digits, value);
}

void DSP_VALUE_R(CMCB* cmcb, double value, int32_t width, int32_t decimals, int32_t column,
                 int32_t row) {
  DSPLY_R(&cmcb->ccb, row, column, width, decimals, 0, value);
}

// Switching off writes blanks over the label instead of skipping the output, so an earlier one
// disappears.
void DSP_SET_FIGURE(CMCB* cmcb, bool on, int32_t column, int32_t row) {
  attrchng::show_at(cmcb, on ? "集合図形" : "        ", column, row);
}

void DSP_SPECIAL_NAME(CMCB* cmcb, const uint8_t* name, int32_t column, int32_t row) {
  std::string text(qor::pstr_view(name));
  // Cut to at most 16 bytes, then filled to exactly 16, so that a short name fully covers a longer
  // one shown before.
  text.resize(qor::safe_cut(text, 16));
  text.resize(16, ' ');
  attrchng::show_at(cmcb, text, column, row);
}

}  // extern "C"

void attrchng::show_at(CMCB* cmcb, const std::string& text, int32_t column, int32_t row) {
  CON_LOCATE(&cmcb->ccb, row, column);
  DSP_STRING(&cmcb->ccb, static_cast<int32_t>(text.size()), text.data());
}
