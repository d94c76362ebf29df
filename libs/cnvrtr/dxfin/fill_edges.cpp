/*
 * Turns one edge request into at most one fill record: a line is copied, an arc becomes its start,
 * middle and end points, and an arc of a whole turn becomes a circle; any other pkd adds nothing.
 */
#include "dxfin/fill_edges.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "core/cal_srv.h"
#include "dxfin/convert.h"
#include "dxfin/fillbuf.h"

namespace cnvrtr::dxfin {

void DXFFILLBUUFERPUT(const DxfParam& p) {
  fil_rec rec{};
  if (p.pkd == 2) {
    rec.bound_kind = 2;
    rec.l = {p.lxs, p.lys, p.lzs, p.lxe, p.lye, p.lze};
  } else if (p.pkd == 3) {
    double angs = p.angs, ange = p.ange;
    ANGRAD_HOSEI(angs);
    ANGRAD_HOSEI(ange);
    const double sweep = std::fabs(ange - angs);
    // Equal angles count as a whole turn too, so 0 and 0 give a circle just as 0 and 2π do.
    if (std::fabs(sweep - cnvgeom::kGeoTwoPi) <= 1e-5 || sweep <= 1e-5) {
      rec.bound_kind = 4;
      rec.c = {p.axc, p.ayc, p.azc, p.ar};
    } else {
      const double r = std::fabs(p.ar);
      double xs = p.axc + r, ys = p.ayc, xe = p.axc + r, ye = p.ayc;
      cnvgeom::GM_PLOT(p.axc, p.ayc, xs, ys, angs);
      double xt = xs, yt = ys;
      cnvgeom::GM_PLOT(p.axc, p.ayc, xt, yt, ARC_CNT2_MID_CALC(p.adir == 1, angs, ange));
      cnvgeom::GM_PLOT(p.axc, p.ayc, xe, ye, ange);
      rec.bound_kind = 3;
      rec.a = {xs, ys, p.azc, xt, yt, p.azc, xe, ye, p.azc};
    }
  } else {
    return;
  }
  bool rtn = false;
  FILL_BUFF_PUT(&rtn, rec);
}

}  // namespace cnvrtr::dxfin
