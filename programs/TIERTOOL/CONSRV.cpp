// CONSRV: the layer editor's console routines at a place of a window, over
// the template's and the support library's console services.
#include "laytable.h"
#include "taskwin/taskwin.h"

namespace tiertool {

double READ_X = 0, READ_Y = 0, READ_R = 0;

}  // namespace tiertool

extern "C" {

void DISP_LONG_STR2(CCB* ccb, int32_t lin, int32_t clm, const void* longst, int32_t nochr) {
  CON_LOCATE(ccb, lin, clm);
  if (nochr > 0) DSP_STRING(ccb, nochr, longst);
}

void DISP_REAL(CCB* ccb, int32_t line, int32_t colm, int32_t SEI, int32_t SYO, double rel) {
  CON_LOCATE(ccb, line, colm);
  DSP_REAL(ccb, rel, SEI, SYO, 0);
}

void GET_INTEGER(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t* value, int32_t* rtn) {
  int32_t v = *value;
  CON_LOCATE(ccb, line, colm);
  GET_INT(ccb, &v, KETA);
  *rtn = CON_RTN2(ccb, &tiertool::READ_X, &tiertool::READ_Y, &tiertool::READ_R);
  if (*rtn == 0) *value = v;
}

void GET_HALF_INT(CCB* ccb, int32_t line, int32_t colm, int32_t KETA, int32_t* value, int32_t* rtn) {
  GET_INTEGER(ccb, line, colm, KETA, value, rtn);
}

void ERROR(CCB* ccb, int32_t err_kind) { ERROR_DISP(ccb, err_kind); }

void DISP_ROTATE_ANGLE(CCB* ccb, int32_t line, int32_t colm, double angle) {
  DIS_ANG(ccb, line, colm, false, angle);
}

}  // extern "C"
