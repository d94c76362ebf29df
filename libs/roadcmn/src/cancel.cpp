// Cancel handlers of the road programs.
#include "roadcmn/cancel.h"

#include <initializer_list>

#include "framework/framework.h"
#include "roadcmn/console.h"
#include "roadcmn/rdb.h"
#include "roadcmn/road_sr.h"
#include "roadcmn/rubber.h"
#include "y4rabdrg/y4rabdrg.h"

namespace road {

namespace {

void rubber_and_drags() {
  VO_RABER_CLEAR(DBCB);
  VO_RABERE(DBCB);
  VO_DRAG_CLEAR(DBCB);
  VO_DRAGE(DBCB);
  // (the closing procedure of the cancel unit is empty)
}

// Closes a table's indexes, then the table; gives 0 for the handles.
int16_t close_table(int16_t table, std::initializer_list<int16_t> indexes) {
  int32_t st = 0;
  for (int16_t i : indexes)
    if (i > 0) RDBC_IDX_CLOSE(JOSDRCMN.link, table, i, st);
  if (table > 0) RDBC_CLOSE(JOSDRCMN.link, table, st);
  return 0;
}

// The SO and FX cross-section sets still open on started tables are closed
// on the server before the link ends, so no table is left half-used.
void close_open_sets() {
  if (!JOSDRCMN.linked || !JOSDRCMN.started) return;
  RDB_STRUTURE& s = JOSDRCMN.structures;
  if (JOSDRCMN.so_open) {
    s.so_head = close_table(s.so_head, {s.so_head_idx, s.so_dist_idx});
    s.so_point = close_table(s.so_point, {s.so_point_idx});
    s.so_head_idx = s.so_dist_idx = s.so_point_idx = 0;
  }
  if (JOSDRCMN.fx_open) {
    s.fx_head = close_table(s.fx_head, {s.fx_head_idx, s.fx_dist_idx});
    s.fx_point = close_table(s.fx_point, {s.fx_point_idx});
    s.fx_head_idx = s.fx_dist_idx = s.fx_point_idx = 0;
  }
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
