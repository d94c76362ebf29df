// Ellipses and the clipping of rays and infinite lines.
#include <algorithm>
#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "dxfin/convert.h"
#include "dxfin/convert_parts.h"
#include "dxfin/params.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"

namespace cnvrtr::dxfin {
namespace {

constexpr double kTol = 1e-5;

void make_circle(shape& s, double x, double y, double z, double r) {
  s.prm_kind = PKD_Circle;
  line_kind(s);
  // The radius is a by-value copy, so scaling it here does not reach the caller.
  if (GINSERTFLG()) INSERT_TRANS_LENGTH(r);
  to_world(x, y, z, POLY_OBJ_FLG());
  s.circle.X = x;
  s.circle.y = y;
  s.circle.R = r;
}

// Point of the side walk: the nearest crossing of P -> Q with a side of
// the extents rectangle beyond P; q moves there.
bool end_point_cross(double px, double py, double& qx, double& qy, const double (&c)[5][2]) {
  bool found = false;
  double best = 0.0, bx = 0.0, by = 0.0;
  for (int i = 0; i < 4; ++i) {
    double x = 0, y = 0, t1 = 0, t2 = 0;
    if (!cnvgeom::GM_LNLN(px, py, qx, qy, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], x, y, t1, t2)) continue;
    // A crossing at P itself or behind it does not count. LINEEDGEEDIT relies on this when it
    // starts its second search from a point lying on a side.
    if (t1 <= kTol) continue;
    if (!found || t1 < best) {
      found = true;
      best = t1;
      bx = x;
      by = y;
    }
  }
  if (found) {
    qx = bx;
    qy = by;
  }
  return found;
}

}  // namespace

double ARC_CNT2_MID_CALC(bool dire, double sang, double eang) {
  const double two_pi = 2.0 * cnvgeom::kGeoPi;
  // Whole turns at once: an angle from the file may be far beyond one
  // turn, where adding a turn at a time would never end.
  if (sang < 0.0) {
    // fmod keeps the sign, so a negative remainder still needs one turn added.
    sang = std::fmod(sang, two_pi);
    if (sang < 0.0) sang += two_pi;
  }
  if (eang < sang) {
    // From 350 to 10 degrees the end becomes 370, and half the sweep is 10 degrees, which leads to
    // angle 0. The check that follows catches a sum that rounding left just below the start.
    eang += std::ceil((sang - eang) / two_pi) * two_pi;
    if (eang < sang) eang += two_pi;
  }
  double m = (eang - sang) / 2.0;
  if (!dire) m += cnvgeom::kGeoPi;
  return m;
}

void DAENPOINTMAKE2(double x0, double y0, double z0, double a, double b, double phi, double s, double e) {
  ANGLEHOSEI(&phi);
  ANGLEHOSEI(&s);
  ANGLEHOSEI(&e);
  // The point is taken on an ellipse with level axes and then turned about the centre by phi.
  auto at = [&](double t) {
    double x = x0 + a * std::cos(t), y = y0 + b * std::sin(t);
    cnvgeom::GM_PLOT(x0, y0, x, y, phi);
    return dxf_point_rec{x, y, z0, 0.0};
  };
  POLY_POINT_BUFFER_INIT();
  // With an infinite end the walk below would never finish; the buffer stays empty.
  if (!std::isfinite(s) || !std::isfinite(e)) return;  // no range to walk
  const dxf_point_rec ps = at(s), pe = at(e);
  // Points are compared, not parameters, so 0 to 2 pi counts as a whole ellipse. Nine points at 45
  // degree steps then repeat the first one at the end.
  if (std::fabs(ps.X - pe.X) < kTol && std::fabs(ps.y - pe.y) < kTol) {
    const double step = cnvgeom::kGeoPi / 4.0;
    for (int i = 0; i <= 8; ++i) POLY_POINT_BUFFER_PUT(at(i * step));
    return;
  }
  const double step = cnvgeom::kGeoPi / 180.0;
  if (e < s) e += 2.0 * cnvgeom::kGeoPi;
  double t = s;
  int k = 0;
  while (t <= e) {
    POLY_POINT_BUFFER_PUT(at(t));
    ++k;
    // Computed from the count rather than by repeated adding, so rounding errors do not pile up.
    t = s + k * step;
  }
  const double last = s + (k - 1) * step;
  // A range of 0 to 2.5 degrees gives points at 0, 1 and 2, then the exact end. This also restores
  // an end that rounding kept out of the loop.
  if (e - last > kTol) POLY_POINT_BUFFER_PUT(at(e));
}

