// Writers of the geometric primitives: point, line, three-point arc,
// circle, polyline, leader, ellipse, contour spline and Bezier curve.
#include "dxfout/entities.h"

#include <cmath>
#include <utility>

#include "core/cal_srv.h"
#include "y4dbcal/y4dbcal.h"
#include "y4excurv/y4excurv.h"

namespace cnvrtr::dxfout {

namespace {

constexpr double kPi = 3.14159265358979323846;

// True for R13 and R14 alike, whereas r14 below leaves R13 out; R13 thus has SPLINE and ELLIPSE
// but still the old POLYLINE form.
bool r13() { return GETDXFVERSION() > kAC1009; }
bool r14() { return GETDXFVERSION() >= kAC1014; }

// Head, layer, marker, colour and line type of the usual entity.
template <class Rec>
void common(uint8_t* dbcb, int pkd, const Rec& r, bool with_marker, int32_t& rtn) {
  // The order of these groups is the order in the file. Callers pass with_marker as false when
  // they write the subclass marker themselves right after, as the LEADER, SPLINE and ELLIPSE
  // writers do.
  PKD_PUT(pkd, rtn);
  LAYNO_PUT(dbcb, r.layno, rtn);
  if (with_marker) CLASSSEPPUT(pkd, rtn);
  PENNO_PUT(true, r.penno, rtn);
  LNO_PUT(r.ltype, rtn);
}

void vertex(uint8_t* dbcb, int layno, int vfno, double x, double y, bool z, int32_t& rtn) {
  PKD_PUT(PKD_VERTEX, rtn);
  LAYNO_PUT(dbcb, layno, rtn);
  CLASSSEPPUT(PKD_VERTEX, rtn);
  // x and y are by-value copies, so the transformation does not reach the caller's coordinates.
  trans(dbcb, layno, vfno, x, y);
  COORD_PUT(10, 20, x, y, rtn);
  if (z) REAL_PUT(30, 0.0, rtn);
}

// The knots of a cubic spline of `segs` Bezier pieces: 0 four times, each
// inner piece boundary three times, `segs` four times.
void knots(int32_t segs, int32_t& rtn) {
  // With segs = 2 this writes 0 0 0 0 1 1 1 2 2 2 2, which is 11 knots. The number must equal the
  // 3 * segs + 5 that the spline heads announce in group 72.
  for (int32_t k = 0; k <= segs; ++k) {
    const int times = k == 0 || k == segs ? 4 : 3;
    for (int t = 0; t < times; ++t) REAL_PUT(40, double(k), rtn);
  }
}

// A control point of a spline: 10, 20 and 30 written one by one.
void control_point(uint8_t* dbcb, int layno, int vfno, double x, double y, int32_t& rtn) {
  trans(dbcb, layno, vfno, x, y);
  REAL_PUT(10, x, rtn);
  REAL_PUT(20, y, rtn);
  REAL_PUT(30, 0.0, rtn);
}

void seqend(int32_t& rtn) {
  // SEQEND is no primitive kind, so its name and handle are written directly instead of through
  // PKD_PUT.
  put_str(rtn, 0, "SEQEND");
  HANDLENOPUT(rtn);
  CLASSSEPPUT(0, rtn);
}

}  // namespace

void PKD_POINT_PUT(uint8_t* dbcb, const point_rec& r, int32_t& rtn) {
  double x = r.X, y = r.y;
  trans(dbcb, r.layno, r.vfno, x, y);
  PKD_PUT(1, rtn);
  LAYNO_PUT(dbcb, r.layno, rtn);
  CLASSSEPPUT(1, rtn);
  PENNO_PUT(true, r.penno, rtn);
  COORD_PUT(10, 20, x, y, rtn);
}

void PKD_LINE_PUT(uint8_t* dbcb, const line_rec& r, int32_t& rtn) {
  double xs = r.xs, ys = r.ys, xe = r.xe, ye = r.ye;
  trans(dbcb, r.layno, r.vfno, xs, ys);
  trans(dbcb, r.layno, r.vfno, xe, ye);
  PKD_PUT(2, rtn);
  LAYNO_PUT(dbcb, r.layno, rtn);
  CLASSSEPPUT(2, rtn);
  PENNO_PUT(true, r.penno, rtn);
  LNO_PUT(r.ltype, rtn);
  COORD_PUT(10, 20, xs, ys, rtn);
  COORD_PUT(11, 21, xe, ye, rtn);
}

void PKD_ARC_PUT(uint8_t* dbcb, const arc_rec& r, int32_t& rtn) {
  // The two chords stand in for the arc when no circle passes through the three points. They take
  // the untransformed coordinates, because PKD_LINE_PUT transforms on its own and would otherwise
  // do it a second time.
  line_rec first{}, second{};
  for (line_rec* l : {&first, &second}) {
    l->pkd = 2;
    l->layno = r.layno;
    l->vfno = r.vfno;
    l->penno = r.penno;
    l->ltype = r.ltype;
  }
  first.xs = r.xs, first.ys = r.ys, first.xe = r.xt, first.ye = r.yt;
  second.xs = r.xt, second.ys = r.yt, second.xe = r.xe, second.ye = r.ye;
  const arc_rec& w = r;
  double xs = r.xs, ys = r.ys, xt = r.xt, yt = r.yt, xe = r.xe, ye = r.ye;
  trans(dbcb, w.layno, w.vfno, xs, ys);
  trans(dbcb, w.layno, w.vfno, xt, yt);
  trans(dbcb, w.layno, w.vfno, xe, ye);
  double xc = 0, yc = 0, rad = 0, angs = 0, ange = 0;
  bool cross = false;
  // The arc is calculated from the transformed points, so centre, radius and both angles already
  // are in output coordinates and need no transformation of their own.
  ARC_KEISAN(xs, ys, xt, yt, xe, ye, xc, yc, rad, angs, ange, cross);
  if (!cross) {
    PKD_LINE_PUT(dbcb, first, rtn);
    PKD_LINE_PUT(dbcb, second, rtn);
    return;
  }
  PKD_PUT(3, rtn);
  LAYNO_PUT(dbcb, w.layno, rtn);
  // An ARC carries two subclass markers: the circle's before centre and radius, and its own (3,
  // below) before the angles. Moving a group across a marker puts it in the wrong subclass.
  CLASSSEPPUT(4, rtn);
  PENNO_PUT(true, w.penno, rtn);
  LNO_PUT(w.ltype, rtn);
  COORD_PUT(10, 20, xc, yc, rtn);
  REAL_PUT(40, rad, rtn);
  CLASSSEPPUT(3, rtn);
  REAL_PUT(50, RAD_TO_DEG(angs), rtn);
  REAL_PUT(51, RAD_TO_DEG(ange), rtn);
}

void PKD_CIRCLE_PUT(uint8_t* dbcb, const circle_rec& r, int32_t& rtn) {
  double x = r.X, y = r.y, rad = r.R;
  trans(dbcb, r.layno, r.vfno, x, y);
  // The radius is a length, not a position, so it goes through the length transformation while the
  // centre goes through the point one.
  trans_len(dbcb, r.layno, r.vfno, rad);
  common(dbcb, 4, r, true, rtn);
  COORD_PUT(10, 20, x, y, rtn);
  REAL_PUT(40, rad, rtn);
}

void PKD_POLY_PUTS(uint8_t* dbcb, const poly_rec& r, int32_t pcount, int32_t& rtn) {
  // From R14 on the vertex count stands in the head, so pcount must equal the number of
  // PKD_POLY_PUTM calls that follow. The older form takes no count; group 66 announces the
  // vertices and SEQEND ends them.
  if (r14()) {
    common(dbcb, 6, r, false, rtn);
    put_str(rtn, 100, "AcDbPolyline");
    put_int(rtn, 90, pcount);
    put_int(rtn, 70, 128);
    return;
  }
  common(dbcb, 6, r, true, rtn);
  put_int(rtn, 66, 1);
  put_int(rtn, 70, 128);
}

void PKD_POLY_PUTM(uint8_t* dbcb, const poly_rec& r, double x, double y, int32_t& rtn) {
  // An LWPOLYLINE vertex is a bare coordinate pair, while the older form needs a whole VERTEX
  // entity with its own head and layer.
  if (r14()) {
    trans(dbcb, r.layno, r.vfno, x, y);
    COORD_PUT(10, 20, x, y, rtn);
    return;
  }
  vertex(dbcb, r.layno, r.vfno, x, y, false, rtn);
}

void PKD_POLY_PUTE(uint8_t*, const poly_rec&, int32_t& rtn) {
  if (!r14()) seqend(rtn);
}

void PKD_PCLINE_PUTS(uint8_t* dbcb, const dragline_rec& r, int32_t pcount, int32_t& rtn) {
  common(dbcb, 10, r, false, rtn);
  put_str(rtn, 100, "AcDbLeader");
  put_str(rtn, 3, "STANDARD");
  // The arrowhead flag is 1 only when both arwk and arwp are non-zero.
  put_int(rtn, 71, r.arwk == 0 || r.arwp == 0 ? 0 : 1);
  put_int(rtn, 76, pcount);
  put_int(rtn, 40, 0);
  put_int(rtn, 41, 0);
}

void PKD_PCLINE_PUTM(uint8_t* dbcb, const dragline_rec& r, double x, double y, int32_t& rtn) {
  trans(dbcb, r.layno, r.vfno, x, y);
  COORD_PUT(10, 20, x, y, rtn);
  REAL_PUT(30, 0.0, rtn);
}

// The colour group follows the vertices, so this call comes after the last PKD_PCLINE_PUTM.
void PKD_PCLINE_PUTE(uint8_t*, int penno, int32_t& rtn) { put_int(rtn, 77, GETPENCOLORNO(true, penno)); }

void PKD_DAEN_PUT(uint8_t* dbcb, const conta_rec& r, double cx, double cy, double dx, double dy, double hiritu,
                  int32_t& rtn) {
  trans(dbcb, r.layno, r.vfno, cx, cy);
  // (dx, dy) is a vector from the centre, so it must not be moved like a point. It is split into
  // length and angle, each transformed by itself: (3, 4) has length 5, and a length factor of 2
  // without rotation makes it (6, 8).
  if (coord_transforming()) {
    double len = std::hypot(dx, dy), ang = std::atan2(dy, dx);
    LENGTH_TRANS(dbcb, r.layno, r.vfno, len);
    ANGLE_TRANS(dbcb, r.layno, r.vfno, ang);
    dx = len * std::cos(ang);
    dy = len * std::sin(ang);
  }
  common(dbcb, PKD_DAEN, r, false, rtn);
  CLASSSEPPUT(26, rtn);
  COORD_PUT(10, 20, cx, cy, rtn);
  COORD_PUT(11, 21, dx, dy, rtn);
  COORD_PUT(210, 220, 0.0, 0.0, rtn);
  put_str(rtn, 230, "1.0");
  REAL_PUT(40, hiritu, rtn);
  ANGRAD_PUT(41, 0.0, rtn);
  ANGRAD_PUT(42, 2 * kPi, rtn);
}

void PKD_ELLIPSE_PUT_EX(uint8_t* dbcb, const ellipse_rec& r, int32_t& rtn) {
  double cx = r.X, cy = r.y, rx = r.rx, ry = r.ry, ang = r.ang, angs = r.angs, ange = r.ange;
  // The larger radius must come first, since DXF takes the major axis and a ratio of at most 1.
  // Turning the axis back by a quarter and the parameters forward by a quarter leaves each point
  // where it was: rx 2, ry 5, ang 90 degrees, start 0 becomes rx 5, ry 2, ang 0, start 90 degrees.
  if (rx < ry) {
    std::swap(rx, ry);
    ang -= kPi / 2;
    angs += kPi / 2;
    ange += kPi / 2;
  }
  // A clockwise arc: the same arc counter-clockwise from its end.
  if (!r.dir) std::swap(angs, ange);
  // R12 has no ELLIPSE, so the curve goes out as a polyline. The values are still untransformed
  // here because PKD_POLY_PUTM transforms each point itself.
  if (!r13()) {
    SGM_ANALYZE_START();
    int32_t count = 0;
    SGM_ANALYZE_ELLIPSE(cx, cy, rx, ry, ang, angs, ange, true, 32, &count);
    if (count < 2) {  // a degenerate ellipse: no polyline of fewer than two points
      // Each way out after SGM_ANALYZE_START has to pass SGM_ANALYZE_END, this early one included.
      SGM_ANALYZE_END();
      return;
    }
    const poly_rec p = polyline_of(r);
    PKD_POLY_PUTS(dbcb, p, count, rtn);
    double x = 0, y = 0;
    for (int32_t i = 1; i <= count && SGM_GET_POINT(i, &x, &y); ++i) PKD_POLY_PUTM(dbcb, p, x, y, rtn);
    PKD_POLY_PUTE(dbcb, p, rtn);
    SGM_ANALYZE_END();
    return;
  }
  // angs and ange are left alone: they are measured from the major axis, which carries the
  // rotation through ang.
  trans(dbcb, r.layno, r.vfno, cx, cy);
  trans_len(dbcb, r.layno, r.vfno, rx);
  trans_len(dbcb, r.layno, r.vfno, ry);
  trans_ang(dbcb, r.layno, r.vfno, ang);
  common(dbcb, PKD_DAEN, r, false, rtn);
  put_str(rtn, 100, "AcDbEllipse");
  COORD_PUT(10, 20, cx, cy, rtn);
  // The end of the major axis is given relative to the centre, hence no cx or cy in it.
  COORD_PUT(11, 21, rx * std::cos(ang), rx * std::sin(ang), rtn);
  COORD_PUT(210, 220, 0.0, 0.0, rtn);
  put_str(rtn, 230, "1.0");
  // Rx 5 and ry 2 give 0.4. A major radius of practically zero is replaced by 0.001 to avoid
  // dividing by zero.
  REAL_PUT(40, ry / (std::fabs(rx) < ZERO ? 0.001 : rx), rtn);
  ANGRAD_PUT(41, angs, rtn);
  ANGRAD_PUT(42, ange, rtn);
}

void PKD_CONTA_PUTS(uint8_t* dbcb, const conta_rec& r, int32_t pcount, double sang, double eang, int32_t& rtn) {
  // Four vertices make 3 spans, so the head announces 14 knots, 10 control points and 4 fit
  // points. PKD_CONTA_PUTE must get the same count, or its output will not match these numbers.
  const int32_t spans = pcount > 1 ? pcount - 1 : 0;
  common(dbcb, 17, r, false, rtn);
  put_str(rtn, 100, "AcDbSpline");
  put_int(rtn, 70, 8);
  put_int(rtn, 71, 3);
  put_int(rtn, 72, 3 * spans + 5);
  put_int(rtn, 73, 3 * spans + 1);
  put_int(rtn, 74, pcount);
  // Groups 12 and 22 hold the start tangent, 13 and 23 the end tangent, both as unit vectors of
  // angles in radians.
  VECTOR_PUT(12, std::cos(sang), rtn);
  VECTOR_PUT(22, std::sin(sang), rtn);
  VECTOR_PUT(13, std::cos(eang), rtn);
  VECTOR_PUT(23, std::sin(eang), rtn);
}

void PKD_CONTA_PUTM(uint8_t* dbcb, const conta_rec& r, double x, double y, int32_t& rtn) {
  trans(dbcb, r.layno, r.vfno, x, y);
  // Fit points use 11, 21 and 31; the control points that follow in PKD_CONTA_PUTE use 10, 20 and
  // 30.
  COORD_PUT(11, 21, x, y, rtn);
  REAL_PUT(31, 0.0, rtn);
}

void PKD_CONTA_PUTE(uint8_t* dbcb, const conta_rec& r, const conta_point_rec* v, int32_t count, int32_t& rtn) {
  if (count < 2) return;
  knots(count - 1, rtn);
  const auto ctrl = [&](double x, double y) { control_point(dbcb, r.layno, r.vfno, x, y, rtn); };
  ctrl(v[0].x, v[0].y);
  for (int32_t i = 0; i + 1 < count; ++i) {
    // The cubic is worked out in the record's own coordinates, and only the finished control
    // points are transformed, inside ctrl.
    const conta_point_rec a = v[i], b = v[i + 1];
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    double ax, bx, cx, dx, ay, by, cy, dy;
    CURV_COEFFICIENT(a.x, a.y, a.dang, b.x, b.y, b.dang, d, d, ax, bx, cx, dx, ay, by, cy, dy);
    // The cubic's Bezier points: P1 = P0 + c / 3, P2 = P1 + (c + b) / 3.
    const double x1 = dx + cx / 3, y1 = dy + cy / 3;
    // Each span adds three points, because its first is the last of the span before. For a
    // straight span with cx = 3 and ax, bx and dx zero, the x values are 1, 2 and then the end at
    // 3.
    ctrl(x1, y1);
    ctrl(x1 + (cx + bx) / 3, y1 + (cy + by) / 3);
    ctrl(b.x, b.y);
  }
}

void PKD_BEZIER_PUTS(uint8_t* dbcb, const bezier_rec& r, int32_t n, int32_t& rtn) {
  // Seven control points make 2 pieces and 11 knots. The knots can go out with the head, since
  // they depend on the number of pieces alone.
  const int32_t segs = (n - 1) / 3;
  common(dbcb, 17, r, false, rtn);
  put_str(rtn, 100, "AcDbSpline");
  put_int(rtn, 70, 8);
  put_int(rtn, 71, 3);
  put_int(rtn, 72, 3 * segs + 5);
  put_int(rtn, 73, n);
  knots(segs, rtn);
}

void PKD_BEZIER_PUTM(uint8_t* dbcb, const bezier_rec& r, double x, double y, int32_t& rtn) {
  control_point(dbcb, r.layno, r.vfno, x, y, rtn);
}

// A SPLINE has no closing entity: the counts in its head already tell where it ends.
void PKD_BEZIER_PUTE(uint8_t*, int32_t&) {}

void PKD_BEZIERPOLY_PUT(uint8_t* dbcb, const bezier_rec& r, int32_t n, int32_t& rtn) {
  const int32_t segs = (n - 1) / 3;
  // Room for four x, y pairs, the control points of one piece. The first read takes 16 bytes, one
  // point, so the cursor must stand on the first control point; if it fails, nothing has been
  // written yet.
  double ctrl[8] = {};
  if (DB_GET(dbcb, ctrl, 16) != 0) return;
  PKD_PUT(6, rtn);
  LAYNO_PUT(dbcb, r.layno, rtn);
  CLASSSEPPUT(6, rtn);
  PENNO_PUT(true, r.penno, rtn);
  LNO_PUT(r.ltype, rtn);
  put_int(rtn, 66, 1);
  put_int(rtn, 70, 128);
  vertex(dbcb, r.layno, r.vfno, ctrl[0], ctrl[1], true, rtn);
  for (int32_t s = 0; s < segs; ++s) {
    // The three further points of the piece, 48 bytes, go behind the start point. A failed read
    // ends the loop but not the function, so SEQEND still closes the polyline.
    if (DB_GET(dbcb, ctrl + 2, 48) != 0) break;
    SGM_ANALYZE_START();
    int32_t count = 0;
    SGM_ANALYZE_BEZIER(ctrl, 0.0, 1.0, 10, &count);
    double x = 0, y = 0;
    // Point 1 is the start of the piece, already written as the previous vertex, so the loop
    // begins at 2 to avoid a duplicate.
    for (int32_t i = 2; SGM_GET_POINT(i, &x, &y); ++i) vertex(dbcb, r.layno, r.vfno, x, y, true, rtn);
    SGM_ANALYZE_END();
    // The end of this piece becomes the start of the next, whose read fills only the other three
    // points.
    ctrl[0] = ctrl[6];
    ctrl[1] = ctrl[7];
  }
  seqend(rtn);
}

}  // namespace cnvrtr::dxfout
