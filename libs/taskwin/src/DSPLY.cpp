// Display routines of the command programs.
#include "taskwin/taskwin.h"

extern "C" {

void DSPLY_I(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  CON_LOCATE(ccb, line, column);
  DSP_INT(ccb, value, width);
}

void DSPLY_R(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
             int32_t mode, double value) {
  CON_LOCATE(ccb, line, column);
  DSP_REAL(ccb, value, width, decimals, mode);
}

void DIS_ANG(CCB* ccb, int32_t line, int32_t column, bool direction, double angle) {
  CON_LOCATE(ccb, line, column);
  if (direction) DSP_DIRECT_DMS(ccb, angle, 10, 2, 0);
  else DSP_DMS(ccb, angle, 10, 2, 0);
}

void DIS_ABXY(CCB* ccb, int32_t line, int32_t column, int32_t, double x, double y) {
  CON_LOCATE(ccb, line, column - 2);
  DISP_XY2(ccb, x, y);
}

void DIS_LEN(CCB* ccb, int32_t line, int32_t column, double length) {
  CON_LOCATE(ccb, line, column);
  DSP_LENGTH(ccb, length);
}

void OUNT(CCB* ccb, int32_t line, int32_t column, int32_t unit) {
  uint8_t text[8] = {};
  taskwin::outside().unit_to_unit_str(unit, text);
  CON_LOCATE(ccb, line, column);
  DSP_STRING(ccb, text[0] > 7 ? 7 : text[0], text + 1);
}

}  // extern "C"
