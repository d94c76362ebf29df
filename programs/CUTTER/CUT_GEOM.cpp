// The parametric form of the current figure and its intersections with one
// record of the cutting line, with their range rules.
#include <algorithm>
#include <cmath>
#include <utility>

#include "cutter.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4excurv/y4excurv.h"

namespace cutter {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
// A tolerance in parameter units, not in length: on a line of length 1000 it amounts to 0.01.
constexpr double kWin = 0.00001;

// The one figure being cut, prepared by CROSS_FIGURE_SET and read by the clips and point functions
// below. Only the fields of its own kind mean anything, and setting another figure replaces it.
// With ok false the clips find nothing.
struct Current {
  Figure fig{};
  bool ok = false;
  // line
  double xs = 0, ys = 0, dx = 0, dy = 0;
  // arc and circle
  double cx = 0, cy = 0, r = 0, angs = 0, ange = 0, angl = 0, vx = 0, vy = 0;
  // contour
  CubicCoeff cu{};
  // clothoid
  ClothoidCoeff cl{};
  // ellipse and Bezier
  double el[7] = {};
  // True when the parameter grows from EL_ANGS to EL_ANGE; otherwise it runs the other way and t
  // is mirrored to 1 - t.
  bool el_dir = true;
  double bz[8] = {};
} cur;

bool curve_kind() { return cur.fig.figure_kind == kFigEllipse || cur.fig.figure_kind == kFigBezier; }

// The ellipse angle at figure parameter t.
double ellipse_angle(double t) { return SGM_PARAM_TO_ANG(cur.el_dir ? t : 1 - t, cur.el[EL_ANGS], cur.el[EL_ANGE]); }

bool in_window(double t) { return t > -kWin && t < 1 + kWin; }

// Crossings go through here so that one at an end of the figure also sets the edge flag, which the
// write-back reads before it rejoins a circle. The ends that CUT_FIGURES adds itself bypass it and
// leave the flag alone.
void put_param(double t) {
  CROSS_POINT_BUFF_PUT(t);
  CROSS_POINT_EDGE_SET(t);
}

// Direction of a point from the current arc's or circle's centre, as an
// arc parameter.
double arc_param_of(double x, double y) {
  // ATAN takes x before y, the reverse of GM_ATAN2. REAL_ARCPARA then replaces the angle in a with
  // the parameter.
  double a = ATAN(x - cur.cx, y - cur.cy);
  REAL_ARCPARA(a, cur.r, cur.angs, cur.ange);
  return a;
}

// The arc of a three-point record: centre, signed radius, end directions.
bool record_arc(const Bound& b, double& cx, double& cy, double& r, double& as, double& ae) {
  // The radius keeps its sign, negative for an arc that runs clockwise, and callers need it to
  // order the end directions. On false the outputs are not to be used.
  double len = 0;
  bool ok = false;
  GM_3PNTARC_CALC(b.v[0], b.v[1], b.v[2], b.v[3], b.v[4], b.v[5], &cx, &cy, &r, &as, &ae, &len, &ok);
  return ok;
}

// Crossings of the current figure with the line P1 P2 before ranges; u is
// the parameter on P1 P2.
Hits line_hits(double x1, double y1, double x2, double y2) {
  Hits h;
  switch (cur.fig.figure_kind) {
    case kFigLine: {  // REAL_INT_LINLIN
      int32_t ok = 0;
      double x, y, t1, t2;
      GM_INT_LINLIN(cur.xs, cur.ys, cur.xs + cur.dx, cur.ys + cur.dy, x1, y1, x2, y2, &ok, &x, &y, &t1, &t2);
      if (ok) h.add(t1, t2);
      break;
    }
    case kFigArc:
    case kFigCircle: {  // REAL_INT_LINARC, REAL_INT_LINCIR
      int32_t n = 0;
      // p holds up to two points as x, y pairs and u their places on P1 P2. The figure's parameter
      // comes from the point's direction, and the radius goes in without its sign, which only
      // tells the turning sense.
      double p[4], u[2];
      GM_INT_LINCIR(x1, y1, x2, y2, cur.cx, cur.cy, std::fabs(cur.r), &n, &p[0], &p[1], &p[2], &p[3], &u[0], &u[1]);
      for (int i = 0; i < n; ++i) h.add(arc_param_of(p[2 * i], p[2 * i + 1]), u[i]);
      break;
    }
    case kFigContour:
      h = REAL_INT_LINCONTA(cur.fig, x1, y1, x2, y2);
      break;
    case kFigClothoid:
      if (cur.cl.ok) h = REAL_INT_LINCLOTHOID(cur.cl, x1, y1, x2, y2);
      break;
    case kFigEllipse: {
      int32_t n = 0;
      double a[2], u[2];
      SGM_CROSS_ELLIPSE_LINE(cur.el[EL_X], cur.el[EL_Y], cur.el[EL_RX], cur.el[EL_RY], cur.el[EL_ANG], x1, y1, x2, y2,
                             &n, a, u);
      for (int i = 0; i < n; ++i) {
        // The crossings are taken with the ellipse as a whole, so those outside its angle range
        // are dropped before the angle becomes a parameter. For a reversed ellipse 0.25 then
        // becomes 0.75.
        if (!SGM_ANG_IN_S_E(a[i], cur.el[EL_ANGS], cur.el[EL_ANGE])) continue;
        const double t = SGM_ANG_TO_PARAM(a[i], cur.el[EL_ANGS], cur.el[EL_ANGE]);
        h.add(cur.el_dir ? t : 1 - t, u[i]);
      }
      break;
    }
    case kFigBezier: {
      int32_t n = 0;
      double t[3], u[3];
      SGM_CROSS_BEZIER_LINE(cur.bz, x1, y1, x2, y2, &n, t, u);
      for (int i = 0; i < n; ++i) {
        // The place on the record is worked out from the curve point at t, so it belongs to the
        // same point as the figure parameter.
        double x, y, w = 0;
        SGM_BEZIER_POINT(cur.bz, t[i], &x, &y);
        GM_LINE_PARAMETER(x1, y1, x2, y2, x, y, &w);
        h.add(t[i], w);
      }
      break;
    }
    default:
      break;
  }
  return h;
}

// A straight record, bounded or not, with the line-clip ranges.
void line_clip(double x1, double y1, double x2, double y2, bool bounded) {
  // line_hits treats both sides without ranges; the tests below decide what counts. For an ellipse
  // or Bezier curve the record's own window applies even when bounded is false.
  const Hits h = line_hits(x1, y1, x2, y2);
  for (int i = 0; i < h.n; ++i) {
    const double t = h.t[i];
    if (curve_kind()) {  // ellipse and Bezier: both windows, always
      if (in_window(t) && in_window(h.u[i])) put_param(t);
      continue;
    }
    // An arc leaves out its exact ends, while lines, circles, contours and clothoids accept 0 and
    // 1 themselves.
    const bool on_figure = cur.fig.figure_kind == kFigArc ? (t > 0 && t < 1) : REAL_LINPARA(t);
    if (!on_figure) continue;
    if (bounded && !REAL_LINPARA(h.u[i])) continue;
    put_param(t);
  }
}

// Crossings of the current figure with the circle (cx, cy, |r|) of a
// record; the record position comes from `rpos` (a direction from the
// record's centre to the record parameter).
template <class RecordPos>
Hits circle_hits(double rcx, double rcy, double rr, RecordPos rpos) {
  // rr must come without a sign. Only lines, arcs and circles have a formula here, and other kinds
  // return no hits.
  Hits h;
  int32_t n = 0;
  double p[4];
  switch (cur.fig.figure_kind) {
    case kFigLine: {
      double t[2];
      GM_INT_LINCIR(cur.xs, cur.ys, cur.xs + cur.dx, cur.ys + cur.dy, rcx, rcy, rr, &n, &p[0], &p[1], &p[2], &p[3],
                    &t[0], &t[1]);
      // t comes straight from the formula, as the figure is the line in it; rpos turns the same
      // point into its place on the record.
      for (int i = 0; i < n; ++i) h.add(t[i], rpos(p[2 * i], p[2 * i + 1]));
      break;
    }
    case kFigArc:
    case kFigCircle:
      GM_INT_CIRCIR(cur.cx, cur.cy, std::fabs(cur.r), rcx, rcy, rr, &n, &p[0], &p[1], &p[2], &p[3]);
      for (int i = 0; i < n; ++i) h.add(arc_param_of(p[2 * i], p[2 * i + 1]), rpos(p[2 * i], p[2 * i + 1]));
      break;
    default:
      break;
  }
  return h;
}

// Both parameters have to lie in the widened window: a point on the figure but off an arc record
// is no crossing.
void put_windowed(const Hits& h) {
  for (int i = 0; i < h.n; ++i)
    if (in_window(h.t[i]) && in_window(h.u[i])) put_param(h.t[i]);
}

// The circle divided into chords from its point at angle 0, each clipped
// as a bounded straight segment (curves the circle formulas do not
// reach). An arc record (from direction `as`, sweep `sweep`, clockwise for
// a negative sweep) is divided the same way, its chords as many as its
// share of the circle's.
void chord_clip(double cx, double cy, double r, double as = 0, double sweep = kTwoPi) {
  // For radius 100 the full circle has 1257 chords, and a quarter sweep takes 314.25 of them,
  // rounded up to 315. The small 1e-9 keeps a rounding excess from adding a chord, and max leaves
  // at least one for a tiny sweep.
  const int whole = CIRCLE_DIVIDE_NUMBER(r);
  const int n = std::max(1, static_cast<int>(std::ceil(whole * std::fabs(sweep) / kTwoPi - 1e-9)));
  double px = cx + r * std::cos(as), py = cy + r * std::sin(as);
  // A sweep equal to kTwoPi means the full circle. Its first and last points are then set to the
  // same plain values, free of cosine and sine rounding, so the ring of chords has no gap.
  if (sweep == kTwoPi) px = cx + r, py = cy;
  for (int k = 1; k <= n; ++k) {
    const double a = as + sweep * k / n;
    const double qx = k == n && sweep == kTwoPi ? cx + r : cx + r * std::cos(a);
    const double qy = k == n && sweep == kTwoPi ? cy : cy + r * std::sin(a);
    // The figure side gets the tolerance, the chord side does not: a hit beyond a chord's end
    // belongs to its neighbour.
    const Hits h = line_hits(px, py, qx, qy);
    for (int i = 0; i < h.n; ++i)
      if (in_window(h.t[i]) && REAL_LINPARA(h.u[i])) put_param(h.t[i]);
    // The next chord starts at the very point where this one ended.
    px = qx;
    py = qy;
  }
}

}  // namespace

