// Area input in the area window (modules AREAINP, AINP_SRV): the first
// corner, then the second with a rubber-band rectangle from the first,
// on a block of the area window's own that carries a copy of the
// command's drawing block.
#include <cstring>

#include "cmdtmpl/codes.h"
#include "cmdtmpl/pick.h"
#include "taskwin/taskwin.h"
#include "y4cad_de/atrsel.h"
#include "y4cad_ge/y4cad_ge.h"

namespace {

// The corner fields of the area window.
constexpr int32_t kFirst = 0;
constexpr int32_t kSecond = 1;
constexpr int32_t kQuit = 2;
constexpr int32_t kFieldColumn = 6;

}  // namespace

extern "C" {

void INPUT_AREA_START(CMCB* area, double* x0, double* y0, int32_t* code) {
  CON_SHIFT_READ_OP(&area->ccb, 0);
  CON_SET_PICK_OP(&area->ccb, 0);
  INP_RDXY(area, kFirst, kFieldColumn, x0, y0, code);
}

void INPUT_AREA_END(CMCB* area, double x0, double y0, double* x1, double* y1, int32_t* code) {
  CON_SHIFT_READ_OP(&area->ccb, 0);
  CON_SET_PICK_OP(&area->ccb, 0);
  for (;;) {
    RABER_RECT_START(area->dbcb, x0, y0);
    INP_RDXY(area, kSecond, kFieldColumn, x1, y1, code);
    RABER_RECT_END(area->dbcb);
    if (*code != cmdtmpl::kEnter && *code != cmdtmpl::kPick) break;
    if (!GM_SAME_POINT(x0, y0, *x1, *y1)) break;  // a corner on the first is asked again
  }
}

void PICK_AREA_POSITION(CMCB* cmcb, bool def_xy, double* x0, double* y0, double* x1, double* y1,
                        int32_t* code) {
  CMCB area{};
  std::memcpy(area.dbcb, cmcb->dbcb, sizeof area.dbcb);
  int32_t order = kFirst;
  if (def_xy) {
    double radius = 0;
    CON_RTN2(&cmcb->ccb, x0, y0, &radius);
    order = kSecond;
  }
  int32_t reached = order;
  AREA_WINDOW_OPEN(&area);
  int32_t c = cmdtmpl::kCancel;
  while (order != kQuit) {
    if (order == kFirst) INPUT_AREA_START(&area, x0, y0, &c);
    else INPUT_AREA_END(&area, *x0, *y0, x1, y1, &c);
    switch (c) {
      case cmdtmpl::kEnter:
      case cmdtmpl::kPick:
        if (order == reached) reached = ++order;
        else order = reached;
        c = cmdtmpl::kPick;
        break;
      case cmdtmpl::kUp:
        if (order > kFirst) --order;
        break;
      case cmdtmpl::kDown:
        if (order < reached) ++order;
        break;
      case cmdtmpl::kAreaFirstCorner: order = kFirst; break;
      case cmdtmpl::kAreaSecondCorner:
        if (reached > order) order = kSecond;
        break;
      case cmdtmpl::kAccept:
      case cmdtmpl::kCancel:
      case cmdtmpl::kEnd: order = kQuit; break;
      case cmdtmpl::kMenuTarget: ATRSEL_INPUT(); break;
      default: break;
    }
  }
  AREA_WINDOW_CLOSE();
  std::memcpy(cmcb->dbcb, area.dbcb, sizeof area.dbcb);
  if (code) *code = c;
}

}  // extern "C"
