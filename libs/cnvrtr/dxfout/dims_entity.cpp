// Dimensions in the ENTITIES section: DIMENSION entities of the blocks,
// or the dimension broken into plain entities.
#include <cstring>

#include "dxfout/arrows.h"
#include "dxfout/dims.h"
#include "dxfout/entities.h"
#include "dxfout/fills.h"
#include "dxfout/output.h"
#include "qcore/record.h"

namespace cnvrtr::dxfout {

namespace {

// Writes dimensions into ENTITIES in two ways: as DIMENSION entities naming a block made by the
// block writers, or broken into plain lines, arcs, circles and fills. For the first, the points
// and arrow size are transformed once and serve both the block and the entity's own groups. For
// the second, the arrow generator's figures pass through EntityArrows, which turns each into a
// record with the dimension's layer and pen and hands it to the ordinary entity writers. A
// dimension without arrowheads, or an arc without a centre, goes to those writers too.
bool r13() { return GETDXFVERSION() > kAC1009; }

template <class Out, class Rec>
Out with_head(const Rec& r, int16_t pkd) {
  // Everything but the shared head starts at zero; the caller sets the coordinates.
  Out o{};
  o.pkd = pkd;
  o.layno = r.layno;
  o.vfno = r.vfno;
  o.penno = r.penno;
  o.ltype = r.ltype;
  return o;
}

// Arrowheads as entities: outlines solid, filled heads as fills of the
// dimension's pen.
template <class Rec>
class EntityArrows : public ArrowOut {
 public:
  // The record and rtn are held by reference, so both must outlive this object.
  EntityArrows(uint8_t* dbcb, const Rec& r, int32_t& rtn) : dbcb_(dbcb), r_(r), rtn_(rtn) {}
  void line(const ArrowFig& f) override {
    line_rec l = with_head<line_rec>(r_, 2);
    JISSEN_SET(&l.ltype);
    l.xs = f.v[0], l.ys = f.v[1], l.xe = f.v[2], l.ye = f.v[3];
    PKD_LINE_PUT(dbcb_, l, rtn_);
  }
  void arc(const ArrowFig& f) override {
    arc_rec a = with_head<arc_rec>(r_, 3);
    JISSEN_SET(&a.ltype);
    a.xs = f.v[0], a.ys = f.v[1], a.xt = f.v[2], a.yt = f.v[3], a.xe = f.v[4], a.ye = f.v[5];
    PKD_ARC_PUT(dbcb_, a, rtn_);
  }
  void circle(const ArrowFig& f) override {
    circle_rec c = with_head<circle_rec>(r_, 4);
    JISSEN_SET(&c.ltype);
    c.X = f.v[0], c.y = f.v[1], c.R = f.v[2];
    PKD_CIRCLE_PUT(dbcb_, c, rtn_);
  }
  void fill(const ArrowFig* figs, int count) override {
    fill_rec w = with_head<fill_rec>(r_, 16);
    JISSEN_SET(&w.ltype);
    w.inkno = int16_t(-r_.penno);
    w.ppat = 1;
    if (r13()) {
      // The count announced here has to match the number of edges that follow.
      PKD_FILL_PUTS(dbcb_, w, int16_t(count), rtn_);
      uint8_t edge[kFillEdgeSize];
      for (int i = 0; i < count; ++i) {
        std::memset(edge, 0, sizeof edge);
        // An edge is a 16-bit kind at byte 0 and six doubles from byte 2 on, without padding: the
        // first value is at 2, the second at 10, the last at 42 to 49.
        qor::st_i16(edge, figs[i].kind);
        for (int k = 0; k < 6; ++k) qor::st_f64(edge + 2 + 8 * k, figs[i].v[k]);
        PKD_FILL_PUTM(dbcb_, w, edge, rtn_);
      }
      PKD_FILL_PUTE(dbcb_, rtn_);
      return;
    }
    // Up to AC1009 a head is written as a solid or a dot, chosen by its last figure; outlines
    // ending in another kind are left unfilled.
    const ArrowFig& last = figs[count - 1];
    if (last.kind == 2 && count >= 3) {  // fewer corners make no area
      PKD_FILL_PUTS_SOLID(dbcb_, rtn_);
      for (int i = 0; i < count; ++i) PKD_FILL_PUTM_SOLID(dbcb_, w, figs[i].v[0], figs[i].v[1], rtn_);
      PKD_FILL_PUTE_SOLID(dbcb_, w, rtn_);
    } else if (last.kind == 4) {
      PKD_FILL_PUT_DOT(dbcb_, w, last.v[0], last.v[1], last.v[2], rtn_);
    }
  }