// Both ends count and there is no tolerance, unlike in_window.
bool REAL_LINPARA(double t) { return t >= 0 && t <= 1; }

// a goes in as a direction and comes out as a parameter. A negative radius swaps the ends,
// measures counterclockwise and mirrors the result: start 3, end 1 and a 2.5 give 1.5 / 2 = 0.75,
// then 0.25. A direction off the arc lands above 1, or below 0 after mirroring, so the range tests
// of the callers reject it.
void REAL_ARCPARA(double& a, double r, double start, double end) {
  if (r < 0) std::swap(start, end);
  if (a < start) a += kTwoPi;
  double span = end - start;
  if (span < 0) span += kTwoPi;
  // A span of zero yields 0 instead of a division by zero.
  a = span > 0 ? (a - start) / span : 0;
  if (r < 0) a = 1 - a;
}

// Chords are about half a unit long up to radius 300 and about one unit from there to 500; beyond
// that their number is fixed. Radius 100 gives 1257 and radius 400 gives 2513. The number drops
// from 3770 at 300 to 1891 at 301, so it does not simply grow with the radius. Small circles get
// at least 32.
int CIRCLE_DIVIDE_NUMBER(double r) {
  if (r > 500) return 3142;
  const double n = std::round(r > 300 ? kTwoPi * r : 2 * kTwoPi * r);
  return n < 32 ? 32 : static_cast<int>(n);
}

