// Rubber bands of the area input (module VO_SRV): band 1 stays at the
// first corner, band 3 follows the cursor (the task's rubber-band
// reference point), rectangle 1 joins them.
#include "cmdtmpl/pick.h"
#include "framework/framework.h"
#include "y4rabdrg/y4rabdrg.h"

extern "C" {

void RABER_DRAG_INIT(uint8_t* dbcb) {
  for (int32_t n = 1; n <= 3; ++n) VO_RABDRG_CLEAR(dbcb, n);
}

void RABER_DRAG_FINISH(uint8_t* dbcb) { RABER_DRAG_INIT(dbcb); }

void RABER_DRAG_NON(uint8_t* dbcb, int32_t band, double x, double y) {
  VO_RABDRG_PARAM(dbcb, band, x, y, 1.0, 1.0, 0.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0);
}

void RABER_DRAG_MOVE(uint8_t* dbcb, int32_t band, double x, double y) {
  VO_RABDRG_PARAM(dbcb, band, x, y, 1.0, 1.0, 0.0, 1.0, 1.0, RABX, RABY, 1.0, 1.0);
}

void RABER_DRAG_MOVE2(uint8_t* dbcb, int32_t band, double x1, double y1, double x2, double y2) {
  RABER_DRAG_MOVE(dbcb, band, x1, y1);
  RABER_DRAG_MOVE(dbcb, band, x2, y2);
}

void RABER_RECT_START(uint8_t* dbcb, double x0, double y0) {
  RABER_DRAG_NON(dbcb, 1, x0, y0);
  RABER_DRAG_MOVE(dbcb, 3, x0, y0);
  VO_RABDRG_RECT(dbcb, 1, 1, x0, y0, 3, x0, y0, 0, 0);
  VO_RABDRG_START(dbcb, 1);
}

void RABER_RECT_END(uint8_t* dbcb) {
  VO_RABDRG_END(dbcb, 1);
  VO_RABDRG_CLEAR(dbcb, 1);
}

}  // extern "C"
