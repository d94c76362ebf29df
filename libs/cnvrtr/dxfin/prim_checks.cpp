/*
 * Decides which primitives and points are too small to be written. A fixed tolerance applies to
 * the checked kinds, while an optional length limit, kept in static state until it is switched
 * off, concerns lines and arcs only. Polylines and leaders are corrected in place in the shared
 * point buffer, so their points must already be collected there.
 */
#include "dxfin/prim_checks.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "dxfin/params.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"

namespace cnvrtr::dxfin {
namespace {

bool g_del_short = false;  // GDELSHORTFLG
double g_del_size = 0.0;   // GDELSIZEMAX

constexpr double kTol = 1e-5;

// Radius (0 without a circle) and length of the arc through three points.
void arc3(double x1, double y1, double x2, double y2, double x3, double y3, double& r, double& len) {
  double xc = 0, yc = 0, as = 0, ae = 0;
  bool found = false;
  r = 0.0;
  len = 0.0;
  cnvgeom::GM_ARC3(x1, y1, x2, y2, x3, y3, xc, yc, r, as, ae, len, found);
  // A radius of 0 fails SIZE_OK, so an arc whose three points define no circle is refused.
  if (!found) {
    r = 0.0;
    len = 0.0;
  }
}

}  // namespace

void SETSKIPMAXSIZE(double size) {
  g_del_short = true;
  g_del_size = size;
}

void SETSKIPMAXSIZE_OFF() {
  g_del_short = false;
  g_del_size = 0.0;
}

bool SIZE_OK(double size) { return std::fabs(size) > PRM_ZERO; }

bool LINE_OK_LENG(double xs, double ys, double xe, double ye, double& len) {
  len = std::hypot(xe - xs, ye - ys);
  // A distance of exactly 0.0001 passes here, while SIZE_OK refuses that size. The length is
  // handed back on refusal too.
  return len >= PRM_ZERO;
}

bool LINE_OK(double xs, double ys, double xe, double ye) {
  double len = 0;
  return LINE_OK_LENG(xs, ys, xe, ye, len);
}

bool DB_SHAPE_OK(const shape& s) {
  switch (s.prm_kind) {
    case PKD_Line: {
      double len = 0;
      if (!LINE_OK_LENG(s.line.xs, s.line.ys, s.line.xe, s.line.ye, len)) return false;
      // A length equal to the limit is dropped: with 2.0 set, a line of 2.0 goes and one of 2.01
      // stays.
      return !g_del_short || len > g_del_size;
    }
    case PKD_Arch: {
      double r = 0, len = 0;
      arc3(s.arc.xs, s.arc.ys, s.arc.xt, s.arc.yt, s.arc.xe, s.arc.ye, r, len);
      if (!SIZE_OK(r)) return false;
      return !g_del_short || std::fabs(len) > g_del_size;
    }
    case PKD_Circle: return SIZE_OK(s.circle.R);
    case PKD_PNTCRC: return SIZE_OK(s.pcircle.R);
    // A string is also refused when its two ends coincide; a centred string is judged by its size
    // alone.
    case PKD_STRING: return SIZE_OK(s.str.size) && LINE_OK(s.str.sx, s.str.sy, s.str.ex, s.str.ey);
    case PKD_CSTRING: return SIZE_OK(s.cstr.size);
    case PKD_MARK: return SIZE_OK(s.mark.size);
    case PKD_SZLine: return LINE_OK(s.measure.xs, s.measure.ys, s.measure.xe, s.measure.ye);
    case PKD_CSZLine: {
      double r = 0, len = 0;
      arc3(s.ameasure.xs, s.ameasure.ys, s.ameasure.xt, s.ameasure.yt, s.ameasure.xe, s.ameasure.ye, r, len);
      return SIZE_OK(r);
    }
    case PKD_USymbol: return SIZE_OK(s.usymbol.size);
    // Kinds without a test of their own are accepted.
    default: return true;
  }
}

bool POLY_SHAPE_OK(uint8_t* dbcb, bool ins) {
  double px = 0, py = 0;
  int32_t i = 1;
  // Each point is measured against the last kept one, so tiny steps add up: at transformed x 0,
  // 0.00006 and 0.00012 the second goes and the third stays. After a deletion i stands still
  // because the next point has moved into its place.
  while (i <= POLY_POINT_BUFFER_MAX()) {
    dxf_point_rec p{};
    POLY_POINT_BUFFER_GET(i, &p);
    double x = p.X, y = p.y;
    if (ins) INSERT_TRANS_POINT(x, y);
    COORD_TRANS_POINT(dbcb, x, y);
    if (i > 1 && std::hypot(x - px, y - py) < PRM_ZERO) {
      POLY_POINT_BUFFER_DEL(i);
      continue;
    }
    px = x;
    py = y;
    ++i;
  }
  return POLY_POINT_BUFFER_MAX() > 1;
}

void POLY_LEADER_HOOK_CALC() {
  dimmode dm{};
  GETDIMENSIONDXFINJOKEN(&dm);
  bool hookdir = false, hookline = false;
  double hookwide = 0.0;
  PARAM_LEADER_HOOK(&hookdir, &hookline, &hookwide);
  const int32_t n = POLY_POINT_BUFFER_MAX();
  if (!hookline || hookwide <= kTol || n <= 1) return;
  dxf_point_rec p{}, q{};
  POLY_POINT_BUFFER_GET(n - 1, &p);
  POLY_POINT_BUFFER_GET(n, &q);
  const double len = std::hypot(q.X - p.X, q.y - p.y);
  // A last segment without length has no direction to extend and would divide by nearly zero.
  if (len <= kTol) return;
  const double dx = (q.X - p.X) / len, dy = (q.y - p.y) / len;
  // For a segment from x 0 to 10 with hookwide 3, str_size 2 and length_s2 5, extra is 1 and the
  // end moves to 14.
  const double extra = dm.dim_mode1_rec.dim_arrow_rec.str_size * dm.dim_mode2_rec.length_s2 / 10.0;
  q.X = p.X + (len + hookwide) * dx + extra * dx;
  q.y = p.y + (len + hookwide) * dy + extra * dy;
  q.z = p.z;
  POLY_POINT_BUFFER_CHG(n, q);
}

}  // namespace cnvrtr::dxfin
