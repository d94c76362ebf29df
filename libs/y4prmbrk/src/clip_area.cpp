// Boundary clipping of the hatch division (clip_area.h).
#include "clip_area.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <list>
#include <vector>

#include "geometry.h"
#include "y4excurv/y4excurv.h"

namespace y4prmbrk {

namespace {

// Collects the boundary loops of one area as lists of line, arc, ellipse and Bezier records and
// works out which stretches of a hatch line lie inside them by the even-odd rule. CLIP_AREA_START
// clears the shared state g; a loop then runs from CLIP_AREA_BLOCK_START through
// CLIP_AREA_PRIM_SET to CLIP_AREA_BLOCK_END, which makes it count. For a hatch line,
// CROSS_LINE_CLIP_AREA gathers the crossings with every loop and leaves them in g.params as sorted
// pairs, which CROSS_LINE_CLIP_AREA_REP hands out until the next line replaces them.
constexpr double kEps = 1e-5;
constexpr double kPairEps = 1.0000000000000002e-06;

using Table = std::list<BndRec>;

struct ClipState {
  std::deque<Table> tables;  // every table of this hatch (never moved: cursors stay valid)
  // Indexes into `tables`; a table counts for hatch lines only once CLIP_AREA_BLOCK_END has put it
  // here.
  std::vector<size_t> loops;  // the saved loops, in order
  // SIZE_MAX stands for no table: current_table() then gives null and insert_at_tail drops the
  // record.
  size_t current = SIZE_MAX;
  Table::iterator cursor;
  // True while the last record given was a polyline point; chain_x and chain_y hold that point as
  // the start of the next line.
  bool chaining = false;
  double chain_x = 0, chain_y = 0;
  double ext[4] = {0, 0, 0, 0};  // min x, min y, max x, max y
  std::vector<double> params;   // parameters of the current hatch line
  size_t read = 0;
};

ClipState g;

Table* current_table() { return g.current < g.tables.size() ? &g.tables[g.current] : nullptr; }

BndRec make(int16_t kind) {
  BndRec r{};
  r.kind = kind;
  return r;
}

BndRec line_rec(double x1, double y1, double x2, double y2) {
  BndRec r = make(2);
  r.set(2, x1);
  r.set(10, y1);
  r.set(18, x2);
  r.set(26, y2);
  return r;
}

void insert_at_tail(const BndRec& r) {
  if (Table* t = current_table()) t->push_back(r);
}

// Parameter of (x, y) on the line (x1, y1) -> (x2, y2).
double online_par(double x1, double y1, double x2, double y2, double x, double y) {
  // The axis with the larger difference divides, which avoids a near-zero divisor: on (0, 0) ->
  // (10, 2) the point (5, 1) gives 5 / 10 = 0.5. The point is taken to lie on the line; its
  // distance from it is not looked at.
  if (std::fabs(x - x1) < kEps && std::fabs(y - y1) < kEps) return 0;
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) > std::fabs(dy)) return (x - x1) / dx;
  if (dy == 0) return 0;
  return (y - y1) / dy;
}

void extend(double x, double y) {
  g.ext[0] = std::fmin(g.ext[0], x);
  g.ext[1] = std::fmin(g.ext[1], y);
  g.ext[2] = std::fmax(g.ext[2], x);
  g.ext[3] = std::fmax(g.ext[3], y);
}

