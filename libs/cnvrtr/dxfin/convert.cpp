/*
 * Converts the entity held in the parameter buffer into one primitive record. GET_PARAM_BUFF_SHAPE
 * sets layer, pen and object transform, then hands the record to the converter of the entity's
 * kind. The converters read group codes and bring coordinates to world through to_world; kinds
 * that need many points leave them in the point or fill buffer for the writer. Dimensions are the
 * exception: their raw points are stored and transformed when they are laid out.
 */
#include "dxfin/convert.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "cnvrtr/dxf_cond.h"
#include "cnvtext/cnvtext.h"
#include "dxfin/blktable.h"
#include "dxfin/convert_parts.h"
#include "dxfin/dims.h"
#include "dxfin/driver.h"
#include "dxfin/fill_edges.h"
#include "dxfin/fillbuf.h"
#include "dxfin/params.h"
#include "dxfin/polyface.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "qcore/text.h"

namespace cnvrtr::dxfin {

// The insert comes first and the object transform second; the two do not commute in general, so
// the order matters. All three values are changed in place.
void to_world(double& x, double& y, double& z, bool object) {
  if (GINSERTFLG()) INSERT_TRANS_POINT3(x, y, z);
  if (object) OCS_TO_WCS(x, y, z);
}

void set_arc_world(shape& s, double xs, double ys, double xt, double yt, double xe, double ye, double z, bool object) {
  // to_world overwrites the height it is given, so each point needs its own copy of z.
  double z1 = z, z2 = z, z3 = z;
  to_world(xs, ys, z1, object);
  to_world(xt, yt, z2, object);
  to_world(xe, ye, z3, object);
  s.arc.xs = xs;
  s.arc.ys = ys;
  s.arc.xt = xt;
  s.arc.yt = yt;
  s.arc.xe = xe;
  s.arc.ye = ye;
}

// Points are numbered from 1. The result replaces the source, so a second call on the same buffer
// would transform the points twice.
void buffer_to_world(bool object) {
  const int32_t n = POLY_POINT_BUFFER_MAX();
  for (int32_t i = 1; i <= n; ++i) {
    dxf_point_rec p{};
    POLY_POINT_BUFFER_GET(i, &p);
    double x = p.X, y = p.y, z = p.z;
    to_world(x, y, z, object);
    p.X = x;
    p.y = y;
    p.z = z;
    POLY_POINT_BUFFER_CHG(i, p);
  }
}

// Reads the kind and the layer from the record, so both must be set before the call.
void line_kind(shape& s) {
  ltype_rec lt{};
  LKIND_GET(s.prm_kind, s.line.layno, &lt);
  s.line.ltype = lt;
}

namespace {

constexpr double kTol = 1e-5;

void corner(int i, double& x, double& y, double& z) {
  x = PARAM_REAL(10 + i);
  y = PARAM_REAL(20 + i);
  z = PARAM_REAL(30 + i);
}

bool conv_point(shape& s) {
  s.prm_kind = PKD_Point;
  double x = PARAM_REAL(10), y = PARAM_REAL(20);
  if (GINSERTFLG()) {
    INSERT_TRANS_POINT(x, y);
    OCS_TO_WCS(x, y, PARAM_REAL(30));
  }
  s.point.X = x;
  s.point.y = y;
  return true;
}

bool conv_line(shape& s) {
  s.prm_kind = PKD_Line;
  line_kind(s);
  double xs, ys, zs, xe, ye, ze;
  COORDS_GET(&xs, &ys, &zs);
  COORDE_GET(&xe, &ye, &ze);
  to_world(xs, ys, zs, true);
  to_world(xe, ye, ze, true);
  s.line.xs = xs;
  s.line.ys = ys;
  s.line.xe = xe;
  s.line.ye = ye;
  return true;
}

bool conv_arc(shape& s) {
  s.prm_kind = PKD_Arch;
  line_kind(s);
  double cx, cy, cz, r, sa, ea;
  COORDS_GET(&cx, &cy, &cz);
  SIZE_GET(&r);
  ANGS_GET(&sa);
  ANGE_GET(&ea);
  const double ar = std::fabs(r);
  // The start and end points begin at angle 0 on the circle and are turned about the centre. The
  // through point begins at the start point and turns by half the sweep. A negative radius adds pi
  // to that turn, which puts it on the opposite side.
  double xs = cx + ar, ys = cy, xe = cx + ar, ye = cy;
  cnvgeom::GM_PLOT(cx, cy, xs, ys, sa);
  double xt = xs, yt = ys;
  cnvgeom::GM_PLOT(cx, cy, xt, yt, ARC_CNT2_MID_CALC(r > 0, sa, ea));
  cnvgeom::GM_PLOT(cx, cy, xe, ye, ea);
  set_arc_world(s, xs, ys, xt, yt, xe, ye, cz, true);
  return true;
}

bool conv_circle(shape& s) {
  s.prm_kind = PKD_Circle;
  line_kind(s);
  double x, y, z, r;
  COORDS_GET(&x, &y, &z);
  SIZE_GET(&r);
  // The radius takes only the scale of the insert; the object transform is applied to the centre
  // alone.
  if (GINSERTFLG()) INSERT_TRANS_LENGTH(r);
  to_world(x, y, z, true);
  s.circle.X = x;
  s.circle.y = y;
  s.circle.R = r;
  return true;
}

// Needs prm_kind set beforehand: line_kind looks the line type up by it, and only the PKD_POLY
// record gets ink and pattern here.
void poly_head(shape& s) {
  line_kind(s);
  if (s.prm_kind == PKD_POLY) {
    s.poly.inkno = 1;
    s.poly.ppat = 1;
  }
}

bool conv_polyline(shape& s, bool lw) {
  if (lw) {
    s.prm_kind = PKD_POLY;
    SET_POLY_OBJ_FLG(true);
  } else {
    s.prm_kind = GET_POLY_TYPE();
    const int16_t flags = PARAM_INT(70);
    // 3-D polylines, meshes and polyface meshes carry world coordinates,
    // whatever other flag bits (closed, fitted) they have.
    SET_POLY_OBJ_FLG((flags & kPolyWorldFlags) == 0);
    // Runs before buffer_to_world, while the points are still in the coordinates of the entity.
    if (flags & kPolyFaceFlag) POINTBUFFERSUBCOPY();
  }
  poly_head(s);
  buffer_to_world(POLY_OBJ_FLG());
  return true;
}

// Corners arrive in zigzag order, so the outline runs 0, 1, 3, 2: corners (0, 0), (1, 0), (0, 1),
// (1, 1) give a square, while the file's order would cross itself. By its setting a trace becomes
// a centre line or an outline; otherwise the result is a fill.
bool conv_solid(shape& s, int32_t entity, uint8_t* dbcb) {
  (void)dbcb;
  double x[4], y[4], z[4];
  for (int i = 0; i < 4; ++i) corner(i, x[i], y[i], z[i]);
  const int32_t mode = GETENTITIEDXFINJOKEN(_TRACE);
  if (entity == TRACE && mode == 2) {
    s.prm_kind = PKD_Line;
    line_kind(s);
    for (int i = 0; i < 4; ++i) to_world(x[i], y[i], z[i], true);
    // The centre line joins the middles of the two end sides, corners 0-1 and 2-3.
    s.line.xs = (x[0] + x[1]) / 2.0;
    s.line.ys = (y[0] + y[1]) / 2.0;
    s.line.xe = (x[2] + x[3]) / 2.0;
    s.line.ye = (y[2] + y[3]) / 2.0;
    return true;
  }
  // Equal third and fourth corners mean a triangle. This is tested on the values from the file,
  // before the transforms can add rounding.
  const bool triangle = cnvgeom::GSAM_PNT(x[2], y[2], x[3], y[3]);
  for (int i = 0; i < 4; ++i) to_world(x[i], y[i], z[i], true);
  if (entity == TRACE && mode == 1) {
    s.prm_kind = PKD_POLY;
    poly_head(s);
    POLY_POINT_BUFFER_INIT();
    const int order[4] = {0, 1, 3, 2};
    for (int k : order) {
      if (k == 3 && triangle) continue;
      POLY_POINT_BUFFER_PUT(dxf_point_rec{x[k], y[k], z[k], 0.0});
    }
    // Marks the new outline as closed, since the buffer does not repeat the first corner.
    PARAM_INT_SET(70, 1);
    return true;
  }
  s.prm_kind = PKD_FILL;
  int16_t lay = 0, pen = 0;
  // A fill asks for layer and pen again with the fill switch on, replacing those set before the
  // dispatch.
  LAYPEN_GET(true, &lay, &pen);
  s.fill.layno = lay;
  s.fill.penno = pen;
  s.fill.inkno = s.fill.penno;
  s.fill.ppat = 1;
  for (int i = 0; i < 4; ++i) {
    // The corners go back to the parameter buffer in world coordinates, matching the edges put in
    // the fill buffer.
    PARAM_REAL_SET(10 + i, x[i]);
    PARAM_REAL_SET(20 + i, y[i]);
    PARAM_REAL_SET(30 + i, z[i]);
  }
  FILL_BUFF_INIT();
  FILL_BUFF_PUT_START();
  auto edge = [&](int a, int b) {
    DxfParam p;
    p.pkd = 2;
    p.lxs = x[a];
    p.lys = y[a];
    p.lzs = z[a];
    p.lxe = x[b];
    p.lye = y[b];
    p.lze = z[b];
    DXFFILLBUUFERPUT(p);
  };
  edge(0, 1);
  if (triangle) {
    edge(1, 2);
  } else {
    edge(1, 3);
    edge(3, 2);
  }
  // Closes the loop: 0-1-3-2-0, or 0-1-2-0 for a triangle.
  edge(2, 0);
  return true;
}

bool conv_mline(shape& s) {
  // Only setting 0 turns the multiline into a polyline here; with another value the entity is
  // dropped at this point.
  if (GETENTITIEDXFINJOKEN(_MLINE) != 0) return false;
  s.prm_kind = PKD_POLY;
  poly_head(s);
  buffer_to_world(POLY_OBJ_FLG());
  return true;
}

bool conv_ray(shape& s, bool ray) {
  s.prm_kind = PKD_Line;
  line_kind(s);
  double xs, ys, zs, dx, dy, dz;
  COORDS_GET(&xs, &ys, &zs);
  COORDE_GET(&dx, &dy, &dz);
  // The second triple is a direction. It is added to the base point before the transforms, because
  // a shift by the insert must act on points, not on a vector.
  double xe = xs + dx, ye = ys + dy, ze = zs + dz;
  to_world(xs, ys, zs, true);
  to_world(xe, ye, ze, true);
  if (!LINEEDGEEDIT(ray, xs, ys, xe, ye)) return false;
  s.line.xs = xs;
  s.line.ys = ys;
  s.line.xe = xe;
  s.line.ye = ye;
  return true;
}

bool conv_leader(shape& s) {
  // A leader needs two points at least; arrow kind and size come from the dimension conditions,
  // not from the entity.
  if (POLY_POINT_BUFFER_MAX() <= 1) return false;
  s.prm_kind = PKD_PCLine;
  line_kind(s);
  dimmode dm{};
  GETDIMENSIONDXFINJOKEN(&dm);
  s.dragline.arwk = dm.dim_mode1_rec.dim_arrow_rec.arw_kind;
  s.dragline.arws = dm.dim_mode1_rec.dim_arrow_rec.arw_size;
  s.dragline.arwp = 1;
  buffer_to_world(POLY_OBJ_FLG());
  return true;
}

// A dimension by its definition points: its data is kept for the
// primitive writer, which lays it out and writes it.
bool conv_dimension(shape& s) {
  s.prm_kind = PKD_SZLine;
  line_kind(s);
  std::string style, moji;
  double size = 0.0;
  DIMENSTEXTINFOGET(&style, &size, &moji);
  qor::PStr text(moji);
  int32_t arange = 0;
  MULTITEXTSEP(text.raw(), &arange);
  const std::string_view plain = text.view();
  int16_t font = 0;
  double hs = 0, as = 0;
  bool tate = false, tate_font = false;
  FONT_GET(style, &font, &hs, &as, &tate, &tate_font);
  // The points are passed on as read. DIMENSIONPRIMITIVEPUT applies the insert and the drawing
  // transform later, so doing it here would apply the insert twice.
  double x[7], y[7];
  for (int i = 0; i < 7; ++i) {
    x[i] = PARAM_REAL(10 + i);
    y[i] = PARAM_REAL(20 + i);
  }
  DIMENSDATAPUT(plain.substr(0, qor::safe_cut(plain, 80)), PARAM_INT(70), x, y,
                PARAM_REAL(50) * cnvgeom::kGeoPi / 180.0, font, size);
  return true;
}

}  // namespace

bool GET_PARAM_BUFF_SHAPE(uint8_t* dbcb, int32_t entity, shape& shap) {
  // Leaves `shap` untouched; the later exits leave it reset and perhaps partly filled.
  if (entity == ENTITY_OTHER) return false;
  shap = shape{};
  int16_t lay = 0, pen = 0;
  LAYPEN_GET(false, &lay, &pen);
  shap.point.layno = lay;
  shap.point.penno = pen;
  // A negative layer or a pen of zero or less from the input conditions drops the entity.
  if (shap.point.layno < 0 || shap.point.penno <= 0) return false;
  // Must precede the switch: the converters' calls to OCS_TO_WCS depend on this extrusion
  // direction.
  OCS_TRANS_SET(PARAM_REAL(210), PARAM_REAL(220), PARAM_REAL(230));

  switch (entity) {
    case ENT_POINT: return conv_point(shap);
    case ENT_LINE: return conv_line(shap);
    case ENT_ARC: return conv_arc(shap);
    case ENT_CIRCLE: return conv_circle(shap);
    case POLYLINE: return conv_polyline(shap, false);
    case LWPOLYLINE: return conv_polyline(shap, true);
    case SOLID:
    case TRACE: return conv_solid(shap, entity, dbcb);
    case MLINE: return conv_mline(shap);
    case RAY: return conv_ray(shap, true);
    case XLINE: return conv_ray(shap, false);
    case ELLIPSE: return conv_ellipse(shap);
    case LEADER: return conv_leader(shap);
    case TXT: return conv_text(dbcb, shap);
    case MTEXT: return conv_mtext(dbcb, shap);
    case DIMENSION: return conv_dimension(shap);
    // The driver hands over only the inserts that are centred strings.
    case ENT_INSERT: return conv_cstring(shap);
    // Splines and hatches have writers of their own.
    default: return false;
  }
}

}  // namespace cnvrtr::dxfin
