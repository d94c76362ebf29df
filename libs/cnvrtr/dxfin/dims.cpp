/*
 * Lays out dimensions as text, lines, arcs and arrowed lines and writes them as one set.
 * DIMENSDATAPUT keeps the data of one dimension; DIMENSIONPRIMITIVEPUT later transforms a copy and
 * picks the routine for its kind. That routine clears the record buffer, lets a layout and the
 * extension lines fill it, and ends in DIMENSIONDBWRITE, which writes and clears it. The kept
 * dimension and the buffer are shared by all of this without a lock, so dimensions must be handled
 * one after the other.
 */
#include "dxfin/drawcalls.h"
#include "dxfin/dims.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "cnvgeom/cnvgeom.h"
#include "core/cal_srv.h"
#include "core/elemwrite.h"
#include "core/shape_io.h"
#include "dxfin/tables.h"
#include "dxfin/transform.h"
#include "qcore/text.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::dxfin {
namespace {

constexpr double kEps = 0.00001;

// The definition points are indexed by the last digit of their group codes, so x[3] and y[3] come
// from 13 and 23. Type -1 means that nothing has been stored yet.
struct DimData {
  int32_t type = -1;
  double x[7] = {}, y[7] = {};
  double ang = 0.0;
  int16_t font = 0;
  double size = 0.0;
  std::string text;
};
// A single slot: the next DIMENSDATAPUT overwrites it, and writing the dimension does not empty
// it.
DimData g_dim;

std::vector<DimRecord> g_buf;
// Sum of compact_size over g_buf; the two must change together.
int32_t g_bytes = 0;

// Bytes of the compact record of each kind, its 16-bit kind included.
int32_t compact_size(const DimRecord& r) {
  switch (r.s.prm_kind) {
    case PKD_Line: return 34;
    case PKD_Arch: return 50;
    case PKD_Circle: return 26;
    // A string costs its characters on top of the fixed part: 10 bytes of text count as 61.
    case PKD_STRING: return 51 + static_cast<int32_t>(r.text.size());
    case PKD_PCLine:
    case PKD_CSZLine: return 62;
    case PKD_SZLine: return 46;
    default: return 0;
  }
}

struct Pt {
  double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(double k, Pt a) { return {k * a.x, k * a.y}; }
double dist(Pt a, Pt b) { return std::hypot(b.x - a.x, b.y - a.y); }

// In the layouts arwp 1 puts the arrow at the start, 2 at the end, 3 at both and 0 at neither.
DimRecord measure(int16_t arwk, int16_t arwp, double arws, Pt s, Pt e) {
  DimRecord r;
  r.s.prm_kind = PKD_SZLine;
  r.s.measure.arwk = arwk;
  r.s.measure.arwp = arwp;
  r.s.measure.arws = arws;
  r.s.measure.xs = s.x;
  r.s.measure.ys = s.y;
  r.s.measure.xe = e.x;
  r.s.measure.ye = e.y;
  return r;
}
Pt start_of(const DimRecord& r) { return {r.s.measure.xs, r.s.measure.ys}; }
Pt end_of(const DimRecord& r) { return {r.s.measure.xe, r.s.measure.ye}; }
void set_start(DimRecord& r, Pt p) {
  r.s.measure.xs = p.x;
  r.s.measure.ys = p.y;
}
void set_end(DimRecord& r, Pt p) {
  r.s.measure.xe = p.x;
  r.s.measure.ye = p.y;
}

// An extension line from the origin towards the foot: it starts length_l2
// off the origin and overshoots the foot by length_l1.
void DIMENSION_ASSIST_LINE_MAKE(const dimmode& dm, Pt o, Pt f) {
  if (!dm.dim_mode1_rec.assist_rec.flg) return;
  const double len = dist(o, f);
  Pt u{};
  if (len > 0) u = (1.0 / len) * (f - o);
  const Pt s = o + dm.dim_mode2_rec.length_l2 * u;
  const Pt e = f + dm.dim_mode2_rec.length_l1 * u;
  // Also covers an origin lying on its foot: the direction stays zero, both ends coincide and
  // nothing is put. With origin and foot 10 apart, length_l2 1 and length_l1 2, the line runs from
  // 1 to 12.
  if (!(dist(s, e) > 0)) return;
  DimRecord r;
  r.s.prm_kind = PKD_Line;
  r.s.line.xs = s.x;
  r.s.line.ys = s.y;
  r.s.line.xe = e.x;
  r.s.line.ye = e.y;
  DIMENSIONBUFFPUT(r);
}

// The foot of the perpendicular from p on the line through a and b; it may lie outside the two
// points.
Pt foot(Pt p, Pt a, Pt b) {
  Pt f{};
  double d = 0;
  cnvgeom::GM_PRLN(p.x, p.y, a.x, a.y, b.x, b.y, f.x, f.y, d);
  return f;
}

// Both linear kinds: the dimension line through K along dir, extension
// lines from O1 and O2 to their feet on it.
void linear_put(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font, std::string_view text,
                const dimmode& dm, Pt o1, Pt o2, Pt k, Pt dir) {
  // Cleared first, so that an early return leaves no records of an earlier dimension behind.
  DIMENSIONBUFFINIT();
  // Only the direction of dir counts, not its length: one caller passes a unit vector, the other
  // the difference of the origins.
  const Pt k2 = k + dir;
  const Pt f1 = foot(o1, k, k2), f2 = foot(o2, k, k2);
  // Feet that coincide leave a dimension line without length, so nothing is written.
  if (cnvgeom::GSAM_PNT(f1.x, f1.y, f2.x, f2.y)) return;
  const int16_t side = DIM_SET_SIDE(k.x, k.y, f1.x, f1.y, f2.x, f2.y);
  DIMENSIONLINEPUT(dbcb, DIM_2PNT, f1.x, f1.y, f2.x, f2.y, Font, text, dm, side);
  DIMENSION_ASSIST_LINE_MAKE(dm, o1, f1);
  DIMENSION_ASSIST_LINE_MAKE(dm, o2, f2);
  DIMENSIONDBWRITE(dbcb, vfno, layno, penno, Font);
}

double text_length(uint8_t* dbcb, int16_t Font, const dimmode& dm, std::string_view text) {
  // Length 0 makes the layouts use the unbroken form, which needs no gap for a text.
  if (text.empty()) return 0.0;
  const qor::PStr t(text);
  // Measured at the str_size of the conditions, so the height from the file must be put there
  // before this is called.
  return std::fabs(draw::string_length(dbcb, Font, 0.0, dm.dim_mode1_rec.dim_arrow_rec.str_size, 1.0, t.raw()));
}

double angle_of(Pt from, Pt to) {
  double a = 0;
  cnvgeom::GM_LANG(from.x, from.y, to.x, to.y, a);
  return a;
}

// The angle of the arc's middle: the start raised by 2 pi once when
// negative, the end raised until it is not below the start.
double GM_MID_ANG(double angs, double ange) {
  const double two_pi = cnvgeom::kGeoTwoPi;
  angs = few_turns(angs);
  ange = few_turns(ange);
  if (angs < 0) angs += two_pi;
  while (ange < angs) ange += two_pi;
  double t = (angs + ange) / 2;
  // From 7 pi / 4 to pi / 2 the end is raised to 5 pi / 2, the mean is 17 pi / 8, and the result
  // is pi / 8.
  if (t > two_pi) t -= two_pi;
  return t;
}

DimRecord arc_measure(int16_t arwk, int16_t arwp, double arws, Pt s, Pt t, Pt e) {
  DimRecord r;
  r.s.prm_kind = PKD_CSZLine;
  r.s.ameasure.arwk = arwk;
  r.s.ameasure.arwp = arwp;
  r.s.ameasure.arws = arws;
  r.s.ameasure.xs = s.x;
  r.s.ameasure.ys = s.y;
  r.s.ameasure.xt = t.x;
  r.s.ameasure.yt = t.y;
  r.s.ameasure.xe = e.x;
  r.s.ameasure.ye = e.y;
  return r;
}

// 1 and 2 name opposite ends, so they change places when a record is reversed; 0 and 3 hold for
// both ends and stay.
int16_t swapped_arwp(int16_t p) { return p == 1 ? 2 : p == 2 ? 1 : p; }

// Arcs whose middle lies above pi / 6 and at most pi run the other way.
void ARC_POINT_CHG(DimRecord& r, Pt o) {
  const double a = angle_of(o, {r.s.ameasure.xt, r.s.ameasure.yt});
  if (!(a > cnvgeom::kGeoPi / 6 && a <= cnvgeom::kGeoPi)) return;
  const double xs = r.s.ameasure.xs, ys = r.s.ameasure.ys;
  r.s.ameasure.xs = r.s.ameasure.xe;
  r.s.ameasure.ys = r.s.ameasure.ye;
  r.s.ameasure.xe = xs;
  r.s.ameasure.ye = ys;
  // The ends were exchanged, so the arrow code follows and the arrow stays at the same place in
  // the drawing. The through point is unaffected.
  r.s.ameasure.arwp = swapped_arwp(r.s.ameasure.arwp);
}

// The dimension's text from `st` to `en`, upright, of height `size`.
void set_text(DimRecord& txt, Pt st, Pt en, double size, std::string_view text) {
  txt.s.prm_kind = PKD_STRING;
  txt.s.str.size = size;
  txt.s.str.sx = st.x;
  txt.s.str.sy = st.y;
  txt.s.str.ex = en.x;
  txt.s.str.ey = en.y;
  txt.s.str.dir = 0.0;
  txt.text = std::string(text);
}

// Changes the running direction only; line and arrow stay where they were.
void reverse_measure(DimRecord& r) {
  const Pt s = start_of(r), e = end_of(r);
  set_start(r, e);
  set_end(r, s);
  r.s.measure.arwp = swapped_arwp(r.s.measure.arwp);
}

}  // namespace

void DIMENSDATAPUT(std::string_view MOJI, int32_t mode70, const double x[7], const double y[7], double ang50,
                   int16_t Font, double size) {
  g_dim.type = mode70;
  for (int i = 0; i < 7; ++i) {
    g_dim.x[i] = x[i];
    g_dim.y[i] = y[i];
  }
  const double two_pi = cnvgeom::kGeoTwoPi;
  ang50 = few_turns(ang50);
  while (ang50 < -kEps) ang50 += two_pi;
  while (ang50 > two_pi - kEps) ang50 -= two_pi;
  // Angles close to 0 or to a whole turn all become exactly 0: 2 pi - 0.000001 was lowered to
  // -0.000001 by the loop and is levelled here.
  if (std::fabs(ang50) <= kEps) ang50 = 0.0;
  g_dim.ang = ang50;
  g_dim.font = Font;
  g_dim.size = size;
  // At most 80 bytes are kept, and the cut does not split a character.
  g_dim.text = std::string(MOJI.substr(0, qor::safe_cut(MOJI, 80)));
}

void DIMENSIONBUFFINIT() {
  g_buf.clear();
  g_bytes = 0;
}

bool DIMENSIONBUFFPUT(const DimRecord& r) {
  const int32_t n = compact_size(r);
  // A refused record changes neither the list nor the sum, so a smaller one may still fit
  // afterwards.
  if (static_cast<int32_t>(g_buf.size()) >= kDimBuffRecords || g_bytes + n > kDimBuffBytes) return false;
  g_buf.push_back(r);
  g_bytes += n;
  return true;
}

const std::vector<DimRecord>& DIMENSIONBUFF() { return g_buf; }

// Gives the buffered records their common layer, pen and line font, writes them in the order they
// were put, and closes with a set record. An empty buffer writes nothing, not even the set.
void DIMENSIONDBWRITE(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font) {
  if (g_buf.empty()) return;
  for (const DimRecord& r : g_buf) {
    shape s = r.s;
    // The header fields are set through the point member for all kinds, which relies on the
    // records sharing that part of the layout.
    s.point.layno = layno;
    s.point.vfno = vfno;
    s.point.penno = penno;
    if (s.prm_kind == PKD_STRING) {
      s.str.font = Font;
      s.str.ratio = 1.0;
    }
    draw::eof(dbcb);
    // The numbers kept here for each record are put into the set record at the end, tying the
    // primitives of the dimension together.
    draw::keep_number(dbcb);
    draw::write(dbcb, s);
    if (s.prm_kind == PKD_STRING) {
      const qor::PStr p(r.text);
      // The characters belong to the record just written, so they must follow it before the close.
      draw::str(dbcb, p.raw());
    }
    draw::close(dbcb);
  }
  shape set{};
  set.set.pkd = PKD_SETPRM;
  set.set.set_kind = 0;
  std::memset(set.set.set_name, ' ', sizeof set.set.set_name);
  draw::eof(dbcb);
  draw::write(dbcb, set);
  draw::put_numbers(dbcb);
  draw::close(dbcb);
  DIMENSIONBUFFINIT();
}

int16_t DIM_SET_SIDE(double kx, double ky, double x1, double y1, double x2, double y2) {
  const Pt f = foot({kx, ky}, {x1, y1}, {x2, y2});
  const double L = std::hypot(x2 - x1, y2 - y1);
  if (L <= 0) return SIDE_C;
  const double r1 = dist(f, {x1, y1}) / L, r2 = dist(f, {x2, y2}) / L;
  // Distances are fractions of the length. With length 10, a foot at 4 gives 0.4 and 0.6 and
  // counts as between; at 12 the first is 1.2. The slack keeps a foot right on an end point
  // inside.
  if (r1 <= 1.00001 && r2 <= 1.00001) return SIDE_C;
  return r1 < 1.00001 ? SIDE_S : SIDE_E;
}

void DIM_LINE_LAYOUT(int16_t subcmd, double xs, double ys, double xe, double ye, std::string_view text, double T,
                     dimmode dm, int16_t side) {
  const DimArrowRec& ar = dm.dim_mode1_rec.dim_arrow_rec;
  const DimMode2Rec& m2 = dm.dim_mode2_rec;
  // The layout works from left to right, or upwards on a vertical line, so the text is not upside
  // down. `forward` remembers whether the caller's order was kept, which the radius and half forms
  // need below.
  const bool forward = xe - xs > 0 || (std::fabs(xe - xs) < kEps && ye - ys > 0);
  Pt S{xs, ys}, E{xe, ye};
  if (!forward) {
    // The side is relative to the ends, so it has to be exchanged with them.
    std::swap(S, E);
    if (side == SIDE_S)
      side = SIDE_E;
    else if (side == SIDE_E)
      side = SIDE_S;
  }
  const double L = dist(S, E);
  if (!(L > 0)) return;
  const Pt u = (1.0 / L) * (E - S);
  Pt M = 0.5 * (S + E);
  // n points to the left of the line, which is up for a line running right; d is the direction of
  // the text.
  Pt n{-u.y, u.x}, d = u;
  const double a = m2.length_l4, p = m2.length_s1 * ar.str_size, arws = ar.arw_size;
  // The candidates: the whole line, and a short piece outside either end whose arrow points at
  // that end. The sel_ flags decide which are put.
  DimRecord dl = measure(ar.arw_kind, 3, arws, S, E);
  DimRecord ss = measure(ar.arw_kind, 2, arws, S - a * u, S);
  DimRecord es = measure(ar.arw_kind, 1, arws, E, E + a * u);
  bool sel_dl = false, sel_ss = false, sel_es = false;
  // Without a measurable text the unbroken form is used whatever the conditions say.
  const int16_t style = T < kEps ? 0 : ar.dim_kind;
  double h = style == 0 ? m2.length_l4 : ar.str_size / 2;
  double s = -T / 2;
  bool inout = true;
  switch (style) {
    case 0: {  // JIS style 1: the text above an unbroken line
      sel_dl = true;
      h = m2.length_l3;
      if (side == SIDE_C) {
        inout = T < L;
        side = SIDE_E;
      } else {
        inout = false;
      }
      // The text fits but the arrows do not, so they move to the outer pieces. With length 10,
      // text 8 and arrows of 1.5, 11 exceeds 10.
      if (inout && T + 2 * arws > L) {
        sel_ss = sel_es = true;
        dl.s.measure.arwp = 0;
      }
      if (!inout) {
        sel_ss = sel_es = true;
        dl.s.measure.arwp = 0;
        // The outer piece is lengthened to run under the text. With length_l4 5, arrow 2, text 10,
        // str_size 3 and length_s2 0.5 it is 18.5 long; the text's middle is 12 out, so it covers
        // 7 to 17.
        const double D = m2.length_l4 + ar.str_size * m2.length_s2 + T + arws;
        const double D2 = m2.length_l4 + arws + T / 2;
        if (side == SIDE_S) {
          set_start(ss, S - D * u);
          M = S - D2 * u;
        } else {
          set_end(es, E + D * u);
          M = E + D2 * u;
        }
      }
      break;
    }
    case 1:
    case 2: {  // JIS style 2 and ANSI: the line broken around the text
      sel_ss = sel_es = true;
      double B = T;
      if (style == 2) {
        n = {0, 1};
        d = {1, 0};
        // The gap a level text needs along a sloping line: the line leaves the text box through
        // whichever side it meets first. At 45 degrees, length 10 and height 3 give the smaller of
        // 14.1 and 4.24. On a vertical line the first quotient becomes huge and the height
        // decides.
        if (std::fabs(u.y) >= kEps) B = std::min(T / std::fabs(u.x), ar.str_size / std::fabs(u.y));
      }
      // Lowers the base line by half the text height, so the text is centred on the line.
      h = -h;
      // Room for the gap, the clearance p on both sides and two arrow lengths on either side of
      // it. With a gap of 8, p 1 and arrows of 2 that is 14.
      const double W = B + 2 * p + 2 * arws;
      if (side == SIDE_C) {
        inout = W < L;
        side = SIDE_E;
      } else {
        inout = false;
      }
      const Pt A = (B / 2 + p) * u;
      if (inout) {
        // Inside, the outer pieces are replaced by the two halves of the broken line, each with
        // its arrow at the measured point.
        ss = measure(ar.arw_kind, 1, arws, S, M - A);
        es = measure(ar.arw_kind, 2, arws, M + A, E);
      } else {
        sel_dl = true;
        dl.s.measure.arwp = 0;
        // The text follows the outer end of the piece on its side, with clearance p before it.
        M = side == SIDE_S ? start_of(ss) - A : end_of(es) + A;
      }
      break;
    }
    default: return;  // not a layout style
  }
  DimRecord txt;
  const bool sel_txt = !text.empty();
  if (sel_txt) {
    // s is -T / 2, so M is the middle of the text. With M (5, 0), T 4 and h 1 on a level line the
    // text runs from (3, 1) to (7, 1).
    const Pt st = M + h * n + s * d;
    set_text(txt, st, st + T * d, ar.str_size, text);
  }
  switch (subcmd) {
    // The half form loses the piece at the caller's first point, which is es when the ends were
    // exchanged.
    case DIM_HLF:
      (forward ? sel_ss : sel_es) = false;
      break;
    case DIM_2SPA:
      sel_dl = false;
      sel_ss = sel_es = true;
      break;
    default: break;
  }
  if (subcmd == DIM_RADI) {
    // A radius has its arrow only at the caller's second point, the one on the curve; after an
    // exchange that is S, the start of the line.
    dl.s.measure.arwp = forward ? 2 : 1;
    ss.s.measure.arwp = forward ? 0 : 1;
    es.s.measure.arwp = forward ? 2 : 0;
  }
  if ((subcmd == DIM_RADI || subcmd == DIM_DIAM) && !inout) {
    (forward ? sel_ss : sel_es) = false;
    // With the text outside, a diameter carries both arrows on the line itself; the remaining
    // outer piece only leads to the text.
    if (subcmd == DIM_DIAM) dl.s.measure.arwp = 3;
    ss.s.measure.arwp = 0;
    es.s.measure.arwp = 0;
  }
  if (sel_txt) DIMENSIONBUFFPUT(txt);
  if (sel_dl) DIMENSIONBUFFPUT(dl);
  if (sel_ss) DIMENSIONBUFFPUT(ss);
  if (sel_es) DIMENSIONBUFFPUT(es);
}

void DIMENSIONLINEPUT(uint8_t* dbcb, int16_t subcmd, double xs, double ys, double xe, double ye, int16_t Font,
                      std::string_view text, const dimmode& dm, int16_t side) {
  DIM_LINE_LAYOUT(subcmd, xs, ys, xe, ye, text, text_length(dbcb, Font, dm, text), dm, side);
}

void SHITEIKAKUSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                         std::string_view text, const dimmode& dm, double o1x, double o1y, double o2x, double o2y,
                         double kx, double ky, double ang) {
  linear_put(dbcb, vfno, layno, penno, Font, text, dm, {o1x, o1y}, {o2x, o2y}, {kx, ky},
             {std::cos(ang), std::sin(ang)});
}

void HEIKOUSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                     std::string_view text, const dimmode& dm, double o1x, double o1y, double o2x, double o2y,
                     double kx, double ky) {
  // The line runs parallel to the one through the two origins.
  linear_put(dbcb, vfno, layno, penno, Font, text, dm, {o1x, o1y}, {o2x, o2y}, {kx, ky}, {o2x - o1x, o2y - o1y});
}

void DIAMRADSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                      std::string_view text, const dimmode& dm, double x1, double y1, double x2, double y2,
                      bool diameter) {
  // The two points are themselves the ends of the dimension line, so there are no feet to find and
  // no extension lines.
  DIMENSIONBUFFINIT();
  if (cnvgeom::GSAM_PNT(x1, y1, x2, y2)) return;
  DIMENSIONLINEPUT(dbcb, diameter ? DIM_DIAM : DIM_RADI, x1, y1, x2, y2, Font, text, dm, SIDE_C);
  DIMENSIONDBWRITE(dbcb, vfno, layno, penno, Font);
}

void DIM_ARC_LAYOUT(double kx, double ky, double xc, double yc, double rad, double xs, double ys, double xe,
                    double ye, double angs, double ange, std::string_view text, double T, dimmode dm) {
  const DimArrowRec& ar = dm.dim_mode1_rec.dim_arrow_rec;
  const DimMode2Rec& m2 = dm.dim_mode2_rec;
  const double two_pi = cnvgeom::kGeoTwoPi;
  Pt S{xs, ys}, E{xe, ye};
  const Pt O{xc, yc}, K{kx, ky};
  // A negative radius marks a clockwise order. Exchanging ends and angles makes the sweep
  // counter-clockwise, which the rest relies on.
  if (rad < 0) {
    std::swap(S, E);
    std::swap(angs, ange);
    rad = -rad;
  }
  const double t = GM_MID_ANG(angs, ange);
  const Pt Q = O + rad * Pt{std::cos(t), std::sin(t)};
  Pt M = Q;
  const double L = dist(S, E);
  int16_t side = SIDE_C;
  {
    double as = few_turns(angs), ae = few_turns(ange), ak = angle_of(O, K);
    if (as < 0) as += two_pi;
    while (ae < as) ae += two_pi;
    while (ak < as) ak += two_pi;
    // If K lies outside the sweep, the rest of the circle is halved between the two ends. For an
    // arc from 0 to pi / 2 each half is 3 pi / 4, so K at pi belongs to the end and K at 7 pi / 4
    // to the start.
    if (ak > ae) side = ak - ae <= (two_pi - (ae - as)) / 2 ? SIDE_E : SIDE_S;
  }
  const double p = m2.length_s1 * ar.str_size, a = m2.length_l4, arws = ar.arw_size;
  DimRecord arc = arc_measure(ar.arw_kind, 3, arws, S, Q, E);
  // The outer pieces follow the tangents away from the arc: at angle 0 the one at S points
  // straight down.
  DimRecord ss = measure(ar.arw_kind, 1, arws, S, S + a * Pt{std::sin(angs), -std::cos(angs)});
  DimRecord es = measure(ar.arw_kind, 1, arws, E, E + a * Pt{-std::sin(ange), std::cos(ange)});
  DimRecord arc2;
  bool sel_arc = true, sel_ss = false, sel_es = false, split = false;
  // n points outward from the centre and d clockwise, so a text at the top of the circle reads
  // from left to right.
  Pt n{std::cos(t), std::sin(t)}, d{std::sin(t), -std::cos(t)};
  double h = -ar.str_size / 2, s = -T / 2;
  const int16_t style = T < kEps ? 0 : ar.dim_kind;
  if (style == 0) {  // JIS style 1: the text outside an unbroken arc
    h = p;
  } else if (style == 1 || style == 2) {
    sel_ss = true;
    // The straight distance between the ends is compared, not the arc length; a text that does not
    // fit goes outside the end.
    if (side == SIDE_C && L < 2 * p + T) side = SIDE_E;
    if (side == SIDE_C) {  // the arc broken around the text
      split = true;
      const double g = T / 2 + p;
      // The gap is a chord of half length g, and M is its middle, so both cut ends lie on the arc.
      // Radius 5 and g 3 put M at 4 from the centre. The max guards against a gap wider than the
      // circle.
      M = O + std::sqrt(std::max(0.0, rad * rad - g * g)) * n;
      const Pt e1 = M + g * d, s2 = M - g * d;
      // Either part needs a through point of its own; d runs clockwise, so e1 belongs to S and s2
      // to E.
      const double a1 = GM_MID_ANG(angs, angle_of(O, e1)), a2 = GM_MID_ANG(angle_of(O, s2), ange);
      arc = arc_measure(ar.arw_kind, 1, arws, S, O + rad * Pt{std::cos(a1), std::sin(a1)}, e1);
      arc2 = arc_measure(ar.arw_kind, 2, arws, s2, O + rad * Pt{std::cos(a2), std::sin(a2)}, E);
    } else {
      sel_es = true;
      arc.s.ameasure.arwp = 0;
      if (side == SIDE_S) {
        M = end_of(ss);
        s = p;
        n = (1.0 / rad) * (S - O);
        d = {std::sin(angs), -std::cos(angs)};
      } else {
        M = end_of(es);
        // d runs back towards the arc here, so the text starts at its far end, p + T beyond the
        // tangent piece, and finishes p away from it.
        s = -(p + T);
        n = (1.0 / rad) * (E - O);
        d = {std::sin(ange), -std::cos(ange)};
      }
      reverse_measure(es);
    }
  } else {
    return;  // not a layout style
  }
  DimRecord txt;
  const bool sel_txt = !text.empty();
  if (sel_txt) {
    Pt st = M + h * n + s * d;
    if (d.x < 0) {  // read from left to right
      // Starts from the opposite corner so the turned text fills the same box. With start (5, 0),
      // T 4, height 2 and d (-1, 0), the new start is (1, -2) and the text runs to (5, -2).
      st = st + T * d + ar.str_size * Pt{-d.y, d.x};
      d = -1.0 * d;
    }
    set_text(txt, st, st + T * d, ar.str_size, text);
  }
  if (sel_es) {
    const double am = angle_of(O, Q);
    // The reverse of the range tested in ARC_POINT_CHG. es was already reversed once above, so a
    // second time restores its first direction.
    if (am <= cnvgeom::kGeoPi / 6 || am > cnvgeom::kGeoPi) {
      reverse_measure(ss);
      reverse_measure(es);
    }
  } else {
    ARC_POINT_CHG(arc, O);
    if (split) ARC_POINT_CHG(arc2, O);
  }
  if (sel_txt) DIMENSIONBUFFPUT(txt);
  if (sel_arc) DIMENSIONBUFFPUT(arc);
  // When the arc is broken its second part takes the place of the outer piece at S.
  if (split)
    DIMENSIONBUFFPUT(arc2);
  else if (sel_ss)
    DIMENSIONBUFFPUT(ss);
  if (sel_es) DIMENSIONBUFFPUT(es);
}

