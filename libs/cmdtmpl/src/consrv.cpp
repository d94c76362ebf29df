// Console services of the edit commands: texts, title and colour layout at a
// place, and the pick-cursor patterns of the element fields.
#include <algorithm>

#include "cmdtmpl/consrv.h"

#include <string_view>

#include "qcore/text.h"

namespace {

// The bytes of a length-prefixed text that are used: at most `cap`, never
// half a double-byte character.
int32_t used_length(const uint8_t* text, size_t cap) {
  if (!text) return 0;
  std::string_view s(reinterpret_cast<const char*>(text + 1), text[0]);
  return static_cast<int32_t>(qor::safe_cut(s, cap));
}
int32_t len80(const uint8_t* text) { return used_length(text, 80); }

}  // namespace

extern "C" {

void DISP_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, len80(text80), text80 ? text80 + 1 : nullptr);
}

void DISP_LONG_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255) {
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, used_length(text255, 255), text255 ? text255 + 1 : nullptr);
}

void DISP_INTEGER(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  CON_LOCATE(ccb, line, column);
  DSP_INT(ccb, value, width);
}

void DISP_TITLE(CCB* ccb, const uint8_t* text80) {
  uint8_t title[81] = {};
  title[0] = static_cast<uint8_t>(len80(text80));
  if (text80) std::copy_n(text80 + 1, title[0], title + 1);
  DSP_TITLE(ccb, title);
}

void DEF_COLOR(CCB* ccb, int32_t line, int32_t column, const uint8_t* colours80) {
  CON_LOCATE(ccb, line, column);
  SET_CON_COLOR(ccb, len80(colours80), colours80 ? colours80 + 1 : nullptr);
}

void PTN_CUR_SET(CCB* ccb, int32_t mode) {
  switch (mode) {
    case 1: CHG_PCUR(ccb, 1, 2, 4); break;
    case 2: CHG_PCUR(ccb, 3, 3, 3); break;
    case 5: CHG_PCUR(ccb, 5, 5, 5); break;
    default: break;
  }
}

}  // extern "C"
