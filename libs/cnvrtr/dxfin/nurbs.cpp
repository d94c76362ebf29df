/*
 * Collects the knots, weights and control points of a spline one group code at a time, then
 * evaluates the curve into vertex records. PARAM_BUFF_PUT_NURBS fills the single shared state `n`.
 * SPLINE_SHAPE_PUT later converts its control points to world coordinates in place, and
 * nurbs_vertices walks the knot spans and passes each point through a three-slot window that adds
 * segment lengths. Evaluation ends by emptying the state, so a collected spline can be evaluated
 * once. When there are too few control points or knots, the shape is built from the point buffer
 * by spline_fit_vertices instead.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/nurbs.h"

#include <cmath>

#include "cnvgeom/cnvgeom.h"
#include "cnvrtr/result_text.h"
#include "cnvtext/cnvtext.h"
#include "core/elemwrite.h"
#include "core/logfile.h"
#include "core/shape_io.h"
#include "dxfin/convert_parts.h"
#include "dxfin/driver.h"
#include "dxfin/params.h"
#include "dxfin/spline_fit.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "dxfin/values.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

// One absolute tolerance for knot differences, parameters, weight sums and point distances alike;
// it does not scale with the drawing.
constexpr double kTol = 1e-5;
constexpr int kOrderMax = 10;  // basis functions up to order 10

// The weight starts at 1, so a spline without any code 41 is evaluated as a non-rational one.
struct Ctl {
  double x = 0, y = 0, z = 0, w = 1;
};

struct WinPoint {
  double x = 0, y = 0, ang = 0;
};

// ctl_cnt and weight_cnt advance separately because weights may arrive as a list of their own,
// before the points. The store is as long as the larger of the two counts.
struct Nurbs {
  std::vector<Ctl> ctl;  // entries: control points and weights by position
  int32_t ctl_cnt = 0, weight_cnt = 0;
  std::vector<double> knots;
  double tx = 0, ty = 0, tz = 0;  // the control point being assembled
  bool fx = false, fy = false;
  bool ctl_refused = false, knot_refused = false;
  bool last_stored = false;  // the control point just completed is in the store
  int32_t divide = kNurbsDivide;
  // The output window of the writer: the last three points evaluated.
  WinPoint win[3];
  int32_t put_cnt = 0;
  std::vector<conta_point_rec>* out = nullptr;
};
Nurbs n;

// Logs a full store once per spline: `once` is the caller's flag, and NURBS_INIT clears it.
void refuse(bool& once, int32_t code, const char* msg) {
  if (once) return;
  once = true;
  qor::PStr m(msg);
  draw::log(code, m.raw());
}

// Entry `count` (1-based) of the control-point store, made when new; null
// when the store is full.
Ctl* ctl_entry(int32_t count) {
  // The pointer returned lasts only until the next resize of the store, so callers use it at once.
  if (count < 1 || count > kNurbsCtlMax) return nullptr;
  if (static_cast<int32_t>(n.ctl.size()) < count) n.ctl.resize(static_cast<size_t>(count));
  return &n.ctl[static_cast<size_t>(count - 1)];
}

// The limits are spelled out in these texts and not taken from kNurbsCtlMax and kNurbsKnotMax;
// changing a limit means changing its text too.
const char kCtlFull[] = "DXFのスプラインの制御点が2500点を超えました。超えた値は読み込みません。";
const char kKnotFull[] = "DXFのスプラインのノットが2650個を超えました。超えた値は読み込みません。";

void put_ctl_point_xy(double x, double y) {
  Ctl* c = ctl_entry(n.ctl_cnt + 1);
  // Remembered for the codes 30 and 41 that may follow: after a refusal ctl_cnt still points at
  // the previous point, which they must not overwrite.
  n.last_stored = c != nullptr;
  if (c == nullptr) {
    refuse(n.ctl_refused, kNurbsCtlMax, kCtlFull);
    return;
  }
  ++n.ctl_cnt;
  c->x = x;
  c->y = y;
}

// PUT_WEIGHT_DATA.
void put_weight(double w) {
  Ctl* c = ctl_entry(n.weight_cnt + 1);
  if (c == nullptr) {
    refuse(n.ctl_refused, kNurbsCtlMax, kCtlFull);
    return;
  }
  ++n.weight_cnt;
  c->w = w;
}

void put_knot(double v) {
  if (static_cast<int32_t>(n.knots.size()) >= kNurbsKnotMax) {
    refuse(n.knot_refused, kNurbsKnotMax, kKnotFull);
    return;
  }
  n.knots.push_back(v);
}

// Knot `i` (1-based); one beyond those stored reads as 0.
double knot(int32_t i) {
  return i >= 1 && i <= static_cast<int32_t>(n.knots.size()) ? n.knots[static_cast<size_t>(i - 1)] : 0.0;
}
const Ctl& ctl(int32_t i) {
  static const Ctl none{};
  return i >= 1 && i <= static_cast<int32_t>(n.ctl.size()) ? n.ctl[static_cast<size_t>(i - 1)] : none;
}

// Cox-de Boor: the basis functions of order `re` at t of the span whose
// local knots are knot(knot_s + i); bf[J] belongs to control point
// knot_s + J.
bool DE_BOOR_COX(double t, int32_t k, int32_t pnt_cnt, int32_t knot_s, int32_t knot_cnt, int32_t re,
                 double bf[kOrderMax]) {
  // Local knots count from 0: kap(0) is knot(knot_s), while knot() itself counts from 1.
  auto kap = [&](int32_t i) { return knot(knot_s + i); };
  // Row is the order, column the function. The spare last column lets b[kk - 1][j + 1] read a zero
  // when j is l, even for l = 10.
  double b[kOrderMax + 1][kOrderMax + 2] = {};
  int32_t l = -1;
  for (int32_t i = k - 1; i <= knot_cnt - k; ++i) {
    // Empty spans are passed over. The tolerance at the upper end keeps t equal to the end knot in
    // this span, since the first match wins.
    if (kap(i + 1) > kap(i) && t - kap(i) > -kTol && t - kap(i + 1) < kTol) {
      l = i;
      break;
    }
  }
  if (l < 0 || l > kOrderMax) return false;
  b[1][l] = 1.0;
  for (int32_t kk = 2; kk <= re; ++kk) {
    for (int32_t j = l - kk + 1; j <= l; ++j) {
      if (j < 0) continue;
      const double d1 = kap(j + kk - 1) - kap(j), d2 = kap(j + kk) - kap(j + 1);
      // A term over a zero knot difference counts as 0, the usual convention for repeated knots.
      const double a = std::fabs(d1) <= kTol ? 0.0 : (t - kap(j)) / d1 * b[kk - 1][j];
      const double c = std::fabs(d2) <= kTol ? 0.0 : (kap(j + kk) - t) / d2 * b[kk - 1][j + 1];
      b[kk][j] = a + c;
    }
  }
  for (int32_t j = 0; j < pnt_cnt && j < kOrderMax; ++j) bf[j] = b[re][j];
  return true;
}

bool MAKE_THROUGH_POINT(double t, int32_t k, int32_t pnt_s, int32_t pnt_cnt, int32_t knot_s, int32_t knot_cnt,
                        double& x, double& y) {
  double bf[kOrderMax] = {};
  if (!DE_BOOR_COX(t, k, pnt_cnt, knot_s, knot_cnt, k, bf)) return false;
  double x1 = 0, y1 = 0, w = 0;
  // Weighted sums of the k control points that act on this span; dividing by the summed weight
  // below gives the rational point.
  for (int32_t j = 0; j < k; ++j) {
    const Ctl& p = ctl(pnt_s + j);
    x1 += p.w * bf[j] * p.x;
    y1 += p.w * bf[j] * p.y;
    w += p.w * bf[j];
  }
  if (std::fabs(w) <= kTol) return false;
  x = x1 / w;
  y = y1 / w;
  return true;
}

// Puts the direction of the tangent at t into `angle`. The curve is taken as (wx, wy, w): a0 is
// its value, a1 its first derivative, and the quotient rule turns both into dx and dy.
bool MAKE_CURVATURE_RADIUS(double t, int32_t k, int32_t pnt_s, int32_t pnt_cnt, int32_t knot_s, int32_t knot_cnt,
                           double& angle) {
  double q[kOrderMax][3] = {};
  for (int32_t j = 0; j < k; ++j) {
    const Ctl& p = ctl(pnt_s + j);
    q[j][0] = p.w * p.x;
    q[j][1] = p.w * p.y;
    q[j][2] = p.w;
  }
  double nb[kOrderMax] = {};
  if (!DE_BOOR_COX(t, k, pnt_cnt, knot_s, knot_cnt, k, nb)) return false;
  double a0[3] = {};
  for (int32_t j = 0; j < k; ++j)
    for (int c = 0; c < 3; ++c) a0[c] += nb[j] * q[j][c];
  if (std::fabs(a0[2]) < kTol) return false;
  double mb[kOrderMax] = {};
  // The derivative has one order less, so it needs the basis of order k - 1; in the k knot
  // intervals used here its functions 1 to k - 1 are the non-zero ones.
  if (!DE_BOOR_COX(t, k, pnt_cnt, knot_s, knot_cnt, k - 1, mb)) return false;
  double d[kOrderMax][3] = {};
  for (int32_t j = 1; j < k; ++j) {
    const double dk = knot(knot_s + j + k - 1) - knot(knot_s + j);
    // Control points of the derivative. For k = 4, knot_s = 1 and knots 0 0 0 0 1 1 1 1, j = 1
    // gives dk = knot(5) - knot(2) = 1 and d[1] = 3 * (q[1] - q[0]). Over a zero knot difference
    // the previous one is repeated.
    for (int c = 0; c < 3; ++c) d[j][c] = std::fabs(dk) > kTol ? (k - 1) / dk * (q[j][c] - q[j - 1][c]) : d[j - 1][c];
  }
  double a1[3] = {};
  for (int32_t j = 1; j < k; ++j)
    for (int c = 0; c < 3; ++c) a1[c] += mb[j] * d[j][c];
  const double ww = a0[2] * a0[2];
  if (std::fabs(ww) < kTol) return false;
  angle = cnvgeom::GM_ATN2((a0[2] * a1[1] - a1[2] * a0[1]) / ww, (a0[2] * a1[0] - a1[2] * a0[0]) / ww);
  return true;
}

bool same_point(const WinPoint& a, double x, double y) {
  return std::fabs(a.x - x) < kTol && std::fabs(a.y - y) < kTol;
}

// Slot `no` (0..2) of the window as a vertex: its length is the distance
// to the slot after it, 0 for the last.
void put_slot(int no, bool last) {
  const WinPoint& p = n.win[no];
  const float len = last ? 0.0f
                         : static_cast<float>(std::hypot(n.win[no + 1].x - p.x, n.win[no + 1].y - p.y));
  n.out->push_back(conta_point_rec{p.x, p.y, p.ang, len, len});
}

// A vertex carries the distance to its successor, so it is written one point late. With A, B, C,
// D: the arrival of C writes A and B, D writes C, and flush_window writes D with length 0. Lengths
// are measured after the coordinate transform.
void DB_PUT_DATA(uint8_t* dbcb, double x, double y, double ang) {
  COORD_TRANS_POINT(dbcb, x, y);
  COORD_TRANS_ANGLE(dbcb, ang);
  ++n.put_cnt;
  if (n.put_cnt <= 3) {
    n.win[n.put_cnt - 1] = WinPoint{x, y, ang};
    if (n.put_cnt == 3) {
      put_slot(0, false);
      put_slot(1, false);
    }
    return;
  }
  // Adjoining spans both evaluate their common knot; the second copy is dropped and the count
  // taken back.
  if (same_point(n.win[2], x, y)) {
    --n.put_cnt;
    return;
  }
  n.win[0] = n.win[1];
  n.win[1] = n.win[2];
  n.win[2] = WinPoint{x, y, ang};
  put_slot(1, false);
}

// The rest of the window once the curve is evaluated: the last point, or
// the one or two points of a curve that never filled the window (they are
// not written on arrival, and the empty slots are no points of it).
void flush_window() {
  if (n.put_cnt >= 3) {
    put_slot(2, true);
  } else if (n.put_cnt == 2) {
    put_slot(0, false);
    put_slot(1, true);
  } else if (n.put_cnt == 1) {
    put_slot(0, true);
  }
}

void NURBS_1SEGMENT_MAKE_AND_PUT(uint8_t* dbcb, int32_t k, int32_t pnt_s, int32_t pnt_cnt, int32_t knot_s,
                                 int32_t knot_cnt) {
  // For k = 4 and knots 0 0 0 0 1 1 1 1, segment 1 runs from knot(4) = 0 to knot(5) = 1.
  const double ts = knot(pnt_s + k - 1), te = knot(pnt_s + k);
  const double dt = (te - ts) / n.divide;
  // The step is tested, not the span: repeated knots, and spans no longer than divide * kTol, add
  // no points.
  if (dt <= kTol) return;
  for (int32_t i = 0; i <= n.divide; ++i) {
    double t = ts + dt * i;
    // Rounding in ts + dt * i may pass the end of the span.
    if (t > te) t = te;
    double x = 0, y = 0, ang = 0;
    if (MAKE_THROUGH_POINT(t, k, pnt_s, pnt_cnt, knot_s, knot_cnt, x, y) &&
        MAKE_CURVATURE_RADIUS(t, k, pnt_s, pnt_cnt, knot_s, knot_cnt, ang))
      DB_PUT_DATA(dbcb, x, y, ang);
  }
}

}  // namespace

// Also puts the divide count back to its default, so SET_NURBS_SEGMENT_DIVIDE_COUNT has to be
// called after this. The half-read point is left to NURBS_INIT_FOR_PARA.
void NURBS_INIT() {
  n.ctl.clear();
  n.ctl_cnt = n.weight_cnt = 0;
  n.knots.clear();
  n.ctl_refused = n.knot_refused = n.last_stored = false;
  n.put_cnt = 0;
  for (WinPoint& w : n.win) w = WinPoint{};
  SET_NURBS_SEGMENT_DIVIDE_COUNT(kNurbsDivide);
}

void NURBS_INIT_FOR_PARA() {
  n.tx = n.ty = n.tz = 0.0;
  n.fx = n.fy = false;
}

void NURBS_FINISH() {
  // Swapping with empty vectors gives the memory back, which clear() would not do.
  std::vector<Ctl>().swap(n.ctl);
  std::vector<double>().swap(n.knots);
  NURBS_INIT();
  NURBS_INIT_FOR_PARA();
}

void SET_NURBS_SEGMENT_DIVIDE_COUNT(int32_t Count) { n.divide = Count > 0 ? Count : kNurbsDivide; }

void PARAM_BUFF_PUT_NURBS(int32_t code, std::string_view Data, bool* rtn) {
  *rtn = true;
  const bool both = n.fx && n.fy;
  // A completed point stays open only for its own 30 and 41; after another code, a 41 belongs to
  // the separate weight list again.
  if (both && code != 10 && code != 20 && code != 30 && code != 41) n.fx = n.fy = false;
  switch (code) {
    case 10:
    case 20:
      // A 10 or 20 after a completed pair starts the next point, which again needs both
      // coordinates.
      if (n.fx && n.fy) n.fx = n.fy = false;
      if (code == 10) {
        n.tx = val_real(Data);
        n.fx = true;
      } else {
        n.ty = val_real(Data);
        n.fy = true;
      }
      if (n.fx && n.fy) put_ctl_point_xy(n.tx, n.ty);
      break;
    case 30:
      n.tz = val_real(Data);
      if (n.fx && n.fy && n.last_stored) n.ctl[static_cast<size_t>(n.ctl_cnt - 1)].z = n.tz;
      break;
    case 41:
      if (n.fx && n.fy) {
        if (n.last_stored) n.ctl[static_cast<size_t>(n.ctl_cnt - 1)].w = val_real(Data);
      } else {
        put_weight(val_real(Data));
      }
      break;
    case 40: put_knot(val_real(Data)); break;
    default: *rtn = false; break;
  }
}

bool CHECK_CAN_WRITE_NURBS() {
  // Code 71 holds the degree, the order is one more: a cubic has k = 4 and needs at least 4
  // control points and 8 knots, enough for one span.
  const int32_t k = GET_PARA60_79(71) + 1;
  return n.ctl_cnt >= k && static_cast<int32_t>(n.knots.size()) >= 2 * k;
}

int16_t GET_NURBS_CTL_POINT_MAX() { return static_cast<int16_t>(n.ctl_cnt); }

void GET_NURBS_CTL_POINT(int32_t index, double* X, double* Y, double* Z) {
  const Ctl& c = ctl(index);
  *X = c.x;
  *Y = c.y;
  *Z = c.z;
}

void PUT_NURBS_CTL_POINT(int32_t index, double X, double Y, double Z) {
  // Bounded by ctl_cnt and not by the store, which may be longer when more weights than points
  // came in.
  if (index < 1 || index > n.ctl_cnt) return;
  Ctl& c = n.ctl[static_cast<size_t>(index - 1)];
  c.x = X;
  c.y = Y;
  c.z = Z;
}

// GET_WEIGHT.
double GET_NURBS_WEIGHT(int32_t index) { return ctl(index).w; }
int32_t GET_NURBS_KNOT_MAX() { return static_cast<int32_t>(n.knots.size()); }

// Refuses knots that decrease and too many empty spans in a row. `counter` starts at k - 1, so an
// empty first span fails at once; a non-empty span sets it to 1. For k = 4, two empty spans after
// it reach 3 and pass, a third reaches 4 and fails.
bool IS_KNOTVCT_PROPERLY(int32_t Kaisuu, int32_t PntCnt, int32_t KnotCnt) {
  const int32_t k = Kaisuu;
  int32_t counter = k - 1;
  for (int32_t s = 1; s <= n.ctl_cnt - PntCnt + 1; ++s) {
    const double ts = knot(s + k - 1), te = knot(s + KnotCnt - k);
    if (te > ts) counter = 0;
    ++counter;
    if (ts - te > kTol || counter >= k) return false;
  }
  return true;
}

std::vector<conta_point_rec> nurbs_vertices(uint8_t* dbcb, int32_t* rtn) {
  std::vector<conta_point_rec> out;
  const int32_t k = GET_PARA60_79(71) + 1;
  // Orders 3 to 9 are evaluated, within the kOrderMax tables. `rtn` is written only on refusal, so
  // the caller sets it beforehand.
  if (k > 2 && k < 10 && IS_KNOTVCT_PROPERLY(k, k, 2 * k)) {
    n.out = &out;
    n.put_cnt = 0;
    // One segment per k neighbouring control points: 6 points of order 4 give 3 segments.
    for (int32_t s = 1; s <= n.ctl_cnt - k + 1; ++s) NURBS_1SEGMENT_MAKE_AND_PUT(dbcb, k, s, k, s, 2 * k);
    flush_window();
    n.out = nullptr;
  } else {
    *rtn = NURBS_ERROR_DXFDATA_BROKEN;
    qor::PStr m(cnvrtr::result_message(NURBS_ERROR_DXFDATA_BROKEN));
    draw::log(NURBS_ERROR_DXFDATA_BROKEN, m.raw());
  }
  NURBS_FINISH();
  return out;
}

void SPLINE_PRIMITIVE_DBPUT_FROM_NURB(uint8_t* dbcb, int32_t* rtn) {
  for (const conta_point_rec& v : nurbs_vertices(dbcb, rtn)) draw::put(dbcb, &v, static_cast<int16_t>(sizeof v));
}

void SPLINE_SHAPE_PUT(uint8_t* dbcb, bool insflg, int32_t* RTN) {
  int16_t lay = 0, pen = 0;
  LAYPEN_GET(false, &lay, &pen);
  if (lay >= 0 && pen > 0) {
    OCS_TRANS_SET(PARAM_REAL(210), PARAM_REAL(220), PARAM_REAL(230));
    shape s{};
    s.prm_kind = PKD_CONTA;
    s.conta.layno = lay;
    s.conta.penno = pen;
    line_kind(s);
    s.conta.vfno = DXFIN_ZUBAN();
    const bool nurbs = CHECK_CAN_WRITE_NURBS();
    if (nurbs) {
      for (int32_t i = 1; i <= GET_NURBS_CTL_POINT_MAX(); ++i) {
        double x = 0, y = 0, z = 0;
        GET_NURBS_CTL_POINT(i, &x, &y, &z);
        // Converted before the evaluation, so the tangents too come from world coordinates; the
        // weights stay as read.
        to_world(x, y, z, POLY_OBJ_FLG());
        PUT_NURBS_CTL_POINT(i, x, y, z);
      }
    } else {
      buffer_to_world(POLY_OBJ_FLG());
    }
    if (nurbs || POLY_POINT_BUFFER_MAX() >= 2) {
      BEGIN_VERTEX_SHAPE();
      const std::vector<conta_point_rec> v =
          nurbs ? nurbs_vertices(dbcb, RTN) : spline_fit_vertices(dbcb, POLY_CLOSED());
      // The vertices are made before the shape header is written, so a refused or empty curve
      // leaves no shape without points.
      if (!v.empty()) {
        draw::eof(dbcb);
        draw::write(dbcb, s);
        for (const conta_point_rec& p : v) draw::put(dbcb, &p, static_cast<int16_t>(sizeof p));
        draw::close(dbcb);
      }
      END_VERTEX_SHAPE();
    }
  }
  // Needed here as well: without a valid layer and pen, or on the fit-point path, nurbs_vertices
  // has not emptied the state. A second call does no harm.
  NURBS_FINISH();
  if (!insflg) OCS_TRANS_OFF();
}

}  // namespace cnvrtr::dxfin
