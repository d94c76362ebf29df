// Arrowheads of dimensions and leaders.
#include "dxfout/arrows.h"

#include "qcore/record.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4shaped/develop.h"

namespace cnvrtr::dxfout {

void arrow_angle(uint8_t* dbcb, int arwk) {
  double size = 0, angle = 0;
  GET_MODE_KIND_ARWSIZE(dbcb, arwk, &size, &angle);
  ARROW_DEVP_HIGH(angle);
}

bool arrow_define(int position, int arwk, double arws, double x1, double y1, double x2, double y2) {
  bool isfill = false;
  ARROW_DEVP_DEF_EX(position, arwk, arws, x1, y1, x2, y2, &isfill);
  return isfill;
}

// The record is a 2-byte kind followed by six 8-byte reals, 50 bytes read in all. At the end `f`
// keeps its old values, though `dofill` has been passed to the library.
bool arrow_next(ArrowFig& f, bool& dofill) {
  uint8_t rec[kArrowFigSize];
  bool more = false;
  ARROW_DEVP_RTN_EX(rec, &dofill, &more);
  if (!more) return false;
  f.kind = qor::ld_i16(rec);
  for (int i = 0; i < 6; ++i) f.v[i] = qor::ld_f64(rec + 2 + 8 * i);
  return true;
}

// The line the heads sit on must already have been taken with arrow_next, as it is not skipped
// here.
void arrow_heads(ArrowOut& out, bool isfill, ArrowSource next) {
  ArrowFig f;
  bool dofill = false;
  if (!isfill) {
    while (next(f, dofill)) {
      switch (f.kind) {
        case 2: out.line(f); break;
        case 3: out.arc(f); break;
        case 4: out.circle(f); break;
        default: break;
      }
    }
    return;
  }
  ArrowFig figs[kArrowFillMax];
  int count = 0;
  while (next(f, dofill)) {
    // A figure arriving with dofill ends the boundary gathered so far and is not stored itself:
    // three lines and then such a figure give one fill of 3.
    if (dofill && count > 0) {
      out.fill(figs, count);
      count = 0;
    } else if (f.kind != 0 && count < kArrowFillMax) {
      figs[count++] = f;
    }
  }
}

}  // namespace cnvrtr::dxfout