// Has to run before any clip or CROSS_FIGURE_PARAM_POINT. The reset comes first so that no value
// of the previous figure survives.
void CROSS_FIGURE_SET(const Figure& fig) {
  cur = Current{};
  cur.fig = fig;
  cur.ok = true;
  const double* v = fig.v;
  switch (fig.figure_kind) {
    case kFigLine:
      cur.xs = v[LXS];
      cur.ys = v[LYS];
      cur.dx = v[LXE] - v[LXS];
      cur.dy = v[LYE] - v[LYS];
      break;
    case kFigArc: {
      double len = 0;
      bool ok = false;
      GM_3PNTARC_CALC(v[AXS], v[AYS], v[AXT], v[AYT], v[AXE], v[AYE], &cur.cx, &cur.cy, &cur.r, &cur.angs,
                      &cur.ange, &len, &ok);
      cur.ok = ok;
      if (!ok) break;
      // The sweep in the arc's own sense, made positive: with r above 0, start 3 and end 1 it is
      // -2 + 2 pi, about 4.28. vx and vy lead from the centre to the start point and are turned by
      // a share of this sweep to reach any other point.
      cur.angl = cur.r > 0 ? cur.ange - cur.angs : cur.angs - cur.ange;
      if (cur.angl < 0) cur.angl += kTwoPi;
      cur.vx = v[AXS] - cur.cx;
      cur.vy = v[AYS] - cur.cy;
      break;
    }
    // Set up as an arc that starts at angle 0 and runs counterclockwise all round, so t = 0.25 is
    // the point straight above the centre.
    case kFigCircle:
      cur.cx = v[CX];
      cur.cy = v[CY];
      cur.r = v[CR];
      cur.angs = 0;
      cur.ange = kTwoPi;
      cur.angl = kTwoPi;
      cur.vx = v[CR];
      cur.vy = 0;
      break;
    case kFigContour:
      cur.cu = CURV_COEFFICIENT(v[CT_SX], v[CT_SY], v[CT_SA], v[CT_EX], v[CT_EY], v[CT_EA]);
      break;
    case kFigClothoid:
      cur.cl = CLOTHOID_COEFFICIENT(fig);
      cur.ok = cur.cl.ok;
      break;
    case kFigEllipse:
      for (int i = 0; i < 7; ++i) cur.el[i] = v[i];
      cur.el_dir = v[EL_DIR] != 0;
      break;
    case kFigBezier:
      for (int i = 0; i < 8; ++i) cur.bz[i] = v[i];
      break;
    default:
      cur.ok = false;
      break;
  }
}

