// The geometry of arc dimension lines.
#include "dxfout/dims.h"

#include <cmath>

#include "y4cad_ge/y4cad_ge.h"

namespace cnvrtr::dxfout {

bool dim_arc(const ameasure_rec& r, bool block_form, DimArc& a) {
  bool ok = false;
  ARC_CENTER(r.xs, r.ys, r.xt, r.yt, r.xe, r.ye, &a.xc, &a.yc, &ok);
  if (!ok) return false;
  const double R = std::hypot(r.xs - a.xc, r.ys - a.yc);
  a.sign = TRIANGLE_SIGN(r.xs, r.ys, r.xt, r.yt, r.xe, r.ye);
  // The block form builds both tangents as for a clockwise arc and turns
  // the heads round instead.
  const bool ccw = a.sign > 0 && !block_form;
  const double dxs = a.xc - r.xs, dys = a.yc - r.ys, dxe = a.xc - r.xe, dye = a.yc - r.ye;
  a.t1[0] = r.xs, a.t1[1] = r.ys;
  a.t1[2] = ccw ? r.xs + dys : r.xs - dys;
  a.t1[3] = ccw ? r.ys - dxs : r.ys + dxs;
  a.t2[0] = ccw ? r.xe - dye : r.xe + dye;
  a.t2[1] = ccw ? r.ye + dxe : r.ye - dxe;
  a.t2[2] = r.xe, a.t2[3] = r.ye;
  a.xs = r.xs, a.ys = r.ys, a.xe = r.xe, a.ye = r.ye;
  if (r.arwk == 2 || r.arwk == 9) {
    // The round heads sit on the ends: the arc stops at their rim. Without
    // a crossing (a head wider than the arc) the end stays.
    const double h = r.arws / 2;
    double xa, ya, xb, yb;
    bool cross = false;
    if (r.arwp == 1 || r.arwp == 3) {
      CRS_CIRC(a.xc, a.yc, R, r.xs, r.ys, h, &xa, &ya, &xb, &yb, &cross);
      if (cross) a.xs = a.sign > 0 ? xa : xb, a.ys = a.sign > 0 ? ya : yb;
    }
    if (r.arwp == 2 || r.arwp == 3) {
      CRS_CIRC(a.xc, a.yc, R, r.xe, r.ye, h, &xa, &ya, &xb, &yb, &cross);
      if (cross) a.xe = a.sign > 0 ? xb : xa, a.ye = a.sign > 0 ? yb : ya;
    }
  }
  return true;
}

}  // namespace cnvrtr::dxfout
