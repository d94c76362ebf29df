// Highlighting of the listed survey points on the drawing view and the
// dragged outline of a table piece, on the task's drawing.
#include "areatabl.h"
#include "framework/framework.h"
#include "y4rabdrg/y4rabdrg.h"
#include "y4vobuff/y4vobuff.h"

namespace areatabl {

void VO_DISP_EID_STT() {
  AVO_COLOR_START(DBCB);
  AVO2EID_REFRESH_STT(DBCB);
}
void VO_DISP_EID(int32_t eid) { AVO2EID_REFRESH_MDL(DBCB, eid); }
void VO_DISP_EID_END() {
  AVO2EID_REFRESH_END(DBCB);
  AVO_COLOR_END(DBCB);
}
void VO_CLEAR_STT() {
  AVO_ERASE_START(DBCB);
  AVO2EID_REFRESH_STT(DBCB);
}
void VO_CLEAR(int32_t eid) { AVO2EID_REFRESH_MDL(DBCB, eid); }
void VO_CLEAR_END() {
  AVO2EID_REFRESH_END(DBCB);
  AVO_ERASE_END(DBCB);
}

void ZVO_DRG_RECT(double x1, double y1, double x2, double y2) { VO_DRAG_RECT(DBCB, x1, y1, x2, y2, 0, 0); }
void ZVO_DRG_STT(double dx, double dy) { VO_DRAGS0(DBCB, 0, dx, dy); }
void ZVO_DRG_END() { VO_DRAGE(DBCB); }

}  // namespace areatabl