// Evaluates the current figure, not fig, which only receives the result, in the slots of the
// current kind. prev_t matters for Bezier curves alone.
void CROSS_FIGURE_PARAM_POINT(int ipos, double prev_t, double t, Figure& fig) {
  double* v = fig.v;
  switch (cur.fig.figure_kind) {
    case kFigLine: {
      const int at = ipos == STA_POS ? LXS : LXE;
      v[at] = cur.xs + t * cur.dx;
      v[at + 1] = cur.ys + t * cur.dy;
      break;
    }
    case kFigArc:
    case kFigCircle: {
      // A circle's points go into the arc slots, so fig has to be treated as an arc from then on;
      // MID_POS has a slot of its own only here.
      const int at = ipos == STA_POS ? AXS : ipos == MID_POS ? AXT : AXE;
      // A negative radius turns the start vector clockwise. At t = 0 the angle is 0 and the start
      // point itself comes back.
      const double a = cur.r < 0 ? -t * cur.angl : t * cur.angl;
      v[at] = cur.cx + cur.vx * std::cos(a) - cur.vy * std::sin(a);
      v[at + 1] = cur.cy + cur.vx * std::sin(a) + cur.vy * std::cos(a);
      break;
    }
    case kFigContour: {
      const CubicCoeff& c = cur.cu;
      const int at = ipos == STA_POS ? CT_SX : CT_EX;
      v[at] = ((c.ax * t + c.bx) * t + c.cx) * t + c.dx;
      v[at + 1] = ((c.ay * t + c.by) * t + c.cy) * t + c.dy;
      // The derivative of the cubic gives the tangent direction, stored beside the point so that
      // the next piece can begin with the same tangent.
      const double ddx = (3 * c.ax * t + 2 * c.bx) * t + c.cx, ddy = (3 * c.ay * t + 2 * c.by) * t + c.cy;
      v[at + 2] = GM_ATAN2(ddy, ddx);
      break;
    }
    case kFigClothoid: {
      const int at = ipos == STA_POS ? CL_SX : CL_EX;
      const int pt = ipos == STA_POS ? CL_SPX : CL_EPX;
      // CLOTHOID_MIDLE.
      CLOTHOID_POINT(cur.cl, cur.cl.start_l + t * cur.cl.delta_l, v[at], v[at + 1], v[at + 2], v[at + 3]);
      // The curve's end and the point slots that go with it are kept equal, so both have to be
      // written together.
      v[pt] = v[at];
      v[pt + 1] = v[at + 1];
      break;
    }
    case kFigEllipse:
      // For a reversed ellipse the start lies in EL_ANGE: END_POS with el_dir false makes both
      // sides of the comparison false, hence equal, and writes EL_ANGS.
      v[(ipos == STA_POS) == cur.el_dir ? EL_ANGS : EL_ANGE] = ellipse_angle(t);
      break;
    case kFigBezier:
      // All control points are replaced by those of the part from prev_t to t, whatever ipos says.
      // That is why the next piece needs no start carried over from this one.
      SGM_GET_BEZIER_SUBSET(cur.bz, prev_t, t, v);
      break;
    default:
      break;
  }
}