bool conv_ellipse(shape& s) {
  double x0, y0, z0, ax, ay, az;
  COORDS_GET(&x0, &y0, &z0);
  COORDE_GET(&ax, &ay, &az);
  const double a = std::hypot(ax, ay);
  const double ratio = PARAM_REAL(40);
  const double b = a * ratio;
  // Equal radii give a true circle or arc; other ratios become a point chain.
  if (std::fabs(ratio - 1.0) < kTol) {
    double sa = PARAM_REAL(41), ea = PARAM_REAL(42);
    ANGLEHOSEI(&sa);
    ANGLEHOSEI(&ea);
    const double lo = std::min(sa, ea), hi = std::max(sa, ea);
    // Equal parameters, or 0 together with 2 pi, stand for the full circle, which a three-point
    // arc could not describe.
    if (std::fabs(ea - sa) < kTol || (std::fabs(lo) < kTol && std::fabs(hi - 2.0 * cnvgeom::kGeoPi) < kTol)) {
      make_circle(s, x0, y0, z0, a);
      return true;
    }
    s.prm_kind = PKD_Arch;
    line_kind(s);
    double xs = x0 + ax, ys = y0 + ay, xe = x0 + ax, ye = y0 + ay;
    // The parameters count from the major axis, so its end point is what gets turned.
    cnvgeom::GM_PLOT(x0, y0, xs, ys, sa);
    cnvgeom::GM_PLOT(x0, y0, xe, ye, ea);
    double xt = xs, yt = ys;
    cnvgeom::GM_PLOT(x0, y0, xt, yt, ARC_CNT2_MID_CALC(a > 0, sa, ea));
    set_arc_world(s, xs, ys, xt, yt, xe, ye, z0, POLY_OBJ_FLG());
    return true;
  }
  const double phi = cnvgeom::ATAN(ax, ay);
  double ps = PARAM_REAL(41), pe = PARAM_REAL(42);
  if (std::fabs(PARAM_REAL(230) + 1.0) < kTol) {
    // With the extrusion pointing down the range is negated and its ends swapped: 0 to pi / 2
    // becomes -pi / 2 to 0, so it still runs upward.
    ps = -PARAM_REAL(42);
    pe = -PARAM_REAL(41);
  }
  DAENPOINTMAKE2(x0, y0, z0, a, b, phi, ps, pe);
  s.prm_kind = PKD_CONTA;
  line_kind(s);
  buffer_to_world(POLY_OBJ_FLG());
  return true;
}

bool LINEEDGEEDIT(bool ray, double& sx, double& sy, double& ex, double& ey) {
  // Coinciding points give no direction to extend along.
  if (std::fabs(sx - ex) < kTol && std::fabs(sy - ey) < kTol) return false;
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool ang = true;
  GET_HEADER_BUFF_INF(0, &xmin, &ymin, &xmax, &ymax, &ang);
  if (std::fabs(xmin) < kTol && std::fabs(ymin) < kTol && std::fabs(xmax) < kTol && std::fabs(ymax) < kTol) {
    return false;
  }
  const double c[5][2] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}, {xmin, ymin}};
  bool result = end_point_cross(sx, sy, ex, ey, c);
  if (!ray) {
    // Searches backwards from the end already moved. With extents 0 to 10 and a line through (2,
    // 5) and (3, 5), the end goes to (10, 5) and the start then to (0, 5).
    if (end_point_cross(ex, ey, sx, sy, c)) result = true;
  }
  return result;
}

}  // namespace cnvrtr::dxfin
