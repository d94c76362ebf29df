/*
 * Turns the point buffer into line and arc primitives. POLY_BULGE_DBPUT copies the buffered points
 * through the drawing transform, then walks neighbouring pairs. The bulge of the first point of a
 * pair decides between a line and an arc whose through point comes from BULGE_ARC_MID. The buffer
 * must already hold the points, with the insert applied.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/bulge.h"

#include <cmath>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "core/elemwrite.h"
#include "core/shape_io.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/prim_checks.h"
#include "dxfin/transform.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {

void BULGE_ARC_MID(double theta, double x1, double y1, double x2, double y2, double& xt, double& yt) {
  const double pi = cnvgeom::kGeoPi, two_pi = cnvgeom::kGeoTwoPi;
  const bool ccw = theta > 0;
  theta = std::fabs(theta);
  while (theta > two_pi) theta -= two_pi;
  double vx = 0, vy = 0, len = 0;
  cnvgeom::GM_VECT(x1, y1, x2, y2, vx, vy, len);
  const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0;
  const double nx = len > 0 ? -vy / len : 0.0, ny = len > 0 ? vx / len : 0.0;
  const double sh = std::sin(theta / 2.0);
  // Distance from the chord to the centre, half the chord times the cotangent of theta / 2. The
  // guard avoids dividing by a vanishing sine.
  const double h = std::fabs(sh) > 1e-5 ? std::fabs(std::cos(theta / 2.0) / sh * len / 2.0) : 0.0;
  const double r = std::sqrt(len * len / 4.0 + h * h);
  // Picks the side of the chord for the centre. Chord (0, 0) to (2, 0) with theta pi / 2 gives h
  // 1, s -1, centre (1, 1) and through point (1, -0.414).
  const double s = ((ccw && theta > pi) || (!ccw && theta <= pi)) ? 1.0 : -1.0;
  const double qx = mx - nx * h * s, qy = my - ny * h * s;
  // ARC_ANGLES_GET.
  double a1 = cnvgeom::GM_ATN2(y1 - qy, x1 - qx), a2 = cnvgeom::GM_ATN2(y2 - qy, x2 - qx);
  while (a1 < 0) a1 += two_pi;
  while (a2 < a1) a2 += two_pi;
  double mid = (a1 + a2) / 2.0;
  // The mean angle lies on the counter-clockwise arc; a clockwise one passes the opposite point.
  if (!ccw) mid += pi;
  // CIRCLE_POINT_GET.
  xt = qx + std::fabs(r) * std::cos(mid);
  yt = qy + std::fabs(r) * std::sin(mid);
}

void POLY_BULGE_DBPUT(uint8_t* dbcb, int16_t layno, int16_t penno, const ltype_rec& lt, int32_t sign, bool flag,
                      bool closed) {
  (void)flag;
  const double m = std::fabs(PARAM_REAL(230) + 1.0) < 1e-5 ? -1.0 : 1.0;
  std::vector<dxf_point_rec> pts(static_cast<size_t>(POLY_POINT_BUFFER_MAX()));
  for (size_t i = 0; i < pts.size(); ++i) {
    POLY_POINT_BUFFER_GET(static_cast<int32_t>(i + 1), &pts[i]);
    double x = pts[i].X, y = pts[i].y;
    COORD_TRANS_POINT(dbcb, x, y);
    pts[i].X = x;
    pts[i].y = y;
  }
  size_t n = pts.size();
  // A repeated first point is dropped and closes the outline instead, so no zero-length segment
  // arises.
  if (n > 0 && cnvgeom::GSAM_PNT(pts[0].X, pts[0].y, pts[n - 1].X, pts[n - 1].y)) {
    --n;
    closed = true;
  }
  if (n <= 1) return;

  shape t{};
  t.line.layno = layno;
  t.line.penno = penno;
  t.line.vfno = DXFIN_ZUBAN();
  t.line.ltype = lt;
  auto segment = [&](const dxf_point_rec& a, const dxf_point_rec& b, double bulge) {
    if (std::fabs(a.X - b.X) < 1e-5 && std::fabs(a.y - b.y) < 1e-5) return;
    shape s = t;
    if (std::fabs(bulge) > 1e-5) {
      s.prm_kind = PKD_Arch;
      s.arc.xs = a.X;
      s.arc.ys = a.y;
      s.arc.xe = b.X;
      s.arc.ye = b.y;
      double xt = 0, yt = 0;
      // A bulge is the tangent of a quarter of the included angle: bulge 1 gives 4 * pi / 4 = pi,
      // a half circle.
      BULGE_ARC_MID(4.0 * std::atan(bulge * sign * m), a.X, a.y, b.X, b.y, xt, yt);
      s.arc.xt = xt;
      s.arc.yt = yt;
    } else {
      s.prm_kind = PKD_Line;
      s.line.xs = a.X;
      s.line.ys = a.y;
      s.line.xe = b.X;
      s.line.ye = b.y;
    }
    if (!DB_SHAPE_OK(s)) return;
    draw::eof(dbcb);
    draw::write(dbcb, s);
    draw::close(dbcb);
  };
  for (size_t i = 1; i < n; ++i) segment(pts[i - 1], pts[i], pts[i - 1].bulige);
  // With two points the way back is drawn only if it has a bulge; a straight one could merely
  // repeat a straight first segment.
  if (closed && (n > 2 || std::fabs(pts[n - 1].bulige) > 1e-5)) segment(pts[n - 1], pts[0], pts[n - 1].bulige);
}

}  // namespace cnvrtr::dxfin
