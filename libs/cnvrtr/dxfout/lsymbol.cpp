// Line symbols drawn out along their lines.
#include "dxfout/lsymbol.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/logfile.h"
#include "dxfout/entities.h"
#include "dxfout/output.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "y4cad_ge/y4cad_ge.h"

namespace cnvrtr::dxfout {

namespace {

// Draws a line as copies of a line symbol. write_lsymbol_line picks the lines concerned and
// CHANGE_PKD_LSYMBOL reads the symbol's elements from the sheet, laying each one along the line at
// steps of the symbol's width. Expansion turns a copy into drawing coordinates, cuts it at the end
// line and passes the pieces to the PKD_*_PUT writers. The sheet cursor is shared, so LSYMBOL_INIT
// must come first; without it no symbol is found and the lines go out solid.
constexpr double kZero = 0.00001;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kTwoPi = 6.28318530717958647692;

SEAT_CURSOR g_lscb{};  // Lscb
bool g_open = false;

struct Pt {
  double x, y;
};

// One expansion: the line's frame, the current repetition's origin and the
// end line.
struct Expansion {
  uint8_t* dbcb;
  const line_rec& line;
  int32_t& rtn;
  double ang = 0;   // LINEANG
  Pt base{};        // BASE_X, BASE_Y
  // The end line starts at the line's end point and runs to a point one symbol height to its left;
  // side and beyond measure against it.
  Pt end_s{}, end_e{};

  // GRP_XY: a symbol point rotated by the line's direction, moved to base.
  Pt place(double x0, double y0) const {
    // With the line pointing straight up, symbol point (2, 0) lands at base + (0, 2).
    const double a = ATAN(x0, y0) + ang, r = std::hypot(x0, y0);
    // X_TRANS and Y_TRANS.
    return {base.x + r * std::cos(a), base.y + r * std::sin(a)};
  }
  int32_t side(const Pt& p) const { return TRIANGLE_SIGN(end_s.x, end_s.y, p.x, p.y, end_e.x, end_e.y); }
  // For a line running right and ending at (0, 0), the point (1, 0) makes a counter-clockwise
  // triangle, sign 1, and is beyond. A point on the end line still counts as inside.
  bool beyond(const Pt& p) const { return side(p) == 1; }

  template <class Rec>
  Rec head(int16_t pkd) const {
    Rec r{};
    r.pkd = pkd;
    r.layno = line.layno;
    r.vfno = line.vfno;
    r.penno = line.penno;
    return r;
  }
  void put_point(const Pt& p) {
    auto r = head<point_rec>(1);
    r.X = p.x, r.y = p.y;
    PKD_POINT_PUT(dbcb, r, rtn);
  }
  void put_line(const Pt& a, const Pt& b) {
    auto r = head<line_rec>(2);
    JISSEN_SET(&r.ltype);
    r.xs = a.x, r.ys = a.y, r.xe = b.x, r.ye = b.y;
    PKD_LINE_PUT(dbcb, r, rtn);
  }
  void put_arc(const Pt& a, const Pt& m, const Pt& b) {
    auto r = head<arc_rec>(3);
    JISSEN_SET(&r.ltype);
    r.xs = a.x, r.ys = a.y, r.xt = m.x, r.yt = m.y, r.xe = b.x, r.ye = b.y;
    PKD_ARC_PUT(dbcb, r, rtn);
  }
  void put_circle(const Pt& c, double rad) {
    auto r = head<circle_rec>(4);
    JISSEN_SET(&r.ltype);
    r.X = c.x, r.y = c.y, r.R = rad;
    PKD_CIRCLE_PUT(dbcb, r, rtn);
  }

  // LINE_TRANS
  void line_piece(Pt z1, Pt z2) {
    const bool b1 = beyond(z1), b2 = beyond(z2);
    if (b1 && b2) return;
    if (b1 || b2) {
      double x = 0, y = 0, t1 = 0, t2 = 0;
      bool ok = false;
      CRS4TEN(z1.x, z1.y, z2.x, z2.y, end_s.x, end_s.y, end_e.x, end_e.y, &x, &y, &t1, &t2, &ok);
      // Moves whichever end lies beyond onto the crossing; without a crossing the piece is written
      // uncut.
      if (ok) (b1 ? z1 : z2) = {x, y};
    }
    put_line(z1, z2);
  }

