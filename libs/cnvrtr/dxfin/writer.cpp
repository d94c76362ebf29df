/*
 * Writes one converted DXF entity into the target drawing. ENTITY_SHAPE_PUT fetches its record
 * from the parameter buffer and picks a writer by kind, which transforms the coordinates and puts
 * the records. A record with data after its head is opened by put_record, filled by draw::put or
 * draw::str and ended by draw::close before the next one is opened. Points, text pieces and fill
 * boundaries are not in the record but in side buffers, which must still hold this entity's data
 * when its writer runs.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/writer.h"

#include <cmath>
#include <string>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "cnvtext/cnvtext.h"
#include "core/elemwrite.h"
#include "core/shape_io.h"
#include "dxfin/bulge.h"
#include "dxfin/convert.h"
#include "dxfin/dims.h"
#include "dxfin/fillbuf.h"
#include "dxfin/params.h"
#include "dxfin/polyface.h"
#include "dxfin/prim_checks.h"
#include "dxfin/spline_fit.h"
#include "dxfin/strbuf.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

// Leaves the record open: the caller adds its data, if any, and must then call draw::close.
void put_record(uint8_t* dbcb, const shape& s) {
  draw::eof(dbcb);
  draw::write(dbcb, s);
}

// For shapes that are complete with their head. A refused shape is dropped before anything is
// opened, and the caller is not told.
void write_if_ok(uint8_t* dbcb, const shape& s) {
  if (!DB_SHAPE_OK(s)) return;
  put_record(dbcb, s);
  draw::close(dbcb);
}

void point(uint8_t* dbcb, double& x, double& y) { COORD_TRANS_POINT(dbcb, x, y); }

// The records are packed: their reals pass through locals.
#define TRANS_PT(x, y)                  \
  do {                                  \
    double x_ = (x), y_ = (y);          \
    COORD_TRANS_POINT(dbcb, x_, y_);    \
    (x) = x_;                           \
    (y) = y_;                           \
  } while (0)
// Like TRANS_PT, this takes `dbcb` by name from the calling function and uses its argument twice,
// to read and to assign, so pass a plain field without side effects.
#define TRANS_LEN(v)                    \
  do {                                  \
    double v_ = (v);                    \
    COORD_TRANS_LENGTH(dbcb, v_);       \
    (v) = v_;                           \
  } while (0)

// Vertices of a polyline record, gathered 128 at a time; a record that
// reaches 1,000 points is finished and continued in a new record with the
// same head, starting at the last point written.
class PolyWriter {
 public:
  PolyWriter(uint8_t* dbcb, const shape& head) : dbcb_(dbcb), head_(head) {}

  // The head is put with the first point, so a writer that gets no points leaves no record. A full
  // record has its buffered points flushed before it is closed, else they would land in the next
  // one. With 1,001 points the first record holds 1,000 and the second two: point 1,000 again and
  // point 1,001.
  void add(double x, double y) {
    if (nbuf_ == kVertexBufferPoints || in_record_ == kPolyRecordPoints) flush();
    if (in_record_ == kPolyRecordPoints) {
      draw::close(dbcb_);
      open_ = false;
    }
    if (!open_) {
      put_record(dbcb_, head_);
      open_ = true;
      // Must be read before in_record_ is cleared: 0 means the very first record, 1,000 a
      // continuation, which repeats the last point so that the pieces join.
      const bool carry = in_record_ == kPolyRecordPoints;
      in_record_ = 0;
      if (carry) push(lx_, ly_);
    }
    push(x, y);
  }

  // Must follow the last add: no destructor writes the points still in the buffer or closes the
  // record.
  void finish() {
    flush();
    if (open_) draw::close(dbcb_);
    open_ = false;
  }

 private:
  void push(double x, double y) {
    buf_[2 * nbuf_] = x;
    buf_[2 * nbuf_ + 1] = y;
    ++nbuf_;
    ++in_record_;
    lx_ = x;
    ly_ = y;
  }
  void flush() {
    // A point takes 16 bytes, so a full buffer is 128 * 16 = 2,048 bytes and fits the int16_t
    // length.
    if (nbuf_ > 0) draw::put(dbcb_, buf_, static_cast<int16_t>(nbuf_ * 16));
    nbuf_ = 0;
  }

  uint8_t* dbcb_;
  shape head_;
  double buf_[2 * kVertexBufferPoints] = {};
  // nbuf_ counts the points waiting in buf_, in_record_ those of the current record, waiting ones
  // included.
  int32_t nbuf_ = 0, in_record_ = 0;
  bool open_ = false;
  double lx_ = 0, ly_ = 0;
};

// Points from..to of the point buffer, drawing-transformed; a point equal
// to the one before it is left out.
void write_points(uint8_t* dbcb, PolyWriter& w, int32_t from, int32_t to, bool closed) {
  double fx = 0, fy = 0, px = 0, py = 0;
  for (int32_t i = from; i <= to; ++i) {
    dxf_point_rec p{};
    POLY_POINT_BUFFER_GET(i, &p);
    double x = p.X, y = p.y;
    point(dbcb, x, y);
    if (i == from) {
      fx = x;
      fy = y;
    } else if (cnvgeom::GSAM_PNT(px, py, x, y)) {
      px = x;
      py = y;
      continue;
    }
    w.add(x, y);
    px = x;
    py = y;
  }
  // Closing repeats the first point as the last vertex, if LINE_OK accepts the segment leading
  // back to it.
  if (closed && to > from && LINE_OK(px, py, fx, fy)) w.add(fx, fy);
}

// `s` is a copy of the polyline's head: only the kind and the end points are replaced. The indices
// count from 1, as everywhere in the point buffer.
void as_line(uint8_t* dbcb, shape s, int32_t i1, int32_t i2) {
  dxf_point_rec a{}, b{};
  POLY_POINT_BUFFER_GET(i1, &a);
  POLY_POINT_BUFFER_GET(i2, &b);
  s.prm_kind = PKD_Line;
  s.line.xs = a.X;
  s.line.ys = a.y;
  s.line.xe = b.X;
  s.line.ye = b.y;
  TRANS_PT(s.line.xs, s.line.ys);
  TRANS_PT(s.line.xe, s.line.ye);
  write_if_ok(dbcb, s);
}

void write_polyline_points(uint8_t* dbcb, const shape& s, bool insflg, bool arcchg) {
  // In this case POLY_BULGE_DBPUT does all the writing, from layer, pen and line type instead of
  // the head; the checks and the split into records below are not reached.
  if (POLY_ARCH_ARI()) {
    POLY_BULGE_DBPUT(dbcb, s.poly.layno, s.poly.penno, s.poly.ltype, arcchg ? -1 : 1, insflg, POLY_CLOSED());
    return;
  }
  if (!POLY_SHAPE_OK(dbcb, insflg)) return;
  const int32_t n = POLY_POINT_BUFFER_MAX();
  // The count is that of the buffer, taken before write_points leaves out equal neighbours. Two
  // points become a line record, fewer give nothing.
  if (n > 2) {
    PolyWriter w(dbcb, s);
    write_points(dbcb, w, 1, n, POLY_CLOSED());
    w.finish();
  } else if (n == 2) {
    as_line(dbcb, s, 1, 2);
  }
}

// An ordinary polyline is written in one pass. For a mesh, each true answer of
// POINTBUFFERMESHCALCSET is followed by one write, and the point buffer is reset before the next
// is asked for. If the first answer is false, nothing is written.
void put_polyline(uint8_t* dbcb, const shape& s, bool insflg, bool arcchg) {
  BEGIN_VERTEX_SHAPE();
  const bool mesh = POINTBUFFERKINDGET();
  if (!mesh || POINTBUFFERMESHCALCSET()) {
    for (;;) {
      write_polyline_points(dbcb, s, insflg, arcchg);
      if (!mesh) break;
      POLY_POINT_BUFFER_INIT();
      if (!POINTBUFFERMESHCALCSET()) break;
    }
  }
  END_VERTEX_SHAPE();
}

void put_arc(uint8_t* dbcb, shape s) {
  TRANS_PT(s.arc.xs, s.arc.ys);
  TRANS_PT(s.arc.xt, s.arc.yt);
  TRANS_PT(s.arc.xe, s.arc.ye);
  // The arc may be wanted as a dimension instead: its three points, already transformed, go into a
  // new record with the arrow settings of the current dimension mode, and the check in write_if_ok
  // then sees that record.
  if (ARCTODIMCHANGE()) {
    dimmode dm{};
    GETDIMENSIONDXFINJOKEN(&dm);
    shape d{};
    d.prm_kind = PKD_CSZLine;
    d.ameasure.layno = s.arc.layno;
    d.ameasure.vfno = s.arc.vfno;
    d.ameasure.penno = s.arc.penno;
    d.ameasure.ltype = s.arc.ltype;
    d.ameasure.xs = s.arc.xs;
    d.ameasure.ys = s.arc.ys;
    d.ameasure.xt = s.arc.xt;
    d.ameasure.yt = s.arc.yt;
    d.ameasure.xe = s.arc.xe;
    d.ameasure.ye = s.arc.ye;
    d.ameasure.arwk = dm.dim_mode1_rec.dim_arrow_rec.arw_kind;
    d.ameasure.arws = dm.dim_mode1_rec.dim_arrow_rec.arw_size;
    d.ameasure.arwp = 3;
    s = d;
  }
  write_if_ok(dbcb, s);
}

// `str` must already be transformed, since its base line and size are used as they are. The ends
// pass through locals because STRING_LINE_CALC takes references, which packed fields cannot give.
void put_text_line(uint8_t* dbcb, const shape& str, int32_t kind, std::string_view text, int32_t sc, int32_t ec) {
  shape l{};
  l.prm_kind = PKD_Line;
  l.line.layno = str.str.layno;
  l.line.vfno = str.str.vfno;
  l.line.penno = str.str.penno;
  JISSEN_SET(&l.line.ltype);
  double xs = str.str.sx, ys = str.str.sy, xe = str.str.ex, ye = str.str.ey;
  STRING_LINE_CALC(kind, text, str.str.size, sc, ec, xs, ys, xe, ye);
  l.line.xs = xs;
  l.line.ys = ys;
  l.line.xe = xe;
  l.line.ye = ye;
  write_if_ok(dbcb, l);
}

void put_string(uint8_t* dbcb, const shape& conv) {
  std::string text;
  for (int idx = 1;; ++idx) {
    shape s = conv;
    double slant = 0;
    int16_t font = 0;
    double size = 0, ratio = 0, sx = 0, sy = 0, ex = 0, ey = 0;
    if (!STR_BUFF_GET(idx, font, size, ratio, slant, sx, sy, ex, ey, text)) break;
    COORD_TRANS_POINT(dbcb, sx, sy);
    COORD_TRANS_POINT(dbcb, ex, ey);
    COORD_TRANS_LENGTH(dbcb, size);
    s.str.italic = std::fabs(slant) > 0.00001;
    s.str.basepnt = 0;
    const bool vertical = STR_BUFF_ISTATEFONT() || STR_BUFF_ISTATEGAKI();
    // Vertical text has its base line shifted sideways by size / 2.2, so a size of 2.2 moves it by
    // 1. This uses the transformed size and comes before the ends are stored, so over- and
    // under-lines follow the shift.
    if (vertical) cnvgeom::GM_LMOV(sx, sy, ex, ey, -size / 2.2);
    s.str.font = font;
    s.str.size = size;
    s.str.ratio = ratio;
    s.str.sx = sx;
    s.str.sy = sy;
    s.str.ex = ex;
    s.str.ey = ey;
    s.str.dir = vertical ? cnvgeom::kGeoHalfPi : 0.0;
    int32_t os = 0, oe = 0, us = 0, ue = 0;
    TEXT_LINE_COLM_GET(&os, &oe, &us, &ue);
    // These lines are records of their own and must be done before the text's record is opened
    // below.
    if (os + oe > 0) put_text_line(dbcb, s, 1, text, os, oe);
    if (us + ue > 0) put_text_line(dbcb, s, 2, text, us, ue);
    // A refused piece is skipped, and the loop goes on with the next one.
    if (!DB_SHAPE_OK(s)) continue;
    put_record(dbcb, s);
    const qor::PStr p(text);
    draw::str(dbcb, p.raw());
    draw::close(dbcb);
  }
}

void put_cstring(uint8_t* dbcb, shape s, bool insflg) {
  std::string text;
  CSTRING_TEXT_GET(&text);
  // Within an insert, the insert's transform comes first and the drawing's is applied to its
  // result.
  if (insflg) {
    double x = s.cstr.X, y = s.cstr.y, size = s.cstr.size;
    INSERT_TRANS_POINT(x, y);
    INSERT_TRANS_LENGTH(size);
    s.cstr.X = x;
    s.cstr.y = y;
    s.cstr.size = size;
  }
  TRANS_PT(s.cstr.X, s.cstr.y);
  TRANS_LEN(s.cstr.size);
  double ang = s.cstr.ang;
  COORD_TRANS_ANGLE(dbcb, ang);
  s.cstr.ang = ang;
  if (!DB_SHAPE_OK(s)) return;
  put_record(dbcb, s);
  const qor::PStr p(text);
  draw::str(dbcb, p.raw());
  draw::close(dbcb);
}

void put_leader(uint8_t* dbcb, const shape& s, bool insflg) {
  BEGIN_VERTEX_SHAPE();
  POLY_LEADER_HOOK_CALC();
  if (POLY_SHAPE_OK(dbcb, insflg)) {
    const int32_t n = POLY_POINT_BUFFER_MAX();
    PolyWriter lead(dbcb, s);
    // The leader record takes at most three points. With five, it gets points 1 to 3 and a
    // polyline gets 3 to 5, sharing point 3 so that the two meet.
    write_points(dbcb, lead, 1, n < 3 ? n : 3, false);
    lead.finish();
    if (n > 3) {
      shape p = s;
      p.prm_kind = PKD_POLY;
      p.poly.ltype = s.dragline.ltype;
      p.poly.inkno = 1;
      p.poly.ppat = 1;
      PolyWriter rest(dbcb, p);
      write_points(dbcb, rest, 3, n, false);
      rest.finish();
    }
  }
  END_VERTEX_SHAPE();
}

// A contour through the points of the point buffer; the record is written
// only when it gets vertices.
void put_contour(uint8_t* dbcb, const shape& s) {
  // Returns before BEGIN_VERTEX_SHAPE, so that the begin and end calls stay paired.
  if (POLY_POINT_BUFFER_MAX() < 2) return;
  BEGIN_VERTEX_SHAPE();
  const std::vector<conta_point_rec> v = spline_fit_vertices(dbcb, POLY_CLOSED());
  if (!v.empty()) {
    put_record(dbcb, s);
    for (const conta_point_rec& p : v) draw::put(dbcb, &p, static_cast<int16_t>(sizeof p));
    draw::close(dbcb);
  }
  END_VERTEX_SHAPE();
}

// `b` is min x, min y, max x, max y. The first point sets both corners, so the caller's zeros
// never widen the box: (3, 4) then (1, 6) gives 1, 4, 3, 6.
void box_add(double x, double y, double b[4], bool& any) {
  if (!any) {
    b[0] = b[2] = x;
    b[1] = b[3] = y;
    any = true;
    return;
  }
  b[0] = std::min(b[0], x);
  b[1] = std::min(b[1], y);
  b[2] = std::max(b[2], x);
  b[3] = std::max(b[3], y);
}

// The three points alone can miss the arc's bulge, so the points at multiples of a quarter turn
// within its sweep are added too. Without a circle through the points, the three points are all
// that counts.
void box_add_arc(const fil_rec& r, double b[4], bool& any) {
  box_add(r.a.axs, r.a.ays, b, any);
  box_add(r.a.axt, r.a.ayt, b, any);
  box_add(r.a.axe, r.a.aye, b, any);
  double xc = 0, yc = 0, rad = 0, as = 0, ae = 0, len = 0;
  bool found = false;
  cnvgeom::GM_ARC3(r.a.axs, r.a.ays, r.a.axt, r.a.ayt, r.a.axe, r.a.aye, xc, yc, rad, as, ae, len, found);
  if (!found) return;
  // The loops below need a sweep from `as` up to `ae`, so a negative radius has its angles
  // swapped.
  if (rad < 0) std::swap(as, ae);
  const double half_pi = cnvgeom::kGeoHalfPi, two_pi = cnvgeom::kGeoTwoPi;
  while (as < 0) as += two_pi;
  while (ae < as) ae += two_pi;
  const double ar = std::fabs(rad);
  // Angles 5.5 to 0.5 become 5.5 to 6.78: k = 0 to 3 lie before the start, k = 4 (6.28) adds the
  // rightmost point, k = 5 is past the end. The small slack keeps an end lying right on an axis.
  for (int k = 0; k * half_pi <= ae + 1e-12; ++k) {
    const double a = k * half_pi;
    if (a < as) continue;
    box_add(xc + ar * std::cos(a), yc + ar * std::sin(a), b, any);
  }
}

// Calls `f` with each record the fill buffer holds of the `count` from
// `first`.
template <class F>
void each_fill(int32_t first, int32_t count, F f) {
  for (int32_t i = first; i < first + count; ++i) {
    // A local record for each turn: what `f` changes in it does not reach the fill buffer.
    fil_rec r{};
    bool ok = false;
    FILL_BUFF_GET(i, &r, &ok);
    if (ok) f(r);
  }
}

}  // namespace

void STRING_LINE_CALC(int32_t kind, std::string_view text, double size, int32_t sc, int32_t ec, double& xs,
                      double& ys, double& xe, double& ye) {
  const double offset = kind == 1 ? size + 0.1 : 0.0;
  // Taken before either end moves, as both cuts are measured on the full line. With length 10, 5
  // characters and columns 2 to 4, c is 2: the start is cut by 2 and the end by 10 - 8 = 2,
  // leaving 2 to 8.
  const double len = std::hypot(xe - xs, ye - ys);
  const qor::PStr p(text);
  const int16_t chars = BAILENG(p.raw());
  const double c = chars > 0 ? len / chars : 0.0;
  cnvgeom::GM_LMDF(xe, ye, xs, ys, -(sc - 1) * c);
  cnvgeom::GM_LMDF(xs, ys, xe, ye, -(len - ec * c));
  cnvgeom::GM_LMOV(xs, ys, xe, ye, offset);
}

// Puts data only, so the caller must have opened the record. The circle comes first in the data
// but depends on all boundaries, hence two passes over the buffer.
void FILL_RECORD_PUT(uint8_t* dbcb, int32_t first, int32_t count) {
  double b[4] = {0, 0, 0, 0};
  bool any = false;
  each_fill(first, count, [&](fil_rec& r) {
    switch (r.bound_kind) {
      case 2:
        box_add(r.l.lxs, r.l.lys, b, any);
        box_add(r.l.lxe, r.l.lye, b, any);
        break;
      case 3: box_add_arc(r, b, any); break;
      case 4:
        box_add(r.c.cxc - r.c.cr, r.c.cyc - r.c.cr, b, any);
        box_add(r.c.cxc + r.c.cr, r.c.cyc + r.c.cr, b, any);
        break;
      default: break;
    }
  });
  fil_rec2d out{};
  out.bound_kind = 4;
  out.c.cxc = (b[0] + b[2]) / 2.0;
  out.c.cyc = (b[1] + b[3]) / 2.0;
  // Half the box's diagonal, so the circle goes through its corners: a box from (0, 0) to (6, 8)
  // gives centre (3, 4) and radius 5. It is worked out in untransformed coordinates and
  // transformed afterwards, like the boundaries.
  out.c.cr = std::hypot(b[2] - b[0], b[3] - b[1]) / 2.0;
  TRANS_PT(out.c.cxc, out.c.cyc);
  TRANS_LEN(out.c.cr);
  draw::put(dbcb, &out, static_cast<int16_t>(sizeof out));
  each_fill(first, count, [&](fil_rec& r) {
    switch (r.bound_kind) {
      case 2:
        TRANS_PT(r.l.lxs, r.l.lys);
        TRANS_PT(r.l.lxe, r.l.lye);
        break;
      case 3:
        TRANS_PT(r.a.axs, r.a.ays);
        TRANS_PT(r.a.axt, r.a.ayt);
        TRANS_PT(r.a.axe, r.a.aye);
        break;
      case 4:
        TRANS_PT(r.c.cxc, r.c.cyc);
        TRANS_LEN(r.c.cr);
        break;
      default: break;
    }
    fil_rec2d d{};
    MOVEFILL3D_TO_2D(r, &d);
    draw::put(dbcb, &d, static_cast<int16_t>(sizeof d));
  });
}

void FILL_PATHS_PUT(uint8_t* dbcb, const shape& s) {
  for (int32_t i = 1; i <= FILL_BUFF_INDEX(); ++i) {
    int32_t first = 0, count = 0;
    FILL_BUFF_INDEX_CNT(i, &first, &count);
    // An empty path is passed over before its head is put, so it leaves no record.
    if (first <= 0 || count <= 0) continue;
    put_record(dbcb, s);
    FILL_RECORD_PUT(dbcb, first, count);
    draw::close(dbcb);
  }
}

void ENTITY_SHAPE_PUT(uint8_t* dbcb, int32_t kind, bool insflg, bool arcchg, int32_t* RTN) {
  (void)RTN;  // changed only by the spline writer
  shape s{};
  if (GET_PARAM_BUFF_SHAPE(dbcb, kind, s)) {
    // Set through the point member for whatever kind follows; put_arc, for one, reads it back as
    // s.arc.vfno, so the field must lie at the same place in these records.
    s.point.vfno = DXFIN_ZUBAN();
    draw::eof(dbcb);
    switch (s.prm_kind) {
      case PKD_Point:
        TRANS_PT(s.point.X, s.point.y);
        write_if_ok(dbcb, s);
        break;
      case PKD_Line:
        TRANS_PT(s.line.xs, s.line.ys);
        TRANS_PT(s.line.xe, s.line.ye);
        write_if_ok(dbcb, s);
        break;
      case PKD_Arch: put_arc(dbcb, s); break;
      case PKD_Circle:
        TRANS_PT(s.circle.X, s.circle.y);
        TRANS_LEN(s.circle.R);
        write_if_ok(dbcb, s);
        break;
      case PKD_POLY: put_polyline(dbcb, s, insflg, arcchg); break;
      case PKD_STRING: put_string(dbcb, s); break;
      case PKD_CSTRING: put_cstring(dbcb, s, insflg); break;
      case PKD_PCLine: put_leader(dbcb, s, insflg); break;
      case PKD_FILL: FILL_PATHS_PUT(dbcb, s); break;
      // Contours of fit points (ellipses, fitted polylines); splines by
      // their control points are written by SPLINE_SHAPE_PUT (dxfin/nurbs.h).
      case PKD_CONTA: put_contour(dbcb, s); break;
      case PKD_SZLine: DIMENSIONPRIMITIVEPUT(dbcb, s.measure.vfno, s.measure.layno, s.measure.penno, insflg); break;
      default: break;
    }
  }
  // Reached even when no shape was obtained or the checks refused it. For an entity of an insert
  // the transform is left as it is.
  if (!insflg) OCS_TRANS_OFF();
}

}  // namespace cnvrtr::dxfin