// The boxes are generous rather than exact: an arc counts as its whole circle, an ellipse as a
// square on its longer semi-axis, which covers every rotation, and a Bezier curve as its control
// points, whose hull contains it. With the margin, a circle of radius 2 about (0, 0) gives -7 .. 7
// on both axes.
void extent_of(const Table& t) {
  g.ext[0] = g.ext[1] = HUGE_VAL;
  g.ext[2] = g.ext[3] = -HUGE_VAL;
  for (const BndRec& r : t) {
    switch (r.kind) {
      case 1: extend(r.at(2), r.at(10)); break;
      case 2:
        extend(r.at(2), r.at(10));
        extend(r.at(18), r.at(26));
        break;
      case 30:
        extend(r.at(2) - r.at(18), r.at(10) - r.at(18));
        extend(r.at(2) + r.at(18), r.at(10) + r.at(18));
        break;
      case 26: {
        const double m = std::fmax(std::fabs(r.at(18)), std::fabs(r.at(26)));
        extend(r.at(2) - m, r.at(10) - m);
        extend(r.at(2) + m, r.at(10) + m);
        break;
      }
      case 27:
        for (int i = 0; i < 4; ++i) extend(r.at(2 + 16 * i), r.at(10 + 16 * i));
        break;
      default: break;
    }
  }
  if (!(g.ext[0] <= g.ext[2])) g.ext[0] = g.ext[1] = g.ext[2] = g.ext[3] = 0;  // nothing in it
  // The margin puts an end that is cut at this box outside the first loop, so that the first
  // crossing found from there is an entry.
  g.ext[0] -= 5.0;
  g.ext[1] -= 5.0;
  g.ext[2] += 5.0;
  g.ext[3] += 5.0;
}

bool add_param(double p) {
  if (g.params.size() >= size_t(kMaxParameters)) return false;  // the list is full: refused
  g.params.push_back(p);
  return true;
}

// The arc of a kind-30 record, or the elliptic arc of a kind-26 record, as
// a counter-clockwise sweep from `start`.
struct Sweep {
  double start, sweep;
  bool ccw;
};
Sweep sweep_of(const BndRec& r, int start_off, int end_off, int dir_off) {
  double s = r.at(start_off), e = r.at(end_off);
  ADJUST_ANG(s);
  ADJUST_ANG(e);
  const bool ccw = (r.byte(dir_off) & 1) != 0;
  // A clockwise arc is the counter-clockwise one from its end back to its start, so swapping the
  // ends lets one form serve both. Counter-clockwise from 5.5 to 1.0, the difference -4.5 becomes
  // about 1.78 through ADJUST_ANG.
  if (!ccw) SWAP_REAL(s, e);
  double sw = e - s;
  ADJUST_ANG(sw);
  if (sw <= kEps) sw = kTwoPi;  // equal ends: the whole turn
  return {s, sw, ccw};
}

// Places a curve crossing at angle `a` into the table by its position on
// the sweep: entry 1 at the start, entry 2 at the end, else a new entry.
void place_on_sweep(const Sweep& s, double a, double x, double y, Crossings& out) {
  double d = a - s.start;
  ADJUST_ANG(d);
  // An angle at the start can come out just above 0 or just below 2 pi, hence the two tests. On a
  // whole turn start and end coincide; this test comes first, so entry 1 is the one filled.
  if (d <= kEps || kTwoPi - d <= kEps) {
    out.flag[0] = 1, out.x[0] = x, out.y[0] = y, out.par[0] = 0;
  } else if (std::fabs(d - s.sweep) <= kEps) {
    out.flag[1] = 2, out.x[1] = x, out.y[1] = y, out.par[1] = s.sweep;
  } else if (d < s.sweep) {
    out.add(0, x, y, d);
  }
}

// Starting the count at 2 keeps the first two entries for the end points. A circle or ellipse that
// is missed is returned in this state, so readers have to skip flag 255.
void start_curve_table(Crossings& out) {
  out.count = 2;
  for (int i = 0; i < kMaxCrossings; ++i) out.flag[i] = 255;
  out.par[0] = 0;
  out.par[1] = 0;
}

// Drops unused entries and closes the gaps, so afterwards the flag, not the position, tells an end
// point from an inner crossing. Descending order suits clockwise curves, whose parameters are
// measured against their direction.
void sort_entries(Crossings& out, bool ascending) {
  std::vector<int> idx;
  for (int i = 0; i < out.count; ++i)
    if (out.flag[i] != 255) idx.push_back(i);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    return ascending ? out.par[a] < out.par[b] : out.par[a] > out.par[b];
  });
  Crossings sorted;
  for (int i : idx) sorted.add(out.flag[i], out.x[i], out.y[i], out.par[i]);
  out = sorted;
}

}  // namespace