 private:
  uint8_t* dbcb_;
  const Rec& r_;
  int32_t& rtn_;
};

template <class Rec>
void heads_of_segment(uint8_t* dbcb, const Rec& r, int position, const double* seg, int32_t& rtn) {
  const bool isfill = arrow_define(position, r.arwk, r.arws, seg[0], seg[1], seg[2], seg[3]);
  ArrowFig first;
  bool dofill = false;
  if (!arrow_next(first, dofill)) return;  // the segment itself is not written
  EntityArrows<Rec> out(dbcb, r, rtn);
  arrow_heads(out, isfill);
}

// Head of a DIMENSION: kind, layer, pen, line type and (AC1012, AC1014)
// its marker.
template <class Rec>
void dimension_head(uint8_t* dbcb, int pkd, const Rec& r, int32_t& rtn) {
  PKD_PUT(pkd, rtn);
  LAYNO_PUT(dbcb, r.layno, rtn);
  PENNO_PUT(true, r.penno, rtn);
  LNO_PUT(r.ltype, rtn);
  // The groups written after this marker, from the block name on, belong to the dimension part of
  // the entity, so the common ones go before it.
  if (r13()) put_str(rtn, 100, "AcDbDimension");
}

// The dimension type; AC1012 and AC1014 add the block-only flag, an empty
// text and the type's marker.
void dimension_type(int type, const char* marker, int32_t& rtn) {
  if (r13()) {
    // The flag is added to the type: 1 becomes 33 for an aligned dimension, 5 becomes 37 for a
    // three-point angular one.
    put_int(rtn, 70, type | 32);
    // A single blank suppresses the dimension text; with no text given, a reader would show the
    // measured value.
    put_str(rtn, 1, " ");
    put_str(rtn, 100, marker);
  } else {
    put_int(rtn, 70, type);
  }
}

}  // namespace

void CHANGE_PKD_MEASURE(uint8_t* dbcb, const measure_rec& r, bool arrow_only, int32_t& rtn) {
  arrow_angle(dbcb, r.arwk);
  const bool isfill = arrow_define(r.arwp, r.arwk, r.arws, r.xs, r.ys, r.xe, r.ye);
  ArrowFig first;
  bool dofill = false;
  // The first figure is taken off even for arrow_only, since arrow_heads would otherwise draw the
  // line among the heads.
  if (!arrow_next(first, dofill)) return;
  if (!arrow_only) {
    line_rec l = with_head<line_rec>(r, 2);
    // The ends come from the generator's figure, not from the record.
    l.xs = first.v[0], l.ys = first.v[1], l.xe = first.v[2], l.ye = first.v[3];
    PKD_LINE_PUT(dbcb, l, rtn);
  }
  EntityArrows<measure_rec> out(dbcb, r, rtn);
  arrow_heads(out, isfill);
}

void CHANGE_PKD_AMEASURE(uint8_t* dbcb, const ameasure_rec& r, bool arrow_only, int32_t& rtn) {
  DimArc a;
  // Three points on one line write nothing at all here, unlike PKD_CSZLINE_PUT, which falls back
  // to the arc writer.
  if (!dim_arc(r, false, a)) return;
  arrow_angle(dbcb, r.arwk);
  if (!arrow_only) {
    arc_rec w = with_head<arc_rec>(r, 3);
    w.xs = a.xs, w.ys = a.ys, w.xt = r.xt, w.yt = r.yt, w.xe = a.xe, w.ye = a.ye;
    PKD_ARC_PUT(dbcb, w, rtn);
  }
  if (r.arwp == 1 || r.arwp == 3) heads_of_segment(dbcb, r, 1, a.t1, rtn);
  if (r.arwp == 2 || r.arwp == 3) heads_of_segment(dbcb, r, 2, a.t2, rtn);
}

void PKD_SZLINE_PUT(uint8_t* dbcb, const measure_rec& r, int32_t& rtn) {
  if (r.arwp == 0) {
    line_rec l = with_head<line_rec>(r, 2);
    l.xs = r.xs, l.ys = r.ys, l.xe = r.xe, l.ye = r.ye;
    PKD_LINE_PUT(dbcb, l, rtn);
    return;
  }
  measure_rec w = r;
  double xs = r.xs, ys = r.ys, xe = r.xe, ye = r.ye, arws = r.arws;
  trans(dbcb, r.layno, r.vfno, xs, ys);
  trans(dbcb, r.layno, r.vfno, xe, ye);
  // The arrow size is a length and is scaled apart from the points; the block is drawn from w, so
  // its heads must already have their output size.
  trans_len(dbcb, r.layno, r.vfno, arws);
  w.xs = xs, w.ys = ys, w.xe = xe, w.ye = ye, w.arws = arws;
  dimension_head(dbcb, 11, r, rtn);
  // The block is made in the middle of the entity, which does no harm to the output because its
  // groups go into the block store.
  put_str(rtn, 2, DIM_BLOCK_PUT(dbcb, w));
  // Group 10 is set to the end point itself, so the dimension line lies on the measured points
  // without an offset.
  COORD_PUT(10, 20, xe, ye, rtn);
  // The text point is the middle of the line: from (0, 0) to (10, 4) it is (5, 2).
  COORD_PUT(11, 21, (xs + xe) / 2, (ys + ye) / 2, rtn);
  dimension_type(1, "AcDbAlignedDimension", rtn);
  COORD_PUT(13, 23, xs, ys, rtn);
  COORD_PUT(14, 24, xe, ye, rtn);
}

void PKD_CSZLINE_PUT(uint8_t* dbcb, const ameasure_rec& r, int32_t& rtn) {
  ameasure_rec w = r;
  double xs = r.xs, ys = r.ys, xt = r.xt, yt = r.yt, xe = r.xe, ye = r.ye, arws = r.arws;
  trans(dbcb, r.layno, r.vfno, xs, ys);
  trans(dbcb, r.layno, r.vfno, xt, yt);
  trans(dbcb, r.layno, r.vfno, xe, ye);
  trans_len(dbcb, r.layno, r.vfno, arws);
  w.xs = xs, w.ys = ys, w.xt = xt, w.yt = yt, w.xe = xe, w.ye = ye, w.arws = arws;
  // The block first: a dimension never names a block that was not made.
  std::string name;
  double x0 = 0, y0 = 0;
  if (!DIMARC_BLOCK_PUT(dbcb, w, name, x0, y0)) {
    arc_rec a = with_head<arc_rec>(r, 3);
    // The fallback passes the record's own points, as the plain line in PKD_SZLINE_PUT does, not
    // the transformed ones.
    a.xs = r.xs, a.ys = r.ys, a.xt = r.xt, a.yt = r.yt, a.xe = r.xe, a.ye = r.ye;
    PKD_ARC_PUT(dbcb, a, rtn);  // three points on a line: two LINEs
    return;
  }
  dimension_head(dbcb, 12, r, rtn);
  put_str(rtn, 2, name);
  // The middle point lies on the arc and serves both as the arc's location and as the text point.
  COORD_PUT(10, 20, xt, yt, rtn);
  COORD_PUT(11, 21, xt, yt, rtn);
  dimension_type(5, "AcDb3PointAngularDimension", rtn);
  COORD_PUT(13, 23, xs, ys, rtn);
  COORD_PUT(14, 24, xe, ye, rtn);
  // The vertex of the angle is the arc's centre; it was computed from the transformed points and
  // needs no further transformation.
  COORD_PUT(15, 25, x0, y0, rtn);
}

}  // namespace cnvrtr::dxfout
