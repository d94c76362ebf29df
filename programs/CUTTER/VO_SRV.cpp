// The marks of CUTTER's selection on the screen (module VO_SRV): the
// highlight of the selected elements and the rectangles of the area
// groups, drawn on the current layer of the drafting mode.
#include "cmdtmpl/pick.h"
#include "pidbuf.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"

namespace cutter {

namespace {
int32_t g_layno = 0;
int16_t g_laid = 0;
int16_t g_faid = 0;
}  // namespace

void RABER_DRAG_INIT(uint8_t* dbcb) {
  ::RABER_DRAG_INIT(dbcb);
  GET_MODE_LAYNO(dbcb, &g_layno);
  g_laid = ATT_LINE(dbcb, 1, 0, 0, 0, 0);
  g_faid = ATT_FACE(dbcb, 0, 0);
}

void RABER_DRAG_FINISH(uint8_t* dbcb) {
  VO_PRM_DISPLAY(dbcb, false);
  RABER_DRAG_INIT(dbcb);
}

void VO_RECT_DISPLAY(uint8_t* dbcb, int group, bool on) {
  if (group == 0) return;
  bool area = false, found = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PRMID_DRAG_GET(group, &area, &x0, &y0, &x1, &y1, &found);
  if (!found || !area) return;
  if (on)
    VO_COLOR_START(dbcb);
  else
    VO_ERASE_START(dbcb);
  VO_POLYS(dbcb, static_cast<int16_t>(g_layno), g_laid, g_faid);
  const double xs[5] = {x0, x1, x1, x0, x0}, ys[5] = {y0, y0, y1, y1, y0};
  for (int i = 0; i < 5; ++i) VO_POLYM(dbcb, xs[i], ys[i]);
  VO_POLYE(dbcb);
  if (on)
    VO_COLOR_END(dbcb);
  else
    VO_ERASE_END(dbcb);
}

void VO_AREA_DISPLAY(uint8_t* dbcb, bool on) {
  for (int g = 1; g <= PRMID_INDEX_CNT(); ++g) VO_RECT_DISPLAY(dbcb, g, on);
}

void VO_PRM_DISPLAY(uint8_t* dbcb, bool on) {
  VO_AREA_DISPLAY(dbcb, on);
  ID_DIRECT_BDSP_STT(dbcb, on ? 1 : 0);
  for (int i = 1; i <= PRMID_BUFF_CNT(); ++i) {
    uint8_t flag = 0;
    int32_t pid = -1;
    bool found = false;
    PRMID_BUFF_GET(i, &flag, &pid, &found);
    if (found && pid != -1) ID_DIRECT_BDSP(dbcb, pid);
  }
  ID_DIRECT_BDSP_END(dbcb);
}

}  // namespace cutter