// Takes the point at parameter 0.5 of the current figure. fig only carries it away, in PX and PY,
// and is marked as a line; its other values stay as they were.
void FIGURE_MID_POINT_GET(Figure& fig) {
  double x = 0, y = 0;
  if (cur.fig.figure_kind == kFigEllipse) {
    SGM_ELLIPSE_POINT(cur.el[EL_X], cur.el[EL_Y], cur.el[EL_RX], cur.el[EL_RY], cur.el[EL_ANG], ellipse_angle(0.5), &x,
                      &y);
  } else if (cur.fig.figure_kind == kFigBezier) {
    SGM_BEZIER_POINT(cur.bz, 0.5, &x, &y);
  } else {
    // Works on a copy, because the end point overwrites slots of the figure. The slot chosen below
    // must match the one END_POS writes, so a circle is read at the arc's end.
    Figure p = cur.fig;
    CROSS_FIGURE_PARAM_POINT(END_POS, 0, 0.5, p);
    const int at = cur.fig.figure_kind == kFigArc || cur.fig.figure_kind == kFigCircle ? AXE
                   : cur.fig.figure_kind == kFigContour                              ? CT_EX
                   : cur.fig.figure_kind == kFigClothoid                             ? CL_EX
                                                                                     : LXE;
    x = p.v[at];
    y = p.v[at + 1];
  }
  fig.v[PX] = x;
  fig.v[PY] = y;
  fig.figure_kind = kFigLine;
}

void CROSS_FIGURE_LINE_CLIP(const Bound& rec) {
  if (!cur.ok) return;
  // A cutting line of a single straight record cuts lines, arcs, circles, contours and clothoids
  // as if it were endless; with several records each counts only between its own ends.
  line_clip(rec.v[0], rec.v[1], rec.v[2], rec.v[3], BOUNDARY_BUFFER_CNT() > 1);
}

void CROSS_FIGURE_ARCH_CLIP(const Bound& rec) {
  if (!cur.ok) return;
  double cx, cy, r, as, ae;
  if (!record_arc(rec, cx, cy, r, as, ae)) return;
  // Two arcs are intersected directly from their three-point forms, which gives the parameters on
  // both at once.
  if (cur.fig.figure_kind == kFigArc) {  // REAL_INT_ARCARC
    int32_t n = 0;
    double xa, ya, xb, yb, s1[2], s2[2];
    const double* v = cur.fig.v;
    const double fig[6] = {v[AXS], v[AYS], v[AXT], v[AYT], v[AXE], v[AYE]};
    GM_INT_ARCARC(fig, rec.v, &n, &xa, &ya, &xb, &yb, s1, s2);
    Hits h;
    for (int i = 0; i < n; ++i) h.add(s1[i], s2[i]);
    put_windowed(h);
  } else if (cur.fig.figure_kind == kFigLine || cur.fig.figure_kind == kFigCircle) {
    put_windowed(circle_hits(cx, cy, std::fabs(r), [&](double x, double y) {
      double a = ATAN(x - cx, y - cy);
      // The lambda keeps the signed radius, while circle_hits gets the absolute one: the sign is
      // needed to measure along a clockwise record from its start.
      REAL_ARCPARA(a, r, as, ae);
      return a;
    }));
  } else if (cur.fig.figure_kind == kFigEllipse) {  // REAL_INT_ELLIPSEARC
    // First the positive amount of the sweep, then its sign from the radius. With r below 0, as 1
    // and ae 2 the amount is -1 + 2 pi, about 5.28, and chord_clip receives -5.28. Equal
    // directions count as a full turn.
    double sweep = r > 0 ? ae - as : as - ae;
    if (sweep <= 0) sweep += kTwoPi;
    chord_clip(cx, cy, std::fabs(r), as, r > 0 ? sweep : -sweep);
  }
}