  // CHANGE_TZ: the piece from z1 counter-clockwise to z3 with its middle.
  void arc_out(const Pt& c, double r, const Pt& z1, const Pt& z3) {
    const double a0 = ATAN(z1.x - c.x, z1.y - c.y);
    double a1 = ATAN(z3.x - c.x, z3.y - c.y);
    // Keeps the sweep counter-clockwise across 0: from 350 to 10 degrees the end becomes 370 and
    // the middle 360, not 180.
    if (a0 > a1) a1 += kTwoPi;
    const double m = (a0 + a1) / 2;
    put_arc(z1, {c.x + r * std::cos(m), c.y + r * std::sin(m)}, z3);
  }

  // ARC_TRANS
  void arc_piece(Pt z1, Pt z2, Pt z3) {
    // arc_out sweeps counter-clockwise and the tests below treat z1 as the start, so a clockwise
    // arc is turned round first.
    if (TRIANGLE_SIGN(z1.x, z1.y, z2.x, z2.y, z3.x, z3.y) == -1) std::swap(z1, z3);
    Pt a{}, b{};
    double sa = 0, sb = 0, ta = 0, tb = 0;
    bool ok = false;
    CRS_TA_L(z1.x, z1.y, z2.x, z2.y, z3.x, z3.y, end_s.x, end_s.y, end_e.x, end_e.y, &a.x, &a.y, &b.x, &b.y, &sa,
             &sb, &ta, &tb, &ok);
    auto inside = [](double s) { return s > kZero && s < 1; };  // CHECK_CRS
    // Crossings at the arc's very ends do not count, since they would cut off empty pieces.
    const bool ia = ok && inside(sa), ib = ok && inside(sb);
    if (!ia && !ib) {
      // Uncut, the arc lies on one side, and its middle point tells which.
      if (side(z2) != -1) return;
      put_arc(z1, z2, z3);
      return;
    }
    Pt c{};
    bool found = false;
    ARC_CENTER(z1.x, z1.y, z2.x, z2.y, z3.x, z3.y, &c.x, &c.y, &found);
    if (!found) return;
    const double r = std::hypot(z1.x - c.x, z1.y - c.y);
    const bool z1_before = !beyond(z1);
    if (ia && ib) {
      // With a as the earlier crossing, an arc starting inside leaves at a and returns at b, so
      // its two outer pieces stay; one starting beyond keeps the part between.
      if (sa > sb) std::swap(a, b);
      if (z1_before) {
        arc_out(c, r, b, z3);
        arc_out(c, r, z1, a);
      } else {
        arc_out(c, r, a, b);
      }
      return;
    }
    const Pt cut = ia ? a : b;
    if (z1_before) arc_out(c, r, z1, cut);
    else arc_out(c, r, cut, z3);
  }