// ------------------------------------------------------------ small helpers

void ADJUST_ANG(double& a) {
  // An infinite angle would keep the loops below running for ever, so it goes back unchanged; the
  // fmod spares large values a great many rounds. Both ends of 0 .. 2 pi are possible results: -pi
  // / 2 becomes 3 pi / 2, while exactly 2 pi stays.
  if (!std::isfinite(a)) return;
  if (std::fabs(a) > 1e6) a = std::fmod(a, kTwoPi);
  while (a < 0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
}

// Leaves in `a` the counter-clockwise angle from b to a: 0.5 and 6.0 give -5.5, which becomes
// about 0.78.
void ADJUST_ANG_UNIT(double& a, double b) {
  a = a - b;
  ADJUST_ANG(a);
}

void SWAP_REAL(double& a, double& b) { std::swap(a, b); }

bool CoordEq(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kEps && std::fabs(y1 - y2) < kEps;
}

bool Crossings::add(uint8_t f, double px, double py, double p) {
  if (count >= kMaxCrossings) return false;  // the table is full: refused
  flag[count] = f;
  x[count] = px;
  y[count] = py;
  par[count] = p;
  ++count;
  return true;
}

bool Crossings::touches_end() const {
  for (int i = 0; i < count; ++i)
    if (flag[i] == 1 || flag[i] == 2) return true;
  return false;
}

// ------------------------------------------------------------ crossings with a hatch line

void cross_line_ex(double ax, double ay, double bx, double by, const BndRec& r, Crossings& out) {
  const double px = r.at(2), py = r.at(10), qx = r.at(18), qy = r.at(26);
  // Entries are added to what `out` already holds, so it has to come in empty; cross_any sees to
  // that.
  if (std::hypot(qx - px, qy - py) <= kEps) return;
  double x, y;
  if (!CRS4TEN_NEW(ax, ay, bx, by, px, py, qx, qy, x, y)) return;
  if (CoordEq(x, y, px, py)) {
    out.add(1, x, y, 0);
  } else if (CoordEq(x, y, qx, qy)) {
    out.add(2, x, y, 1);
  } else {
    // The crossing is one of endless lines, so the parameter decides whether it lies on the
    // record: on (0, 0) -> (10, 0), x = 4 gives 0.4 and is kept, x = 12 gives 1.2 and is not.
    const double t = online_par(px, py, qx, qy, x, y);
    if (t > 0 && t < 1) out.add(0, x, y, t);
  }
}

void cross_circle_ex(double ax, double ay, double bx, double by, const BndRec& r, Crossings& out) {
  start_curve_table(out);
  const double cx = r.at(2), cy = r.at(10), rad = r.at(18);
  const Sweep s = sweep_of(r, 26, 34, 42);
  const double len = std::hypot(bx - ax, by - ay);
  if (len <= kEps) return;
  const double ux = (bx - ax) / len, uy = (by - ay) / len;
  double fx, fy;
  // Finds the foot of the perpendicular from the centre; the crossings lie h to either side of it
  // along the hatch line. Radius 5 and distance 3 give h = sqrt(25 - 9) = 4.
  if (!CRS4TEN_NEW(ax, ay, bx, by, cx, cy, cx - uy, cy + ux, fx, fy)) return;
  const double d = std::hypot(fx - cx, fy - cy);
  if (d - rad > kEps) return;
  const double h = std::fabs(d - rad) <= kEps ? 0 : std::sqrt(rad * rad - d * d);
  // Touching the circle leads neither in nor out, so an entry here would upset the pairing of
  // entries and exits.
  if (h == 0) return;  // a tangent
  for (int sgn : {-1, 1}) {
    const double x = fx + sgn * h * ux, y = fy + sgn * h * uy;
    place_on_sweep(s, ATAN0(x - cx, y - cy), x, y, out);
  }
  sort_entries(out, s.ccw);
}

void cross_ellipse_ex(double ax, double ay, double bx, double by, const BndRec& r, Crossings& out) {
  start_curve_table(out);
  const Sweep s = sweep_of(r, 42, 50, 58);
  int32_t n = 0;
  double ang[2], u[2];
  SGM_CROSS_ELLIPSE_LINE(r.at(2), r.at(10), r.at(18), r.at(26), r.at(34), ax, ay, bx, by, &n, ang, u);
  // Two crossings take the line in and out again; with any other count the ellipse adds nothing.
  if (n != 2) return;
  for (int i = 0; i < 2; ++i) {
    double x, y;
    SGM_ELLIPSE_POINT(r.at(2), r.at(10), r.at(18), r.at(26), r.at(34), ang[i], &x, &y);
    place_on_sweep(s, ang[i], x, y, out);
  }
  sort_entries(out, s.ccw);
}

void cross_bezier_ex(double ax, double ay, double bx, double by, const BndRec& r, Crossings& out) {
  start_curve_table(out);
  out.par[0] = 0;
  out.par[1] = 1;
  double ctrl[8];
  for (int i = 0; i < 8; ++i) ctrl[i] = r.at(2 + 8 * i);
  int32_t n = 0;
  double t[3], u[3];
  SGM_CROSS_BEZIER_LINE(ctrl, ax, ay, bx, by, &n, t, u);
  for (int i = 0; i < n; ++i) {
    // Two neighbouring roots this close are one touch, and both are dropped to keep the pairing
    // right: 0.3, 0.3, 0.8 leaves just 0.8.
    const bool near_prev = i > 0 && std::fabs(t[i] - t[i - 1]) < kEps;
    const bool near_next = i + 1 < n && std::fabs(t[i + 1] - t[i]) < kEps;
    if (near_prev || near_next) continue;  // a tangent
    if (!(t[i] > 0 && t[i] < 1)) continue;
    double x, y;
    SGM_BEZIER_POINT(ctrl, t[i], &x, &y);
    if (CoordEq(x, y, ctrl[6], ctrl[7])) {
      out.flag[0] = 1, out.x[0] = x, out.y[0] = y, out.par[0] = t[i];
    } else if (CoordEq(x, y, ctrl[0], ctrl[1])) {
      out.flag[1] = 2, out.x[1] = x, out.y[1] = y, out.par[1] = t[i];
    } else {
      out.add(0, x, y, t[i]);
    }
  }
  sort_entries(out, true);
}

namespace {

void cross_any(double ax, double ay, double bx, double by, const BndRec& r, Crossings& out) {
  out = Crossings{};
  switch (r.kind) {
    case 2: cross_line_ex(ax, ay, bx, by, r, out); break;
    case 30: cross_circle_ex(ax, ay, bx, by, r, out); break;
    case 26: cross_ellipse_ex(ax, ay, bx, by, r, out); break;
    case 27: cross_bezier_ex(ax, ay, bx, by, r, out); break;
    default: break;
  }
}

}  // namespace

// ------------------------------------------------------------ tables and loops

std::list<BndRec>* clip_current_table() { return current_table(); }
std::list<BndRec>::iterator& clip_cursor() { return g.cursor; }

void CLIP_AREA_START() {
  g.tables.clear();
  g.loops.clear();
  g.current = SIZE_MAX;
  g.chaining = false;
  g.params.clear();
  g.params.shrink_to_fit();
  g.read = 0;
}

void CLIP_AREA_BLOCK_START() {
  g.tables.emplace_back();
  g.current = g.tables.size() - 1;
  // begin() of an empty list is its end, and it stays the end as records are appended, so
  // CLIP_AREA_PRIM_GET gives nothing until CLIP_AREA has set the cursor.
  g.cursor = g.tables.back().begin();
  g.chaining = false;
}

void CLIP_AREA_PRIM_SET(const BndRec& rec) {
  // Any other kind ends the chain, so points that follow it start a new polyline instead of being
  // joined to the old one.
  if (g.chaining && rec.kind != 6) g.chaining = false;
  switch (rec.kind) {
    case 6:
      // The first point of a chain is only remembered; each further one adds a line. Three points
      // make two lines and no closing line, so a closed outline has to repeat its first point.
      if (g.chaining) insert_at_tail(line_rec(g.chain_x, g.chain_y, rec.at(2), rec.at(10)));
      g.chaining = true;
      g.chain_x = rec.at(2);
      g.chain_y = rec.at(10);
      break;
    case 3: {
      const double x1 = rec.at(2), y1 = rec.at(10), x2 = rec.at(18), y2 = rec.at(26), x3 = rec.at(34),
                   y3 = rec.at(42);
      double cx, cy, r;
      ARC_CENTER_R(x1, y1, x2, y2, x3, y3, cx, cy, r);
      const int32_t turn = TSIGN_FLAG(x1, y1, x2, y2, x3, y3);
      // Without a turn or a usable radius there is no arc to store, so the straight line from the
      // first to the third point stands in for it.
      if (turn == 0 || r <= kEps) {
        insert_at_tail(line_rec(x1, y1, x3, y3));
        break;
      }
      BndRec a = make(30);
      a.set(2, cx);
      a.set(10, cy);
      a.set(18, r);
      a.set(26, ATAN0(x1 - cx, y1 - cy));
      a.set(34, ATAN0(x3 - cx, y3 - cy));
      a.set_byte(42, turn > 0 ? 1 : 0);
      insert_at_tail(a);
      break;
    }
    case 4: {
      BndRec a = make(30);
      a.set(2, rec.at(2));
      a.set(10, rec.at(10));
      a.set(18, rec.at(18));
      a.set(26, 0);
      // sweep_of reads 0 .. 2 pi as a whole turn. With kinds 3, 4 and 6 converted on entry, the
      // tables hold just kinds 2, 26, 27 and 30, the ones cross_any and the quadrilateral clipping
      // handle.
      a.set(34, kTwoPi);
      a.set_byte(42, 1);
      insert_at_tail(a);
      break;
    }
    case 2:
    case 26:
    case 27:
    case 30: insert_at_tail(rec); break;
    default: break;  // not a boundary kind
  }
}

void CLIP_AREA_BLOCK_END() {
  // Loops past kMaxLoops are left out. `current` stays on this table, so CLIP_AREA can still clip
  // it afterwards.
  if (g.current >= g.tables.size() || g.loops.size() >= size_t(kMaxLoops)) return;
  g.loops.push_back(g.current);
  // Hatch lines are cut to the first loop's extent alone, so the loop that encloses the others has
  // to be given first.
  if (g.loops.size() == 1) extent_of(g.tables[g.current]);
}

void CLIP_AREA_END() {
  g.tables.clear();
  g.tables.shrink_to_fit();
  g.loops.clear();
  g.current = SIZE_MAX;
  g.params.clear();
  g.params.shrink_to_fit();
  g.read = 0;
}

// ------------------------------------------------------------ hatch line pieces

int32_t CROSS_LINE_CLIP_AREA(double& x1, double& y1, double& x2, double& y2) {
  g.params.clear();
  g.read = 0;
  const double ax0 = x1, ay0 = y1, bx0 = x2, by0 = y2;
  double dx = x2 - x1, dy = y2 - y1;
  if (std::hypot(dx, dy) <= kEps) return 0;
  // Cut the line to the extent rectangle along its steeper axis.
  auto cut = [&](double& x, double& y) {
    if (std::fabs(dx) <= std::fabs(dy)) {
      if (y < g.ext[1]) x = x1 + dx * (g.ext[1] - y1) / dy, y = g.ext[1];
      else if (y > g.ext[3]) x = x1 + dx * (g.ext[3] - y1) / dy, y = g.ext[3];
    } else {
      if (x < g.ext[0]) y = y1 + dy * (g.ext[0] - x1) / dx, x = g.ext[0];
      else if (x > g.ext[2]) y = y1 + dy * (g.ext[2] - x1) / dx, x = g.ext[2];
    }
  };
  double ax = x1, ay = y1, bx = x2, by = y2;
  // The cuts work on copies because `cut` reads x1, y1, dx and dy of the uncut line. Ends beyond
  // the same side land on one point: on a steep line with the top at 7, y = 20 and y = 30 both
  // become 7, and the zero length returns no pieces.
  cut(ax, ay);
  cut(bx, by);
  x1 = ax, y1 = ay, x2 = bx, y2 = by;
  dx = x2 - x1;
  dy = y2 - y1;
  const double len = std::hypot(dx, dy);
  if (len <= kEps) return 0;
  // The original ends measured along the cut line: an end left alone gives 0 or 1, a cut one lies
  // outside that range. A line from y = -20 to 20 cut to -7 .. 7 gives -13 / 14 and 27 / 14.
  const double t1 = online_par(x1, y1, x2, y2, ax0, ay0);
  const double t2 = online_par(x1, y1, x2, y2, bx0, by0);

  double sx = 0, sy = 0;
  bool settled = false;
  // A line through an end point can meet two neighbouring primitives there and be counted twice,
  // which would spoil the pairing. Such a touch moves the line a further 0.001 to its left and
  // starts again with the first loop, throwing away the parameters found so far.
  for (int attempt = 0; attempt <= kMaxShifts && !settled; ++attempt) {
    g.params.clear();
    settled = true;
    Crossings c;
    for (size_t li : g.loops) {
      for (const BndRec& r : g.tables[li]) {
        cross_any(x1 + sx, y1 + sy, x2 + sx, y2 + sy, r, c);
        if (c.touches_end()) {
          sx += -dy * 0.001 / len;
          sy += dx * 0.001 / len;
          settled = false;
          break;
        }
        for (int i = 0; i < c.count; ++i) {
          if (c.flag[i] != 0) continue;
          // Taking the shift off again gives the parameter on the unshifted line, which is the one
          // written back to the caller.
          const double p = online_par(x1, y1, x2, y2, c.x[i] - sx, c.y[i] - sy);
          if (p >= -kEps && p <= 1 + kEps) add_param(p);
        }
      }
      if (!settled) break;
    }
  }
  if (!settled) g.params.clear();  // a line that keeps meeting end points gives no pieces

  std::sort(g.params.begin(), g.params.end());
  std::vector<double> kept;
  const double lo = std::fmin(t1, t2), hi = std::fmax(t1, t2);
  // Crossings of all loops are sorted together, so holes need no special care: an outer loop at
  // 0.1 and 0.9 with a hole at 0.4 and 0.6 gives 0.1 .. 0.4 and 0.6 .. 0.9. The pairing relies on
  // the line starting outside the area; a last parameter without a partner is dropped.
  for (size_t i = 0; i + 1 < g.params.size(); i += 2) {
    const double o = g.params[i], c = g.params[i + 1];
    if (o >= lo - kEps && o <= hi + kEps) kept.push_back(o);
    if (c > lo - kEps) {
      if (o < lo - kEps) kept.push_back(lo);
      if (c >= hi + kEps) {
        if (o < hi + kEps) kept.push_back(hi);
      } else {
        kept.push_back(c);
      }
    }
  }
  g.params = kept;
  return int32_t(g.params.size());
}

bool CROSS_LINE_CLIP_AREA_REP(double& t1, double& t2) {
  while (g.read + 1 < g.params.size()) {
    const double a = g.params[g.read], b = g.params[g.read + 1];
    g.read += 2;
    // Slivers are passed over, so fewer pieces can come out than half the count
    // CROSS_LINE_CLIP_AREA returned. On false t1 and t2 keep their old values.
    if (std::fabs(b - a) <= kPairEps) continue;
    t1 = a;
    t2 = b;
    return true;
  }
  return false;
}

}  // namespace y4prmbrk
