/*
 * Collects the boundary of a hatch from its group codes and writes it as one fill.
 * HATCH_COLLECT_START empties the fill buffer, PARAM_BUFF_PUT_HATCH_ON looks at each code,
 * HATCH_COLLECT_END writes what is still pending, and HATCH_SHAPE_PUT transforms the records and
 * hands them on. An edge or polyline becomes records only when a later code or the end completes
 * it; until then h, the parameter slots and the point buffer hold it. Group 92 decides whether
 * codes are read as vertices or as edges.
 */
#include "dxfin/hatch.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "cnvtext/cnvtext.h"
#include "core/shape_io.h"
#include "dxfin/bulge.h"
#include "dxfin/convert_parts.h"
#include "dxfin/driver.h"
#include "dxfin/fill_edges.h"
#include "dxfin/fillbuf.h"
#include "dxfin/params.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "dxfin/values.h"
#include "dxfin/writer.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

constexpr double kTol = 1e-5;

// Edge types of group 72 in an edge path.
enum EdgeKind : int16_t { EDGE_NONE = 0, EDGE_LINE = 1, EDGE_ARC = 2, EDGE_ELLIPSE = 3, EDGE_SPLINE = 4 };

struct HatchState {
  bool ins = false;
  int32_t arc = 1;          // bulge sign of polyline paths
  int16_t pkd = EDGE_NONE;  // edge being collected
  bool vx = false, vy = false;
  dxf_point_rec v{};
};
HatchState h;

bool polyline_path() { return (PARAM_INT32(92) & 2) != 0; }

void vertex_clear() {
  h.vx = h.vy = false;
  h.v = dxf_point_rec{};
}

// The edge of type h.pkd from the ordinary slots into the fill buffer.
void put_pending_edge() {
  DxfParam p;
  switch (h.pkd) {
    case EDGE_LINE:
      p.pkd = 2;
      COORDS_GET(&p.lxs, &p.lys, &p.lzs);
      COORDE_GET(&p.lxe, &p.lye, &p.lze);
      break;
    case EDGE_ARC:
      p.pkd = 3;
      COORDS_GET(&p.axc, &p.ayc, &p.azc);
      SIZE_GET(&p.ar);
      ANGS_GET(&p.angs);
      ANGE_GET(&p.ange);
      p.adir = PARAM_INT(73);
      // A clockwise edge counts its angles the other way round: 30 to 90 degrees becomes -30 to
      // -90.
      if (p.adir == 0) {
        p.angs = -p.angs;
        p.ange = -p.ange;
      }
      break;
    case EDGE_ELLIPSE: {
      // Only a circular elliptic arc is a boundary the fill can hold.
      if (std::fabs(PARAM_REAL(40) - 1.0) > kTol) return;
      p.pkd = 3;
      COORDS_GET(&p.axc, &p.ayc, &p.azc);
      const double mx = PARAM_REAL(11), my = PARAM_REAL(21);
      // The major axis gives both radius and zero direction: (0, 5) gives radius 5 and phi 90
      // degrees, so a counter-clockwise edge from 0 to 90 runs from 90 to 180.
      p.ar = std::hypot(mx, my);
      const double phi = cnvgeom::GM_ATN2(my, mx);
      double s = 0, e = 0;
      ANGS_GET(&s);
      ANGE_GET(&e);
      p.adir = PARAM_INT(73);
      if (p.adir == 0) {
        p.angs = phi - s;
        p.ange = phi - e;
      } else {
        p.angs = phi + s;
        p.ange = phi + e;
      }
      break;
    }
    default:
      return;  // none, or a spline edge: not a fill boundary
  }
  DXFFILLBUUFERPUT(p);
}

// The polyline collected so far becomes the boundary of the current path.
void put_polyline() {
  POLY_BULGE_FILLPUT(true, h.ins, h.arc);
  POLY_POINT_BUFFER_INIT();
  vertex_clear();
}

