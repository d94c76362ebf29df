// Modules DRGLINE, DRGKUKEI, DRGCIRCL, DRGARCH, DRGARCH2, DRGSYMB,
// DRGSYMB2 and APDRGSRV: the drag, shown through the view-output buffer on
// the kept drawing. The buffer keeps the figure; the library keeps only
// the drag mode.
#include "clients/appkit_clients.h"
#include "view/vo_internal.h"
#include "y4appkit/rubber_band.h"
#include "y4appkit/survey.h"
#include "y4vobuff/y4vobuff.h"

namespace {

// Passes the figure being dragged on to the view-output buffer. STT_DRG opens the drag at a base
// point, the SET_DRG routines supply the line, rectangle, circle, arc or symbol to show, and
// END_DRG clears the figure and closes the drag. The mode is read only when a drag starts, so
// SET_DRG_MODE has to come before STT_DRG; a later change waits for the next drag.
int32_t g_drag_mode = 0;

uint8_t* dbcb() { return appkit::kept_dbcb(); }

}  // namespace

extern "C" {

void DRG_LNK(void) { g_drag_mode = 0; }

// Modes 0 to 2 are taken as they are; anything higher, such as 3, falls back to 0.
void SET_DRG_MODE(uint8_t mode) { g_drag_mode = mode <= 2 ? mode : 0; }

void STT_DRG(const COD_REC* base) {
  const COD_REC b = *base;
  AVO_DRAGS(dbcb(), g_drag_mode, b.x, b.y);
}

void END_DRG(void) {
  AVO_DRAG_CLEAR(dbcb());
  AVO_DRAGE(dbcb());
}

// Clears the figure but, unlike END_DRG, does not end the drag.
void DRG_UNLNK(void) { AVO_DRAG_CLEAR(dbcb()); }

void SET_DRG_LINE(const COD_REC* p1, const COD_REC* p2) {
  const COD_REC a = *p1, b = *p2;
  AVO_DRAG_LINE(dbcb(), a.x, a.y, b.x, b.y);
}

void SET_DRG_KKEI(const COD_REC* p1, const COD_REC* p2) {
  const COD_REC a = *p1, b = *p2;
  AVO_DRAG_RECT(dbcb(), a.x, a.y, b.x, b.y, 0.0);
}

void SET_DRG_CIRC(const COD_REC* p, double radius) {
  const COD_REC c = *p;
  AVO_DRAG_CIRCLE(dbcb(), c.x, c.y, radius);
}

void SET_DRG_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3) {
  const COD_REC a = *p1, b = *p2, c = *p3;
  AVO_DRAG_ARC(dbcb(), a.x, a.y, b.x, b.y, c.x, c.y);
}

// The buffer takes arcs as three points, so CALC_ARCH_MZ first works out the one between the ends
// from the radius and the major flag. It goes in the middle, in the same order as in SET_DRG_ARCH.
void SET_DRG_ARC2(const COD_REC* p1, const COD_REC* p2, uint8_t major, double radius) {
  const COD_REC a = *p1, b = *p2;
  COD_REC m{};
  CALC_ARCH_MZ(&a, &b, radius, major, &m);
  AVO_DRAG_ARC(dbcb(), a.x, a.y, m.x, m.y, b.x, b.y);
}

void SET_DRG_SYMB(const COD_REC* p1, const COD_REC* p2, double v, double w, const uint8_t* name) {
  const COD_REC a = *p1, b = *p2;
  // Room for a length byte and 80 characters; the buffer lives only until this routine returns.
  uint8_t n[81];
  appkit::symbol_name(name, n);
  // The two numbers are split in the call: v goes ahead of the points and w after them.
  // SET_DRG_CSYM does the same with its single point.
  AVO_DRAG_SYMBOL(dbcb(), v, a.x, a.y, b.x, b.y, w, n);
}

void SET_DRG_CSYM(const COD_REC* p, double v, double w, const uint8_t* name) {
  const COD_REC c = *p;
  uint8_t n[81];
  appkit::symbol_name(name, n);
  AVO_DRAG_CSYMBOL(dbcb(), v, c.x, c.y, w, n);
}

}  // extern "C"