void DIMENSIONARCHPUT(uint8_t* dbcb, int16_t subcmd, double kx, double ky, double xc, double yc, double rad,
                      double xs, double ys, double xe, double ye, double angs, double ange, int16_t Font,
                      std::string_view text, const dimmode& dm) {
  (void)subcmd;  // the arc layout has one form
  DIM_ARC_LAYOUT(kx, ky, xc, yc, rad, xs, ys, xe, ye, angs, ange, text, text_length(dbcb, Font, dm, text), dm);
}

void KAKUDO3TENSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                         std::string_view text, const dimmode& dm, double vx, double vy, double p1x, double p1y,
                         double p2x, double p2y, double kx, double ky) {
  DIMENSIONBUFFINIT();
  const Pt V{vx, vy}, P1{p1x, p1y}, P2{p2x, p2y}, K{kx, ky};
  const double r = dist(K, V), l1 = dist(P1, V), l2 = dist(P2, V);
  // A zero radius or a ray point lying on the vertex leaves a direction undefined, so nothing is
  // drawn.
  if (!(r > 0 && l1 > 0 && l2 > 0)) return;
  // S and E lie on the rays to P1 and P2 at the distance of K, so the dimension arc passes through
  // K.
  const Pt S = V + (r / l1) * (P1 - V), E = V + (r / l2) * (P2 - V);
  // The radius turns negative when S, K, E run clockwise.
  const double rad = cnvgeom::TRI_SIGN(S.x, S.y, K.x, K.y, E.x, E.y) < 0 ? -r : r;
  DIMENSIONARCHPUT(dbcb, DIM_LENG, K.x, K.y, V.x, V.y, rad, S.x, S.y, E.x, E.y, angle_of(V, S), angle_of(V, E),
                   Font, text, dm);
  // An extension line is needed only where the origin is off the arc; it runs outward or inward as
  // required.
  if (std::fabs(l1 - r) > kEps) DIMENSION_ASSIST_LINE_MAKE(dm, P1, S);
  if (std::fabs(l2 - r) > kEps) DIMENSION_ASSIST_LINE_MAKE(dm, P2, E);
  DIMENSIONDBWRITE(dbcb, vfno, layno, penno, Font);
}

void KAKUDOSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                     std::string_view text, const dimmode& dm, double a1x, double a1y, double b1x, double b1y,
                     double a2x, double a2y, double b2x, double b2y, double kx, double ky) {
  DIMENSIONBUFFINIT();
  Pt A1{a1x, a1y}, B1{b1x, b1y}, A2{a2x, a2y}, B2{b2x, b2y};
  const Pt K{kx, ky};
  Pt V{};
  double t1 = 0, t2 = 0;
  // Lines without a usable crossing have no vertex, so no angle can be shown.
  if (!cnvgeom::GM_LNLN(A1.x, A1.y, B1.x, B1.y, A2.x, A2.y, B2.x, B2.y, V.x, V.y, t1, t2)) return;
  const double pi = cnvgeom::kGeoPi, two_pi = cnvgeom::kGeoTwoPi;
  // Angles in [0, 2 pi], then those above pi lowered by 2 pi.
  auto lowered = [&](double a) {
    a = few_turns(a);
    while (a < 0) a += two_pi;
    while (a > two_pi) a -= two_pi;
    return a > pi ? a - two_pi : a;
  };
  const double ak = lowered(angle_of(V, K));
  // A line whose other half faces K is turned by pi about the crossing.
  for (auto* line : {&A1, &A2}) {
    Pt& A = *line;
    Pt& B = line == &A1 ? B1 : B2;
    const double al = angle_of(V, A);
    // With V at the origin, K at pi / 4 and A at 5 pi / 4, A lowers to -3 pi / 4, which is pi away
    // from K; turned by pi it matches K, so the line is turned.
    if (std::fabs(lowered(al + pi) - ak) < std::fabs(lowered(al) - ak)) {
      cnvgeom::GM_PLOT(V.x, V.y, A.x, A.y, pi);
      cnvgeom::GM_PLOT(V.x, V.y, B.x, B.y, pi);
    }
    // B becomes the end farther from the crossing. Only B is passed on, so it gives the ray its
    // direction and the extension line its origin.
    if (dist(B, V) < dist(A, V)) std::swap(A, B);
  }
  KAKUDO3TENSUNPOUPUT(dbcb, vfno, layno, penno, Font, text, dm, V.x, V.y, B1.x, B1.y, B2.x, B2.y, K.x, K.y);
}

void DIMENSIONPRIMITIVEPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, bool insflg) {
  if (g_dim.type <= -1) return;
  dimmode dm{};
  GETDIMENSIONDXFINJOKEN(&dm);
  double x[7], y[7];
  // Works on copies: the kept dimension stays in file coordinates and can be placed again.
  std::copy(g_dim.x, g_dim.x + 7, x);
  std::copy(g_dim.y, g_dim.y + 7, y);
  double size = g_dim.size, ang = g_dim.ang;
  if (insflg) {
    for (int i = 0; i < 7; ++i) INSERT_TRANS_POINT(x[i], y[i]);
    INSERT_TRANS_LENGTH(size);
    INSERT_TRANS_ANGLE(ang);
  }
  // The drawing transform follows the insert, as the insert's result is still in drawing
  // coordinates of the file.
  for (int i = 0; i < 7; ++i) COORD_TRANS_POINT(dbcb, x[i], y[i]);
  COORD_TRANS_LENGTH(dbcb, size);
  DimArrowRec& ar = dm.dim_mode1_rec.dim_arrow_rec;
  // The height from the file replaces that of the conditions only if they ask for it and it is not
  // zero; gaps and offsets in the layouts scale with it.
  if (size > kEps && ar.str_flg) ar.str_size = size;
  const std::string_view text = g_dim.text;
  const int16_t f = g_dim.font;
  // A kind is accepted as it is, with 32 added, or with 160 added: 1, 33 and 161 are the same
  // kind. Other combinations fall to the default and write nothing.
  switch (g_dim.type) {
    case 0:
    case 32:
    case 160:
      SHITEIKAKUSUNPOUPUT(dbcb, vfno, layno, penno, f, text, dm, x[3], y[3], x[4], y[4], x[0], y[0], ang);
      break;
    case 1:
    case 33:
    case 161:
      HEIKOUSUNPOUPUT(dbcb, vfno, layno, penno, f, text, dm, x[3], y[3], x[4], y[4], x[0], y[0]);
      break;
    case 3:
    case 4:
    case 35:
    case 36:
    case 163:
    case 164: {
      const bool diameter = g_dim.type == 3 || g_dim.type == 35 || g_dim.type == 163;
      // Point 5 is passed second, which is where a radius gets its arrow.
      DIAMRADSUNPOUPUT(dbcb, vfno, layno, penno, f, text, dm, x[0], y[0], x[5], y[5], diameter);
      break;
    }
    case 2:
    case 34:
    case 162:
      // The first line is given by points 0 and 5, the second by 3 and 4, and point 6 fixes the
      // arc.
      KAKUDOSUNPOUPUT(dbcb, vfno, layno, penno, f, text, dm, x[0], y[0], x[5], y[5], x[3], y[3], x[4], y[4], x[6],
                      y[6]);
      break;
    case 5:
    case 37:
    case 165:
      // Here point 5 is the vertex, 3 and 4 give the rays, and point 0 fixes the arc.
      KAKUDO3TENSUNPOUPUT(dbcb, vfno, layno, penno, f, text, dm, x[5], y[5], x[3], y[3], x[4], y[4], x[0], y[0]);
      break;
    default: break;  // ordinate, user-placed text only and the rest
  }
}

}  // namespace cnvrtr::dxfin