void next_path() {
  // Opens no more paths than group 91 announces.
  if (FILL_BUFF_INDEX() >= PARAM_INT32(91)) return;
  FILL_BUFF_PUT_START();
  POLY_POINT_BUFFER_INIT();
  vertex_clear();
}

bool put_edge_code(int32_t code, std::string_view data) {
  switch (code) {
    case 72:
    case 97:
      // The edge before this code has all its values now. It must be written before h.pkd changes,
      // since h.pkd tells how its slots are read.
      put_pending_edge();
      h.pkd = code == 72 ? val_int(data) : static_cast<int16_t>(EDGE_NONE);
      return true;
    case 93:
      next_path();
      return false;  // the count goes to its slot as well
    default:
      return false;
  }
}

bool put_polyline_code(int32_t code, std::string_view data) {
  switch (code) {
    case 10:
    case 20: {
      const double v = val_real(data);
      if (code == 10) {
        h.v.X = v;
        h.vx = true;
      } else {
        h.v.y = v;
        h.vy = true;
      }
      // A vertex is complete once both coordinates have come, in either order.
      if (h.vx && h.vy) {
        // Pairs beyond the vertex count are dropped: with 93 at 4, a fifth pair, such as a seed
        // point after the paths, does not become a corner.
        if (POLY_POINT_BUFFER_MAX() < PARAM_INT32(93)) POLY_POINT_BUFFER_PUT(h.v);
        vertex_clear();
      }
      return true;
    }
    case 42: {
      const int32_t n = POLY_POINT_BUFFER_MAX();
      // A bulge comes after its vertex, so it amends the point stored last.
      if (n > 0) {
        dxf_point_rec p{};
        POLY_POINT_BUFFER_GET(n, &p);
        p.bulige = val_real(data);
        POLY_POINT_BUFFER_CHG(n, p);
      }
      return true;
    }
    case 93:
      // Points still held belong to the path before, so they are put before the next path is
      // opened.
      put_polyline();
      next_path();
      return false;
    default:
      return false;
  }
}

}  // namespace

void HATCH_COLLECT_START(bool insflg, bool arcchg) {
  h.ins = insflg;
  h.arc = arcchg ? -1 : 1;
  h.pkd = EDGE_NONE;
  vertex_clear();
  FILL_BUFF_INIT();
}

bool PARAM_BUFF_PUT_HATCH_ON(int32_t code, std::string_view data) {
  if (code == 92) {
    // A new path: a polyline path before it is complete now (its points
    // would otherwise be lost when an edge path follows it).
    if (polyline_path() && POLY_POINT_BUFFER_MAX() > 0) put_polyline();
    return false;
  }
  return polyline_path() ? put_polyline_code(code, data) : put_edge_code(code, data);
}

// The last polyline or edge may have no later code to complete it, so it is written here.
void HATCH_COLLECT_END() {
  if (polyline_path()) {
    put_polyline();
  } else {
    put_pending_edge();
  }
  h.pkd = EDGE_NONE;
}

void POLY_BULGE_FILLPUT(bool closed, bool insflg, int32_t sign) {
  (void)insflg;
  int32_t n = POLY_POINT_BUFFER_MAX();
  if (n > 0) {
    dxf_point_rec a{}, b{};
    POLY_POINT_BUFFER_GET(1, &a);
    POLY_POINT_BUFFER_GET(n, &b);
    // A last point equal to the first is dropped and the closing segment takes its place: 5 points
    // with the fifth on the first give 4 segments.
    if (cnvgeom::GSAM_PNT(a.X, a.y, b.X, b.y)) {
      --n;
      closed = true;
    }
  }
  if (n <= 1) return;
  auto segment = [&](int32_t i, int32_t j) {
    dxf_point_rec a{}, b{};
    POLY_POINT_BUFFER_GET(i, &a);
    POLY_POINT_BUFFER_GET(j, &b);
    fil_rec r{};
    if (std::fabs(a.bulige) > kTol) {
      double xt = 0, yt = 0;
      // The included angle is four times the arctangent of the bulge: a bulge of 1 gives 180
      // degrees, a half circle. In a mirrored insert the sign turns the arc to the other side.
      BULGE_ARC_MID(4.0 * std::atan(a.bulige * sign), a.X, a.y, b.X, b.y, xt, yt);
      r.bound_kind = 3;
      r.a = {a.X, a.y, a.z, xt, yt, (a.z + b.z) / 2.0, b.X, b.y, b.z};
    } else {
      r.bound_kind = 2;
      r.l = {a.X, a.y, a.z, b.X, b.y, b.z};
    }
    bool rtn = false;
    FILL_BUFF_PUT(&rtn, r);
  };
  for (int32_t i = 2; i <= n; ++i) segment(i - 1, i);
  dxf_point_rec last{};
  POLY_POINT_BUFFER_GET(n, &last);
  // Two points joined by a straight line are not closed, as that would only retrace the line. With
  // a bulge at the second point the way back is an arc of its own, so two bulges of 1 make a full
  // circle.
  if (closed && (n > 2 || std::fabs(last.bulige) > kTol)) segment(n, 1);
}

