// ARROW_DR: arrowhead figures and the cutting of dimension lines and arcs
// where the figures cover them.
#include "arrow_dr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cnvgeom/cnvgeom.h"

using cnvgeom::CRS4TEN;
using cnvgeom::CRS_CIRC;
using cnvgeom::GM_LANG;
using cnvgeom::TRI_SIGN;

namespace y4prmbrk {

namespace {

// One absolute tolerance serves lengths, squared distances, angles in radians and line parameters
// from 0 to 1, so its reach depends on use: on a piece 1000 long, a parameter margin of 0.00001 is
// 0.01 in drawing units.
constexpr double kEps = 0.00001;
constexpr double kTwoPi = 6.283185307179587;

struct Pt {
  double x = 0, y = 0;
};
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
double norm(Pt a) { return std::hypot(a.x, a.y); }

// The index counts doubles, not bytes: index 3 reads bytes 24 to 31 of the data. A kind 30 record
// uses indexes 0 to 4, and its direction byte follows them at data[40].
double rd(const ARROW_REC& r, int i) { return qor::ld_f64(r.data + 8 * i); }
void wr(ARROW_REC& r, int i, double v) { qor::st_f64(r.data + 8 * i, v); }

ARROW_REC line_rec(Pt a, Pt b) {
  ARROW_REC r{};
  r.kind = 2;
  wr(r, 0, a.x); wr(r, 1, a.y); wr(r, 2, b.x); wr(r, 3, b.y);
  return r;
}
ARROW_REC circle_rec(Pt c, double radius) {
  ARROW_REC r{};
  r.kind = 4;
  wr(r, 0, c.x); wr(r, 1, c.y); wr(r, 2, radius);
  return r;
}
ARROW_REC arc3_rec(Pt a, Pt m, Pt b) {
  ARROW_REC r{};
  r.kind = 3;
  wr(r, 0, a.x); wr(r, 1, a.y); wr(r, 2, m.x); wr(r, 3, m.y); wr(r, 4, b.x); wr(r, 5, b.y);
  return r;
}
ARROW_REC arc30_rec(Pt c, double radius, double start, double end, uint8_t dir) {
  ARROW_REC r{};
  r.kind = 30;
  wr(r, 0, c.x); wr(r, 1, c.y); wr(r, 2, radius); wr(r, 3, start); wr(r, 4, end);
  r.data[40] = dir;
  return r;
}

// A bounded list of records: entries past its size are refused.
template <int N>
struct RecList {
  ARROW_REC r[N];
  int n = 0;
  bool add(const ARROW_REC& rec) {
    if (n >= N) return false;
    r[n++] = rec;
    return true;
  }
};

// The output list.
RecList<kArrowListMax> g_list;
// The list, this piece count, the cursor and the fill state are shared by all calls, so one line
// or arc is handled at a time: ARROW_LINE or ARROW_ARC builds the list, ARROW_REVERSE may turn its
// pieces, then ARROW_NEXT reads it. Building again replaces what was there.
int g_pieces = 0;
int g_cursor = 0;
bool g_fill = false;

// Brings an angle into 0 to 2π, keeping 2π itself, so a full circle from 0 to 2π has a sweep of 2π
// and not 0. Infinite values are turned away and large ones reduced by fmod first, because adding
// or subtracting 2π would not change them and the loops would not end.
double ANGLE_NORM(double a) {
  if (!std::isfinite(a)) return 0;
  if (std::fabs(a) > 1e6) a = std::fmod(a, kTwoPi);
  while (a < 0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
  return a;
}
// Counter-clockwise sweep from a to b, also across zero: from 350 to 10 degrees it is 20 degrees,
// not -340.
double ANGLE_SPAN(double a, double b) { return ANGLE_NORM(b - a); }

double gm_lang(Pt a, Pt b) {
  double angle = 0;
  GM_LANG(a.x, a.y, b.x, b.y, angle);
  return angle;
}

// Parameter of X on the piece P1 -> P1 + d, on the coordinate with the
// larger component of d.
double param_on(Pt p1, Pt d, Pt x) {
  // Dividing by the larger component keeps vertical and horizontal pieces from dividing by zero. d
  // itself must not be zero, so the cutting functions skip pieces and edges without length before
  // coming here.
  return std::fabs(d.x) >= std::fabs(d.y) ? (x.x - p1.x) / d.x : (x.y - p1.y) / d.y;
}

// Crossings of the line of segment P1P2 with the circle (K, R): 0 or 2
// points (equal at a tangent) with their parameters along the segment.
int LINE_CIRCLE_CROSS(Pt p1, Pt p2, Pt k, double r, Pt out[2], double par[2]) {
  Pt d = p2 - p1;
  double fx = 0, fy = 0, t1 = 0, t2 = 0;
  bool found = false;
  // The second line runs through the centre at right angles to the segment, so the crossing is the
  // foot of the perpendicular. With radius 5 and a foot 3 away from the centre, h is sqrt(25 - 9)
  // = 4, and the two points lie 4 to either side of the foot.
  CRS4TEN(p1.x, p1.y, p2.x, p2.y, k.x, k.y, k.x + d.y, k.y - d.x, fx, fy, t1, t2, found);
  if (!found) return 0;
  Pt f{fx, fy};
  double fk2 = (f.x - k.x) * (f.x - k.x) + (f.y - k.y) * (f.y - k.y);
  if (fk2 - r * r > kEps) return 0;
  double h2 = r * r - fk2;
  // Near a tangent h2 may be slightly below zero; taking it as 0 avoids the root of a negative
  // number and gives two equal points.
  double h = std::fabs(h2) <= kEps ? 0 : std::sqrt(h2);
  Pt u = d * (1 / norm(d));
  out[0] = f + u * h;
  out[1] = f - u * h;
  par[0] = param_on(p1, d, out[0]);
  par[1] = param_on(p1, d, out[1]);
  auto in01 = [](double t) { return t >= 0 && t <= 1; };
  // Puts a point within the segment first, and the one nearer P1 first when both are within it.
  bool swap = (!in01(par[0]) && in01(par[1])) || (in01(par[0]) && in01(par[1]) && par[1] < par[0]);
  if (swap) {
    std::swap(out[0], out[1]);
    std::swap(par[0], par[1]);
  }
  return 2;
}

// These kinds remove the stretch of line or arc that they cover. Other nonzero kinds only split it
// at the tip and keep both parts. The sign plays no part here.
bool is_gap_kind(int32_t kind) {
  int32_t k = std::abs(kind);
  return k == 2 || k == 9 || k == 10 || k == 11;
}

// Rebuilds the list with every piece cut by one arrowhead. All records are read as lines, so this
// has to run before the figures are appended. Pieces without length are dropped, and kind 0 leaves
// the list as it is.
void ARROW_CUT_LINE(int32_t kind, double s, Pt t) {
  if (kind == 0) return;
  RecList<4> out;
  for (int i = 0; i < g_list.n; ++i) {
    const ARROW_REC& pc = g_list.r[i];
    Pt p1{rd(pc, 0), rd(pc, 1)}, p2{rd(pc, 2), rd(pc, 3)};
    Pt d = p2 - p1;
    double len = norm(d);
    if (len <= kEps) continue;
    Pt u = d * (1 / len);
    if (is_gap_kind(kind)) {
      Pt g1, g2;
      // Kind 10 covers the stretch from the tip forward along the line and -10 the stretch behind
      // it; the other gap kinds are centred on the tip, half the size to each side.
      if (kind == 10) {
        g1 = t;
        g2 = t + u * s;
      } else if (kind == -10) {
        g1 = t - u * s;
        g2 = t;
      } else {
        g1 = t - u * (s / 2);
        g2 = t + u * (s / 2);
      }
      // On a line from (0,0) to (100,0) with kind 2, size 10 and its tip at (0,0), the gap has
      // parameters -0.05 to 0.05, so a single piece from (5,0) to (100,0) remains. A gap over the
      // whole piece leaves nothing.
      double t1 = param_on(p1, d, g1), t2 = param_on(p1, d, g2);
      if (t1 >= 1 - kEps || t2 <= kEps) {
        out.add(pc);
      } else if (t1 <= kEps) {
        if (t2 < 1) out.add(line_rec(g2, p2));
      } else {
        out.add(line_rec(p1, g1));
        if (t2 < 1) out.add(line_rec(g2, p2));
      }
    } else {
      double tt = param_on(p1, d, t);
      // A tip at either end does not split the piece, which would otherwise leave a part without
      // length.
      if (tt > kEps && tt < 1 - kEps) {
        out.add(line_rec(p1, t));
        out.add(line_rec(t, p2));
      } else {
        out.add(pc);
      }
    }
  }
  g_list.n = 0;
  for (int i = 0; i < out.n; ++i) g_list.add(out.r[i]);
}

bool ARROW_COVERS(int32_t kind, const ARROW_REC* fig, int count, Pt x) {
  int32_t k = std::abs(kind);
  // Circle kinds are tested against their first record only. For kind 9 that is the outer circle,
  // so the inner one does not affect the cut.
  if (k == 2 || k == 9) {
    if (count == 0) return false;
    Pt c{rd(fig[0], 0), rd(fig[0], 1)};
    return norm(x - c) - rd(fig[0], 2) <= kEps;
  }
  for (int i = 0; i < count; ++i) {
    if (TRI_SIGN(rd(fig[i], 0), rd(fig[i], 1), rd(fig[i], 2), rd(fig[i], 3), x.x, x.y) < 0) return false;
  }
  return true;
}

void ARROW_CUT_ARC(int32_t kind, Pt t, const ARROW_REC* fig, int count) {
  if (kind == 0) return;
  RecList<kArrowListMax> out;
  for (int i = 0; i < g_list.n; ++i) {
    const ARROW_REC& pc = g_list.r[i];
    Pt k{rd(pc, 0), rd(pc, 1)};
    double r = rd(pc, 2), a1 = rd(pc, 3), a2 = rd(pc, 4);
    // From here on, positions on the arc are angles relative to its start, between 0 and the
    // sweep, so an arc passing through angle zero needs no special case.
    double sweep = ANGLE_SPAN(a1, a2);
    if (r < kEps) continue;
    if (is_gap_kind(kind) && count > 0) {
      // Room for both ends of the arc and two crossings for each of up to four edges, with two
      // places to spare: 12 in all.
      double angles[2 + 4 * 2 + 2] = {0, sweep};
      int na = 2;
      auto add_point = [&](Pt x) {
        double rel = ANGLE_SPAN(a1, gm_lang(k, x));
        if (rel < sweep - kEps && na < int(sizeof angles / sizeof angles[0])) angles[na++] = rel;
      };
      for (int j = 0; j < count; ++j) {
        const ARROW_REC& f = fig[j];
        if (f.kind == 2) {
          Pt q1{rd(f, 0), rd(f, 1)}, q2{rd(f, 2), rd(f, 3)};
          if (std::fabs(q1.x - q2.x) <= kEps && std::fabs(q1.y - q2.y) <= kEps) continue;
          Pt xs[2];
          double par[2];
          int nx = LINE_CIRCLE_CROSS(q1, q2, k, r, xs, par);
          for (int m = 0; m < nx; ++m)
            if (par[m] >= -kEps && par[m] <= 1 + kEps) add_point(xs[m]);
        } else if (f.kind == 4 && rd(f, 2) >= kEps) {
          double xa = 0, ya = 0, xb = 0, yb = 0;
          bool found = false;
          CRS_CIRC(rd(f, 0), rd(f, 1), rd(f, 2), k.x, k.y, r, xa, ya, xb, yb, found);
          if (found) {
            add_point({xa, ya});
            add_point({xb, yb});
          }
        }
      }
      for (int j = 1; j < na; ++j)  // ascending
        for (int m = j; m > 0 && angles[m - 1] > angles[m]; --m) std::swap(angles[m - 1], angles[m]);
      // No figure edge crosses the arc between neighbouring angles, so the midpoint decides for
      // the whole stretch. With a sweep of 1.0 and a circle crossing at 0.1, the midpoint 0.05 is
      // covered and dropped, while 0.55 is kept and gives an arc from a1 + 0.1 to a1 + 1.0.
      for (int j = 0; j + 1 < na; ++j) {
        if (angles[j + 1] - angles[j] <= kEps) continue;
        double mid = a1 + (angles[j] + angles[j + 1]) / 2;
        Pt x{k.x + r * std::cos(mid), k.y + r * std::sin(mid)};
        if (!ARROW_COVERS(kind, fig, count, x)) out.add(arc30_rec(k, r, a1 + angles[j], a1 + angles[j + 1], 1));
      }
    } else {
      double rel = ANGLE_SPAN(a1, gm_lang(k, t));
      if (rel > kEps && rel < sweep - kEps) {
        out.add(arc30_rec(k, r, a1, a1 + rel, 1));
        out.add(arc30_rec(k, r, a1 + rel, a1 + sweep, 1));
      } else {
        out.add(arc30_rec(k, r, a1, a1 + sweep, 1));
      }
    }
  }
  g_list.n = 0;
  for (int i = 0; i < out.n; ++i) g_list.add(out.r[i]);
}

// Takes the piece count before adding figures, since ARROW_NEXT tells pieces from arrowheads by
// it. The separator's kind 0 is not negative, so it also ends a filled run and keeps two filled
// arrowheads apart. A line needs at most 4 pieces and twice 4 figure records with a separator, 14
// in all, which is kArrowListMax.
void append_figures(const ARROW_REC* f1, int n1, const ARROW_REC* f2, int n2) {
  g_pieces = g_list.n;
  ARROW_REC sep{};
  for (int i = 0; i < n1; ++i) g_list.add(f1[i]);
  if (n1 > 0) g_list.add(sep);
  for (int i = 0; i < n2; ++i) g_list.add(f2[i]);
  if (n2 > 0) g_list.add(sep);
  g_cursor = 0;
}

}  // namespace

// Builds one arrowhead at the tip t. A positive kind extends from t in the direction a to b, a
// negative one the opposite way. Kinds without a figure, 0 among them, give a count of 0.
void ARROW_FIGURE(double ax, double ay, double bx, double by, double tx, double ty, int32_t kind, double size,
                  double half_angle, int32_t& count, ARROW_REC recs[4], bool& filled) {
  count = 0;
  int32_t k = std::abs(kind);
  filled = k == 13 || k == 14 || k == 15;
  auto add = [&](ARROW_REC r) {
    if (count >= 4) return;
    if (filled && (r.kind == 2 || r.kind == 4)) r.kind = int16_t(-r.kind);
    recs[count++] = r;
  };
  Pt t{tx, ty};
  double l = size;
  // Circles need no direction, so they are made before the length check and also appear when a and
  // b coincide.
  if (k == 2 || k == 9 || k == 12 || k == 15) {
    add(circle_rec(t, l / 2));
    if (k == 9) add(circle_rec(t, l / 4));
    return;
  }
  Pt d{bx - ax, by - ay};
  double dl = norm(d);
  if (dl <= kEps) return;
  Pt u = d * (1 / dl);
  // n is u turned clockwise: for u = (1,0) it is (0,-1). With kind 1, size 10, a half angle of
  // 0.261799 and t at the origin, w is about 2.68 and the wing runs from (10, 2.68) to the tip.
  Pt n{u.y, -u.x};
  double w = l * std::tan(half_angle);
  bool pos = kind > 0;
  Pt q = pos ? t + u * l : t - u * l;
  Pt wn = n * w;
  switch (k) {
    case 1:
      add(pos ? line_rec(q - wn, t) : line_rec(q + wn, t));
      break;
    case 3:
      if (pos) {
        add(line_rec(q - wn, t));
        add(line_rec(q + wn, t));
      } else {
        add(line_rec(q + wn, t));
        add(line_rec(q - wn, t));
      }
      break;
    case 4: case 10: case 14:
      if (pos) {
        add(line_rec(q - wn, t));
        add(line_rec(q + wn, t));
        add(line_rec(q + wn, q - wn));
      } else {
        add(line_rec(q + wn, t));
        add(line_rec(q - wn, t));
        add(line_rec(q - wn, q + wn));
      }
      break;
    case 5:
      add(line_rec(q - wn, t));
      break;
    case 6:
      add(line_rec(q - wn, t));
      add(pos ? line_rec(q, q - wn) : line_rec(q - wn, q));
      break;
    case 7: {
      Pt p = pos ? t : t - u * l;
      Pt lu = u * l;
      add(line_rec(p - wn, p));
      add(line_rec(p - wn, p + lu - wn));
      add(line_rec(p + lu - wn, p + lu));
      break;
    }
    case 8: case 11: case 13: {
      // Kind 8 places the box on one side of the tip; 11 and 13 centre it there. When the tangent
      // of the half angle is 0.5, w is half the size and the box is a square.
      Pt p = (k == 8) ? (pos ? t : t - u * l) : t - u * (l / 2);
      Pt lu = u * l;
      add(line_rec(p - wn, p + wn));
      add(line_rec(p + wn, p + lu + wn));
      add(line_rec(p + lu + wn, p + lu - wn));
      add(line_rec(p + lu - wn, p - wn));
      break;
    }
    case 16: {
      double h = l / 2;
      Pt c1 = t - u * h, c2 = t + u * h;
      // u and n are perpendicular unit vectors, so dividing their sum by the root of 2 gives a
      // unit vector halfway between them: the middle point of each quarter circle. The two
      // quarters meet at the tip in an S shape.
      Pt un = (u + n) * (1 / std::sqrt(2.0));
      add(arc3_rec(c1 + n * h, c1 + un * h, t));
      add(arc3_rec(t, c2 - un * h, c2 - n * h));
      break;
    }
    case 17: {
      double h = l / 2;
      add(line_rec(t - u * h + n * h, t + u * h - n * h));
      break;
    }
    default:
      break;
  }
}

void ARROW_LINE(double x1, double y1, double x2, double y2, int32_t kind1, double size1, double angle1, double tx1,
                double ty1, int32_t kind2, double size2, double angle2, double tx2, double ty2) {
  ARROW_REC f1[4], f2[4];
  int32_t n1 = 0, n2 = 0;
  bool filled = false;
  ARROW_FIGURE(x1, y1, x2, y2, tx1, ty1, kind1, size1, angle1, n1, f1, filled);
  ARROW_FIGURE(x1, y1, x2, y2, tx2, ty2, kind2, size2, angle2, n2, f2, filled);
  g_list.n = 0;
  g_list.add(line_rec({x1, y1}, {x2, y2}));
  ARROW_CUT_LINE(kind1, size1, {tx1, ty1});
  ARROW_CUT_LINE(kind2, size2, {tx2, ty2});
  append_figures(f1, n1, f2, n2);
}

void ARROW_ARC(double cx, double cy, double r, double start, double end, int32_t kind1, double size1,
               double angle1, double tx1, double ty1, int32_t kind2, double size2, double angle2, double tx2,
               double ty2) {
  ARROW_REC f1[4], f2[4];
  int32_t n1 = 0, n2 = 0;
  bool filled = false;
  double r1x = tx1 - cx, r1y = ty1 - cy, r2x = tx2 - cx, r2y = ty2 - cy;
  // The direction given is the clockwise tangent, the radius turned by a quarter, and the kind is
  // negated to match. A positive kind thus extends counter-clockwise along the arc, just as it
  // extends from start to end on a line.
  ARROW_FIGURE(tx1, ty1, tx1 + r1y, ty1 - r1x, tx1, ty1, -kind1, size1, angle1, n1, f1, filled);
  ARROW_FIGURE(tx2, ty2, tx2 + r2y, ty2 - r2x, tx2, ty2, -kind2, size2, angle2, n2, f2, filled);
  g_list.n = 0;
  g_list.add(arc30_rec({cx, cy}, r, start, end, 1));
  ARROW_CUT_ARC(kind1, {tx1, ty1}, f1, n1);
  ARROW_CUT_ARC(kind2, {tx2, ty2}, f2, n2);
  append_figures(f1, n1, f2, n2);
}

// Turns round the order of the pieces and the direction of each, leaving the arrowheads after them
// alone. An arc swaps its angles and flips its direction byte together, so it still covers the
// same points.
void ARROW_REVERSE() {
  if (g_list.n <= 0 || g_pieces <= 0) return;
  std::reverse(g_list.r, g_list.r + g_pieces);
  for (int i = 0; i < g_pieces; ++i) {
    ARROW_REC& r = g_list.r[i];
    if (r.kind == 2) {
      double a = rd(r, 0), b = rd(r, 1);
      wr(r, 0, rd(r, 2));
      wr(r, 1, rd(r, 3));
      wr(r, 2, a);
      wr(r, 3, b);
    } else if (r.kind == 30) {
      double s = rd(r, 3);
      wr(r, 3, rd(r, 4));
      wr(r, 4, s);
      r.data[40] = r.data[40] == 1 ? 0 : 1;
    }
  }
}

// Hands out one record per call, with its kind made positive, and reports a change of sign through
// fill_changed. Kinds 2, -2, -2, -2, 0 set it on the second and fifth records. Separators are
// handed out too, and rec is left untouched at the end of the list.
void ARROW_NEXT(bool restart, ARROW_REC& rec, bool& is_arrow, bool& fill_changed, bool& got) {
  got = is_arrow = fill_changed = false;
  if (restart) {
    g_cursor = 0;
    g_fill = false;
  }
  if (g_cursor >= g_list.n) return;
  ++g_cursor;
  is_arrow = g_cursor > g_pieces;
  rec = g_list.r[g_cursor - 1];
  bool negative = rec.kind < 0;
  if (negative) rec.kind = int16_t(-rec.kind);
  if (negative != g_fill) {
    fill_changed = true;
    g_fill = !g_fill;
  }
  got = true;
}

int arrow_list_count() { return g_list.n; }
int arrow_piece_count() { return g_pieces; }

}  // namespace y4prmbrk