void CROSS_FIGURE_CIRC_CLIP(const Bound& rec) {
  if (!cur.ok) return;
  const double cx = rec.v[0], cy = rec.v[1], r = std::fabs(rec.v[2]);
  switch (cur.fig.figure_kind) {
    case kFigLine:
    case kFigArc:
    case kFigCircle:
      // Every point of a full circle lies on the record, so a fixed 0.5 passes the window and only
      // the figure's own range decides.
      put_windowed(circle_hits(cx, cy, r, [](double, double) { return 0.5; }));
      break;
    case kFigContour:
    case kFigClothoid:
    case kFigEllipse:
    case kFigBezier:
      chord_clip(cx, cy, r);
      break;
    default:
      break;
  }
}

// Straight records are passed over here; CUT_FIGURES sends those to CROSS_FIGURE_LINE_CLIP.
void CROSS_FIGURE_ARCCIRC_CLIP(const Bound& rec) {
  if (rec.clip_kind == ARC_CLIPP)
    CROSS_FIGURE_ARCH_CLIP(rec);
  else if (rec.clip_kind == CIRC_CLIPP)
    CROSS_FIGURE_CIRC_CLIP(rec);
}

Figure make_line(double xs, double ys, double xe, double ye) {
  Figure f{};
  f.figure_kind = kFigLine;
  f.v[LXS] = xs, f.v[LYS] = ys, f.v[LXE] = xe, f.v[LYE] = ye;
  return f;
}

Figure make_arc(double xs, double ys, double xt, double yt, double xe, double ye) {
  Figure f{};
  f.figure_kind = kFigArc;
  f.v[AXS] = xs, f.v[AYS] = ys, f.v[AXT] = xt, f.v[AYT] = yt, f.v[AXE] = xe, f.v[AYE] = ye;
  return f;
}

Figure make_circle(double cx, double cy, double r) {
  Figure f{};
  f.figure_kind = kFigCircle;
  f.v[CX] = cx, f.v[CY] = cy, f.v[CR] = r;
  return f;
}

// The angles are stored as given, without ordering or reduction, and dir decides which of them is
// the start.
Figure make_ellipse(double cx, double cy, double rx, double ry, double rot, double angs, double ange, bool dir) {
  Figure f{};
  f.figure_kind = kFigEllipse;
  f.v[EL_X] = cx, f.v[EL_Y] = cy, f.v[EL_RX] = rx, f.v[EL_RY] = ry, f.v[EL_ANG] = rot;
  f.v[EL_ANGS] = angs, f.v[EL_ANGE] = ange, f.v[EL_DIR] = dir ? 1 : 0;
  return f;
}

// ctrl has to hold eight reals, four points as x, y pairs in curve order.
Figure make_bezier(const double ctrl[8]) {
  Figure f{};
  f.figure_kind = kFigBezier;
  for (int i = 0; i < 8; ++i) f.v[i] = ctrl[i];
  return f;
}

// The values a kind does not use are filled with zero, here the last two and for a circle the last
// three.
Bound bound_line(double xs, double ys, double xe, double ye) { return Bound{LINE_CLIPP, {xs, ys, xe, ye, 0, 0}}; }

Bound bound_arc(double xs, double ys, double xt, double yt, double xe, double ye) {
  return Bound{ARC_CLIPP, {xs, ys, xt, yt, xe, ye}};
}

Bound bound_circle(double cx, double cy, double r) { return Bound{CIRC_CLIPP, {cx, cy, r, 0, 0, 0}}; }

}  // namespace cutter