// Changes the records in place, so it may run only once for each collected hatch. The insert
// transform comes before the change to world coordinates.
void TRAN_FILL_OBJ_TO_WLD() {
  auto pt = [](double& x, double& y, double& z) {
    if (GINSERTFLG()) INSERT_TRANS_POINT(x, y);
    OCS_TO_WCS(x, y, z);
  };
  for (int32_t i = 1; i <= FILL_BUFF_CNT(); ++i) {
    fil_rec r{};
    bool ok = false;
    FILL_BUFF_GET(i, &r, &ok);
    if (!ok) continue;
    // The record is packed: its reals pass through locals.
    switch (r.bound_kind) {
      case 2: {
        double v[6] = {r.l.lxs, r.l.lys, r.l.lzs, r.l.lxe, r.l.lye, r.l.lze};
        pt(v[0], v[1], v[2]);
        pt(v[3], v[4], v[5]);
        r.l = {v[0], v[1], v[2], v[3], v[4], v[5]};
        break;
      }
      case 3: {
        double v[9] = {r.a.axs, r.a.ays, r.a.azs, r.a.axt, r.a.ayt, r.a.azt, r.a.axe, r.a.aye, r.a.aze};
        for (int k = 0; k < 9; k += 3) pt(v[k], v[k + 1], v[k + 2]);
        r.a = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
        break;
      }
      case 4: {
        double x = r.c.cxc, y = r.c.cyc, z = r.c.czc, rad = r.c.cr;
        if (GINSERTFLG()) {
          INSERT_TRANS_POINT(x, y);
          INSERT_TRANS_LENGTH(rad);
        }
        OCS_TO_WCS(x, y, z);
        r.c = {x, y, z, rad};
        break;
      }
      default: continue;
    }
    FILL_BUFF_REV(i, r);
  }
}

void HATCH_SHAPE_PUT(uint8_t* dbcb, bool insflg) {
  if (FILL_BUFF_CNT() > 0) {
    shape s{};
    int16_t lay = 0, pen = 0;
    LAYPEN_GET(false, &lay, &pen);
    if (lay >= 0 && pen > 0) {
      // Must come before the records are transformed, as OCS_TO_WCS relies on this extrusion
      // direction.
      OCS_TRANS_SET(PARAM_REAL(210), PARAM_REAL(220), PARAM_REAL(230));
      TRAN_FILL_OBJ_TO_WLD();
      s.prm_kind = PKD_FILL;
      LAYPEN_GET(true, &lay, &pen);
      s.fill.layno = lay;
      s.fill.penno = pen;
      line_kind(s);
      s.fill.inkno = s.fill.penno;
      s.fill.ppat = GET_HATCH_PATTERN();
      s.fill.vfno = DXFIN_ZUBAN();
      FILL_PATHS_PUT(dbcb, s);
    }
  }
  // Inside an expanded block the transform is left as it is for the caller.
  if (!insflg) OCS_TRANS_OFF();
}

}  // namespace cnvrtr::dxfin
