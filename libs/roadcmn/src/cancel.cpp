// Cancel handlers of the road programs.
#include "roadcmn/cancel.h"

#include "framework/framework.h"
#include "roadcmn/console.h"
#include "roadcmn/rdb.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/rubber.h"
#include "y4rabdrg/y4rabdrg.h"
#include "xsect_set.h"

namespace road {

namespace {

void rubber_and_drags() {
  VO_RABER_CLEAR(DBCB);
  VO_RABERE(DBCB);
  VO_DRAG_CLEAR(DBCB);
  VO_DRAGE(DBCB);
  // (the closing procedure of the cancel unit is empty)
}

// The SO and FX cross-section sets still open on started tables are closed
// on the server before the link ends, so no table is left half-used (the
// indexes are not rebuilt).
void close_open_sets() {
  if (!JOSDRCMN.linked || !JOSDRCMN.started) return;
  if (JOSDRCMN.so_open) xsect::close_tables(xsect::so());
  if (JOSDRCMN.fx_open) xsect::close_tables(xsect::fx());
}

}  // namespace

void CANCELAS() {
  rubber_and_drags();
  close_open_sets();
  int32_t status = 0;
  JOS_END(status);
  JOS_UNLINK();
  DSP_CLOSE();
}

void CANCELAR() {
  rubber_and_drags();
  CROAD_CLOSE();
  DSP_CLOSE();
}

}  // namespace road
