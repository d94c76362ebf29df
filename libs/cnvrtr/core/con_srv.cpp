// CON_SRV: console routines of the condition screens.
#include "core/con_srv.h"

#include <string_view>

#include "qcore/text.h"

namespace cnvrtr {

// The cursor must be placed first, because DSP_INT is given no position of its own; the other
// display routines keep the same order.
void DISP_INTEGER(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t suu) {
  CON_LOCATE(ccb, line, colm);
  DSP_INT(ccb, suu, KETA);
}

void DISP_LONGREAL(CCB* ccb, int32_t line, int32_t colm, int32_t SEI, int32_t SYO, double suu) {
  CON_LOCATE(ccb, line, colm);
  DSP_REAL(ccb, suu, SEI, SYO, 0);
}

void DISP_STR(CCB* ccb, int32_t line, int32_t colm, const uint8_t* ST) {
  size_t len = 0;
  // The first byte of ST is the length and the text starts at ST + 1. A null ST leaves len at 0
  // and goes on as a null pointer with no bytes.
  if (ST) len = qor::safe_cut(std::string_view(reinterpret_cast<const char*>(ST + 1), ST[0]), 80);
  CON_LOCATE(ccb, line, colm);
  DSP_STRING(ccb, static_cast<int32_t>(len), ST ? ST + 1 : nullptr);
}

void DISP_LONG_STR(CCB* ccb, int32_t lin, int32_t clm, const void* longst, int32_t nochr) {
  CON_LOCATE(ccb, lin, clm);
  DSP_STRING(ccb, nochr, longst);
}

void PTN_CUR_SET(CCB* ccb, int32_t pcur_mode) {
  switch (pcur_mode) {
    case NORM_CUR: CHG_PCUR(ccb, 1, 2, 4); break;
    case PICK_ONLY: CHG_PCUR(ccb, 3, 3, 3); break;
    case HIT_ONLY: CHG_PCUR(ccb, 5, 5, 5); break;
    default: break;  // an unknown mode keeps the shapes in use
  }
}

void DISPLAY_ATTR_REVERSE(CCB* ccb, int32_t l, int32_t c, int32_t len, bool reverse) {
  // The ranges below include their last column: c = 10 with len = 5 gives last = 14, which covers
  // columns 10 to 14.
  const int32_t last = c + len - 1;
  if (reverse) {
    CON_ATTR_COLOR(ccb, l, c, l, last, 2);
    CON_REFRESH_WINDOW_BOX(ccb, l, c, l, last);
  } else {
    // The cells keep their attribute here, so the highlight is taken off
    // before the background goes back to 0.
    CON_ATTR_COLOR(ccb, l, c, l, last, 0);
    CON_BACK_COLOR(ccb, l, c, l, last, 0);
  }
}

void INPUT_INTEGER(CCB* ccb, int32_t l, int32_t c, int32_t KETA, int32_t* suu, int32_t* fun) {
  PTN_CUR_SET(ccb, HIT_ONLY);
  CON_LOCATE(ccb, l, c);
  // The input works on a local copy that starts from the caller's value, so *suu must be set on
  // entry and stays untouched when the input ends with another status than 0.
  int32_t value = *suu;
  GET_INT(ccb, &value, KETA);
  *fun = CON_RTN(ccb);
  if (*fun == 0) *suu = value;
}

void INPUT_LONGREAL(CCB* ccb, int32_t l, int32_t c, int32_t SEI, int32_t SYO, double* suu, int32_t* fun) {
  PTN_CUR_SET(ccb, HIT_ONLY);
  CON_LOCATE(ccb, l, c);
  double value = *suu;
  GET_REAL(ccb, &value, SEI, SYO, 0);
  *fun = CON_RTN(ccb);
  if (*fun == 0) *suu = value;
}

void INPUT_KAKUNIN(CCB* ccb, int32_t l, int32_t c, int32_t* fun) {
  PTN_CUR_SET(ccb, HIT_ONLY);
  CON_LOCATE(ccb, l, c);
  // No value is passed in or out here, so the status fetched next is the caller's only result.
  GET_FUNCTION(ccb);
  *fun = CON_RTN(ccb);
}

}  // namespace cnvrtr