  // CIRCLE_TRANS
  void circle_piece(const Pt& z1, double rad) {
    Pt a{}, b{};
    double ta = 0, tb = 0;
    bool ok = false;
    CRS_L_C(end_s.x, end_s.y, end_e.x, end_e.y, z1.x, z1.y, rad, &a.x, &a.y, &b.x, &b.y, &ta, &tb, &ok);
    // A line that only touches the circle leaves it whole.
    if (ok && std::hypot(a.x - b.x, a.y - b.y) > kZero) {
      // The middle point is the circle's rearmost in the line's direction, which is on the kept
      // side: centre (10, 0), radius 2 and a line running right give (8, 0).
      put_arc(a, {z1.x - rad * std::cos(ang), z1.y - rad * std::sin(ang)}, b);
      return;
    }
    if (!beyond(z1)) put_circle(z1, rad);
  }
};

void log_width(int symbno, double w) {
  const qor::PStr msg("DXF: line symbol " + std::to_string(symbno) + " of width " + real_str(w) +
                      ": not drawn");
  LOGOUT(kLogLsymbolWidth, msg.raw());
}

}  // namespace

void LSYMBOL_INIT() {
  // A sheet still open is closed first, so that its cursor is not overwritten.
  if (g_open) LSYMBOL_FINISH();
  const qor::PStr sheet("********");
  LSYMSEAT(&g_lscb, sheet.raw(), 0);
  g_open = true;
}

void LSYMBOL_FINISH() {
  if (g_open) LSYMSEATEND(&g_lscb);
  g_open = false;
}

bool LSYMBOL_FOUND(int symbno) {
  if (!g_open) return false;
  uint8_t name[17] = {};
  double w = 0, h = 0;
  // err starts as a failure and must be set to 0 for the symbol to count as found.
  int16_t count = 0, err = 1;
  LSYMSEATFOUND(&g_lscb, int16_t(symbno), name, &w, &h, &count, &err);
  return err == 0;
}

void CHANGE_PKD_LSYMBOL(uint8_t* dbcb, const line_rec& r, int32_t& rtn) {
  if (!g_open) return;
  const int symbno = std::abs(int(r.ltype.lno));
  uint8_t name[17] = {};
  double w = 0, h = 0;
  int16_t count = 0, err = 1;
  LSYMSEATFOUND(&g_lscb, int16_t(symbno), name, &w, &h, &count, &err);
  if (err != 0) return;
  const double len = std::hypot(r.xe - r.xs, r.ye - r.ys);  // LINELONG
  // A width that does not advance would repeat the symbol for ever.
  if (!(w >= kZero) || !std::isfinite(w) || !std::isfinite(len)) {
    log_width(symbno, w);
    return;
  }
  Expansion e{dbcb, r, rtn};
  e.ang = ATAN(r.xe - r.xs, r.ye - r.ys);
  e.end_s = {r.xs + len * std::cos(e.ang), r.ys + len * std::sin(e.ang)};
  e.end_e = {e.end_s.x + h * std::cos(e.ang + kHalfPi), e.end_s.y + h * std::sin(e.ang + kHalfPi)};
  // The flag is off while the pieces are written and is set again at the end; a return added in
  // between would leave it off.
  SETCLASSSEPFLAG(false);
  for (int16_t i = 0; i < count; ++i) {
    PRM_REC p{};
    LSYMSEATGETPRM(&g_lscb, &p);
    float v[6];
    // The element's numbers are six floats from byte 2 of the record; copying them avoids reading
    // floats at an unaligned address.
    std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
    for (int64_t k = 0;; ++k) {
      // Multiplied rather than summed, so rounding does not build up. Width 5 on a line of 12
      // gives copies at 0, 5 and 10, the last cut at 12; a line of length 0 gives none.
      const double at = w * double(k);  // ENDLONG
      if (!(at < len)) break;
      e.base = {r.xs + at * std::cos(e.ang), r.ys + at * std::sin(e.ang)};
      switch (p.prm_kind) {
        case 1: {
          const Pt z = e.place(v[0], v[1]);
          if (!e.beyond(z)) e.put_point(z);
          break;
        }
        case 2: e.line_piece(e.place(v[0], v[1]), e.place(v[2], v[3])); break;
        case 3: e.arc_piece(e.place(v[0], v[1]), e.place(v[2], v[3]), e.place(v[4], v[5])); break;
        case 4: e.circle_piece(e.place(v[0], v[1]), v[2]); break;
        default: break;
      }
    }
  }
  SETCLASSSEPFLAG(true);
}

bool write_lsymbol_line(uint8_t* dbcb, const shape& w, int32_t& rtn) {
  if (w.prm_kind != 2 || w.line.ltype.lno >= 0 || LINEKINDJOKENOK(w.line.ltype.lno)) return false;
  if (LSYMBOL_FOUND(std::abs(int(w.line.ltype.lno)))) {
    CHANGE_PKD_LSYMBOL(dbcb, w.line, rtn);
    return true;
  }
  // Changes a copy, leaving the caller's element its own line kind.
  line_rec solid = w.line;
  solid.ltype.lno = 0;
  PKD_LINE_PUT(dbcb, solid, rtn);
  return true;
}

}  // namespace cnvrtr::dxfout
