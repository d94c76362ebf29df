// RAB_SRV: the rectangles of the check windows. A rectangle of fixed size
// dragged by the cursor (rubber band 2) and the outline of a rectangle
// shown in the view until it is erased. The area rubber band is the
// template's (cmdtmpl/pick.h).
#include "framework/framework.h"
#include "stdwin.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4rabdrg/y4rabdrg.h"

namespace {

struct Outline {
  int32_t layer = 0;
  int16_t line = 0;
  int16_t face = 0;
  double x[5] = {};
  double y[5] = {};
};

Outline g_rect;

void draw_outline(uint8_t* dbcb) {
  VO_POLYS(dbcb, int16_t(g_rect.layer), g_rect.line, g_rect.face);
  for (int i = 0; i < 5; ++i) VO_POLYM(dbcb, g_rect.x[i], g_rect.y[i]);
  VO_POLYE(dbcb);
}

}  // namespace

extern "C" {

void DRAG_RECT_START(uint8_t* dbcb, double w, double h) {
  VO_RABDRG_PARAM(dbcb, 3, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0, RABX, RABY, 1.0, 1.0);
  VO_RABDRG_RECT(dbcb, 2, 3, 0.0, 0.0, 3, w, h, 0, 0);
  VO_RABDRG_START(dbcb, 2);
}

void DRAG_RECT_END(uint8_t* dbcb) {
  VO_RABDRG_END(dbcb, 2);
  VO_RABDRG_CLEAR(dbcb, 2);
}

void VO_RECT_START(uint8_t* dbcb, double x, double y, double h, double w) {
  GET_MODE_LAYNO(dbcb, &g_rect.layer);
  g_rect.line = ATT_LINE(dbcb, 1, 0, 0, 0, 0);
  g_rect.face = ATT_FACE(dbcb, 1, 0);
  const double xs[5] = {x, x + w, x + w, x, x};
  const double ys[5] = {y, y, y + h, y + h, y};
  for (int i = 0; i < 5; ++i) {
    g_rect.x[i] = xs[i];
    g_rect.y[i] = ys[i];
  }
  VO_COLOR_START(dbcb);
  draw_outline(dbcb);
  VO_COLOR_END(dbcb);
}

void VO_RECT_END(uint8_t* dbcb) {
  VO_ERASE_START(dbcb);
  draw_outline(dbcb);
  VO_ERASE_END(dbcb);
}

}  // extern "C"
