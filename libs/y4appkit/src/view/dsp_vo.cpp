// Modules DSPVOLIN, DSPVOARC, DSPVOAR2, DSPVOAR3, DSPVOCIR, DSPVOCLT and
// DSPVOSMB: one temporary figure each, drawn with the kept line attribute
// inside the bracket the output state asks for (APVO_SRV). The symbol
// goes through the drawing interface's view instead of the buffer.
#include "clients/appkit_clients.h"
#include "view/vo_internal.h"
#include "y4appkit/survey.h"
#include "y4appkit/view_output.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4vobuff/y4vobuff.h"

namespace {

uint8_t* dbcb() { return appkit::kept_dbcb(); }

// The id the figure calls hand on: CUR_VOL_ID widened to 32 bits.
int32_t id() { return CUR_VOL_ID(); }

void arc(const COD_REC& a, const COD_REC& m, const COD_REC& b) {
  STT_VO_CLR();
  AVO_ARC(dbcb(), 1, id(), a.x, a.y, m.x, m.y, b.x, b.y);
  END_VO_CLR();
}

}  // namespace

extern "C" {

void DSP_VO_LINE(const COD_REC* p1, const COD_REC* p2) {
  const COD_REC a = *p1, b = *p2;
  STT_VO_CLR();
  AVO_LINE(dbcb(), 1, id(), a.x, a.y, b.x, b.y);
  END_VO_CLR();
}

void DSP_VO_ARCH(const COD_REC* p1, const COD_REC* p2, const COD_REC* p3) { arc(*p1, *p2, *p3); }

void DSP_VO_ARC2(const COD_REC* p1, const COD_REC* p2, double radius, uint8_t major) {
  const COD_REC a = *p1, b = *p2;
  COD_REC m{};
  CALC_ARCH_MZ(&a, &b, radius, major, &m);
  arc(a, m, b);
}

void DSP_VO_ARC3(const COD_REC* a, const COD_REC* b, const COD_REC* c, uint8_t side) {
  const COD_REC pa = *a, pb = *b, pc = *c;
  arc(pa, appkit::arc_middle_by_centre(pa, pb, pc, side), pb);
}

void DSP_VO_CIRC(const COD_REC* p, double radius) {
  const COD_REC c = *p;
  STT_VO_CLR();
  AVO_CIRC(dbcb(), 1, id(), c.x, c.y, radius);
  END_VO_CLR();
}

void DSP_VO_CLOTHOID(double param, const COD_REC* start, double sr, double sw, const COD_REC* end, double er,
                     double ew) {
  const COD_REC s = *start, e = *end;
  STT_VO_CLR();
  AVO_CLOT(dbcb(), 1, id(), param, s.x, s.y, sr, sw, e.x, e.y, er, ew);
  END_VO_CLR();
}

void DSP_VO_SYMB(const COD_REC* p1, const COD_REC* p2, double v, const uint8_t* name) {
  const COD_REC a = *p1, b = *p2;
  uint8_t n[81];
  appkit::symbol_name(name, n);
  const int16_t attr = ATT_SYMB(dbcb(), 1, 1, v);
  STT_VO_CLR();
  VO_SYMB(dbcb(), 1, attr, a.x, a.y, b.x, b.y, 0.0, n);
  END_VO_CLR();
}

}  // extern "C"
