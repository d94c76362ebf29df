// Clipping of the current boundary table to the inside of a quadrilateral,
// and the crossings of curves with a rectangle's outline (clip_area.h).
//
// Each edge in turn: every primitive is split where it crosses the edge's
// line (a line at its crossing, an arc or ellipse into arcs of the same
// curve, a Bezier curve into sub-curves), the pieces on the outside (right
// of C1 -> C2 ...) are dropped, and where the boundary leaves the inside
// and comes back a line along the edge joins the two points, so a closed
// boundary stays closed. No crossing markers are left in the table.
#include <algorithm>
#include <cmath>
#include <vector>

#include "clip_area.h"
#include "geometry.h"
#include "y4excurv/y4excurv.h"

namespace y4prmbrk {

namespace {

// Clips the current boundary table against a quadrilateral in four passes, one for each edge, and
// separately finds where a curve meets a rectangle's sides. In a pass, clip_edge has `split` turn
// the records into Piece values and refills the table from the inner ones, so each edge works on
// the outcome of the one before. CLIP_AREA then sets the cursor through which CLIP_AREA_PRIM_GET
// reads the outcome. The rectangle functions go through curve_rect and leave the table alone.
constexpr double kEps = 1e-5;

// A stretch of one record between two cuts at the edge's line, so one point from its middle tells
// which side it is on. `rec` is a complete record of the same kind and goes into the table as it
// is.
struct Piece {
  BndRec rec;
  double sx, sy, ex, ey;  // start and end in the boundary's direction
  bool inside;
};

struct Edge {
  double x1, y1, x2, y2;
  // Strictly to the left: a piece lying on the line itself counts as outside, and the joining line
  // along the edge can take its place.
  bool inside(double x, double y) const { return TSIGN_FLAG(x1, y1, x2, y2, x, y) > 0; }
};

// Angles (counter-clockwise from `start`, inside the sweep) where the curve
// meets the edge's line.
std::vector<double> sweep_cuts(double start, double sweep, const std::vector<double>& angles) {
  std::vector<double> cuts;
  for (double a : angles) {
    double d = a - start;
    ADJUST_ANG(d);
    // Cuts within kEps of either end are left out, so no slivers arise. With start 5.5 and sweep
    // 2, angle 0.5 becomes about 1.28 and is kept; angle 3 becomes about 3.78, past the sweep, and
    // is not.
    if (d > kEps && d < sweep - kEps) cuts.push_back(d);
  }
  std::sort(cuts.begin(), cuts.end());
  return cuts;
}

// Has to read a record just as sweep_of in clip_area.cpp does, clockwise ends swapped and equal
// ends a whole turn, or a piece made here would be taken for a different arc there.
double sweep_of(const BndRec& r, int s_off, int e_off, bool ccw, double& start) {
  double s = r.at(s_off), e = r.at(e_off);
  ADJUST_ANG(s);
  ADJUST_ANG(e);
  if (!ccw) std::swap(s, e);
  double sw = e - s;
  ADJUST_ANG(sw);
  if (sw <= kEps) sw = kTwoPi;
  start = s;
  return sw;
}

// Splits an arc-like record (circle arc 30, ellipse 26) at the given
// angles; `point` gives the curve's point at an angle.
template <typename PointAt>
void split_sweep(const BndRec& r, int s_off, int e_off, int dir_off, const std::vector<double>& angles,
                 PointAt point, const Edge& edge, std::vector<Piece>& out) {
  const bool ccw = (r.byte(dir_off) & 1) != 0;
  double start;
  const double sw = sweep_of(r, s_off, e_off, ccw, start);
  std::vector<double> cuts = sweep_cuts(start, sw, angles);
  // With both ends added, k cuts make k + 1 pieces; without cuts the whole curve is one piece.
  cuts.insert(cuts.begin(), 0.0);
  cuts.push_back(sw);
  std::vector<Piece> ps;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // These can pass 2 pi, as in 5.5 + 2 = 7.5, and are stored that way; sweep_of brings them back
    // into range when the record is read.
    const double a = start + cuts[i], b = start + cuts[i + 1];
    Piece p{r, 0, 0, 0, 0, false};
    p.rec.set(s_off, ccw ? a : b);
    p.rec.set(e_off, ccw ? b : a);
    double mx, my;
    point((a + b) / 2, mx, my);
    p.inside = edge.inside(mx, my);
    if (ccw) {
      point(a, p.sx, p.sy);
      point(b, p.ex, p.ey);
    } else {
      point(b, p.sx, p.sy);
      point(a, p.ex, p.ey);
    }
    ps.push_back(p);
  }
  // The pieces were made counter-clockwise. A clockwise boundary meets them the other way round,
  // and clip_edge needs the boundary's order to see where it leaves and returns.
  if (!ccw) std::reverse(ps.begin(), ps.end());
  out.insert(out.end(), ps.begin(), ps.end());
}

void split(const BndRec& r, const Edge& e, std::vector<Piece>& out) {
  const double ux = e.x2 - e.x1, uy = e.y2 - e.y1;
  const double el = std::hypot(ux, uy);
  switch (r.kind) {
    case 2: {
      const double px = r.at(2), py = r.at(10), qx = r.at(18), qy = r.at(26);
      double x, y;
      std::vector<double> ts{0.0};
      if (CRS4TEN_NEW(e.x1, e.y1, e.x2, e.y2, px, py, qx, qy, x, y)) {
        const double dx = qx - px, dy = qy - py;
        const double t = std::fabs(dx) > std::fabs(dy) ? (x - px) / dx : (y - py) / dy;
        // A crossing at or beyond an end does not split. For (0, 0) -> (10, 0) and an edge going
        // up at x = 4, t = 0.4 gives the pieces 0 .. 4, inside, and 4 .. 10, outside.
        if (t > kEps && t < 1 - kEps) ts.push_back(t);
      }
      ts.push_back(1.0);
      for (size_t i = 0; i + 1 < ts.size(); ++i) {
        Piece p{r, px + (qx - px) * ts[i], py + (qy - py) * ts[i], px + (qx - px) * ts[i + 1],
                py + (qy - py) * ts[i + 1], false};
        p.rec.set(2, p.sx);
        p.rec.set(10, p.sy);
        p.rec.set(18, p.ex);
        p.rec.set(26, p.ey);
        p.inside = e.inside((p.sx + p.ex) / 2, (p.sy + p.ey) / 2);
        out.push_back(p);
      }
      break;
    }
    case 30: {
      const double cx = r.at(2), cy = r.at(10), rad = r.at(18);
      std::vector<double> angles;
      if (el > kEps) {
        // Crossings of the circle with the edge's line.
        const double nx = -uy / el, ny = ux / el;
        // Signed distance of the centre from the edge's line, positive on the inner side; the sign
        // makes the step back to the foot point (fx, fy) go the right way. A line that merely
        // touches the circle gives no cut.
        const double d = (cx - e.x1) * nx + (cy - e.y1) * ny;
        if (std::fabs(d) < rad - kEps) {
          const double h = std::sqrt(rad * rad - d * d);
          const double fx = cx - d * nx, fy = cy - d * ny;
          for (int s : {-1, 1}) angles.push_back(ATAN0(fx + s * h * ux / el - cx, fy + s * h * uy / el - cy));
        }
      }
      split_sweep(r, 26, 34, 42, angles,
                  [&](double a, double& x, double& y) {
                    x = cx + rad * std::cos(a);
                    y = cy + rad * std::sin(a);
                  },
                  e, out);
      break;
    }
    case 26: {
      int32_t n = 0;
      double ang[2], u[2];
      SGM_CROSS_ELLIPSE_LINE(r.at(2), r.at(10), r.at(18), r.at(26), r.at(34), e.x1, e.y1, e.x2, e.y2, &n, ang, u);
      std::vector<double> angles;
      if (n == 2) angles = {ang[0], ang[1]};
      split_sweep(r, 42, 50, 58, angles,
                  [&](double a, double& x, double& y) {
                    SGM_ELLIPSE_POINT(r.at(2), r.at(10), r.at(18), r.at(26), r.at(34), a, &x, &y);
                  },
                  e, out);
      break;
    }
    case 27: {
      double c[8];
      for (int i = 0; i < 8; ++i) c[i] = r.at(2 + 8 * i);
      int32_t n = 0;
      double t[3], u[3];
      SGM_CROSS_BEZIER_LINE(c, e.x1, e.y1, e.x2, e.y2, &n, t, u);
      std::vector<double> ts{0.0};
      for (int i = 0; i < n; ++i)
        if (t[i] > kEps && t[i] < 1 - kEps && t[i] - ts.back() > kEps) ts.push_back(t[i]);
      ts.push_back(1.0);
      for (size_t i = 0; i + 1 < ts.size(); ++i) {
        double part[8];
        // Each part is taken from the uncut curve, so rounding does not build up from one part to
        // the next.
        SGM_GET_BEZIER_SUBSET(c, ts[i], ts[i + 1], part);
        Piece p{r, part[0], part[1], part[6], part[7], false};
        for (int k = 0; k < 8; ++k) p.rec.set(2 + 8 * k, part[k]);
        double mx, my;
        SGM_BEZIER_POINT(part, 0.5, &mx, &my);
        p.inside = e.inside(mx, my);
        out.push_back(p);
      }
      break;
    }
    default: break;  // points and markers take no part
  }
}

BndRec join(double x1, double y1, double x2, double y2) {
  BndRec r{};
  r.kind = 2;
  r.set(2, x1);
  r.set(10, y1);
  r.set(18, x2);
  r.set(26, y2);
  return r;
}

void clip_edge(std::list<BndRec>& table, const Edge& e) {
  std::vector<Piece> ps;
  for (const BndRec& r : table) split(r, e, ps);
  // The pieces hold copies, so the table can be emptied before it is refilled. Records that gave
  // no piece are gone from here on.
  table.clear();
  if (ps.empty()) return;
  const size_t n = ps.size();
  const bool started_outside = !ps[0].inside;
  bool have_exit = false, have_first = false;
  double xx = 0, xy = 0, fx = 0, fy = 0;
  auto close_to = [&](double x, double y) {
    // Leaving and returning at the same point needs no line, and one of no length is not stored.
    if (!CoordEq(xx, xy, x, y)) table.push_back(join(xx, xy, x, y));
    have_exit = false;
  };
  // Walks the pieces in boundary order and remembers the point of each exit until the boundary
  // returns. For the square (0, 0), (10, 0), (10, 10), (0, 10) and an edge going up at x = 4, it
  // leaves at (4, 0) and returns at (4, 10), so the line between those two goes in ahead of the
  // rest of the top side.
  for (size_t i = 0; i < n; ++i) {
    const Piece& p = ps[i];
    if (p.inside) {
      if (i > 0 && !ps[i - 1].inside) {
        if (have_exit) {
          close_to(p.sx, p.sy);
        } else if (!have_first) {
          // A return with no exit before it means the list began outside; the point is kept so
          // that the last exit can be joined to it after the loop.
          have_first = true;
          fx = p.sx;
          fy = p.sy;
        }
      }
      table.push_back(p.rec);
    } else if (i > 0 && ps[i - 1].inside) {
      have_exit = true;
      xx = ps[i - 1].ex;
      xy = ps[i - 1].ey;
    }
  }
  // The last piece is outside, so the exit is still open and the boundary runs on into its first
  // piece: the join goes to that piece's start if it is inside, else to the first return.
  if (have_exit) {
    if (!started_outside)
      close_to(ps[0].sx, ps[0].sy);
    else if (have_first)
      close_to(fx, fy);
  }
}

// Crossings of a curve with the rectangle's outline: the curve's crossings
// with each side's line that lie on that side.
template <typename Cross>
void curve_rect(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out, Cross cross,
                bool ascending_default) {
  const double lo_x = std::fmin(x1, x2), hi_x = std::fmax(x1, x2);
  const double lo_y = std::fmin(y1, y2), hi_y = std::fmax(y1, y2);
  const double sides[4][4] = {
      {lo_x, lo_y, hi_x, lo_y}, {hi_x, lo_y, hi_x, hi_y}, {hi_x, hi_y, lo_x, hi_y}, {lo_x, hi_y, lo_x, lo_y}};
  out = Crossings{};
  out.count = 2;
  for (int i = 0; i < kMaxCrossings; ++i) out.flag[i] = 255;
  for (const auto& s : sides) {
    Crossings c;
    // The side is taken as an endless line here, so crossings beyond its corners come back too;
    // on_side drops them.
    cross(s[0], s[1], s[2], s[3], curve, c);
    for (int i = 0; i < c.count; ++i) {
      if (c.flag[i] == 255) continue;
      const bool on_side = c.x[i] >= lo_x - kEps && c.x[i] <= hi_x + kEps && c.y[i] >= lo_y - kEps &&
                           c.y[i] <= hi_y + kEps;
      if (!on_side) continue;
      if (c.flag[i] == 1 || c.flag[i] == 2) {
        // Goes by the flag and not by i, because the tables coming back are closed up after
        // sorting and an end point can sit anywhere in them.
        const int k = c.flag[i] - 1;
        out.flag[k] = c.flag[i];
        out.x[k] = c.x[i];
        out.y[k] = c.y[i];
        out.par[k] = c.par[i];
        continue;
      }
      bool seen = false;  // a corner met from two sides counts once
      for (int j = 2; j < out.count; ++j) seen = seen || CoordEq(out.x[j], out.y[j], c.x[i], c.y[i]);
      if (!seen) out.add(0, c.x[i], c.y[i], c.par[i]);
    }
  }
  std::vector<int> idx;
  for (int i = 2; i < out.count; ++i) idx.push_back(i);
  // Puts the crossings in the order the curve runs: parameters of a clockwise arc or ellipse fall
  // along its direction. ascending_default matters only for kinds other than 26, 27 and 30.
  const bool ascending = curve.kind == 27 || (curve.kind == 30 ? (curve.byte(42) & 1) != 0
                                                               : curve.kind == 26 ? (curve.byte(58) & 1) != 0
                                                                                  : ascending_default);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    return ascending ? out.par[a] < out.par[b] : out.par[a] > out.par[b];
  });
  Crossings sorted = out;
  // Entries 0 and 1 keep their places even when unused, so readers have to skip flag 255; just the
  // inner crossings after them are sorted.
  sorted.count = 2;
  for (int i : idx) sorted.add(0, out.x[i], out.y[i], out.par[i]);
  out = sorted;
}

}  // namespace

bool CLIP_AREA(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  std::list<BndRec>* t = clip_current_table();
  if (!t) return false;
  // Inside is to the left of each edge, so the corners have to run counter-clockwise. The result
  // is what lies left of all four, which is the quadrilateral itself only when it is convex.
  const Edge edges[4] = {{x1, y1, x2, y2}, {x2, y2, x3, y3}, {x3, y3, x4, y4}, {x4, y4, x1, y1}};
  for (const Edge& e : edges) clip_edge(*t, e);
  // clip_edge empties the list, which ends the life of iterators to its records, so the cursor has
  // to be set anew.
  clip_cursor() = t->begin();
  return !t->empty();
}

bool CLIP_AREA_PRIM_GET(BndRec& rec) {
  std::list<BndRec>* t = clip_current_table();
  // The table is tested first because without one the cursor must not be compared. On false `rec`
  // is left as it was.
  if (!t || clip_cursor() == t->end()) return false;
  rec = *clip_cursor();
  ++clip_cursor();
  return true;
}

void CLIP_CIRCLE(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out) {
  curve_rect(x1, y1, x2, y2, curve, out, cross_circle_ex, true);
}
void CLIP_ELLIPSE(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out) {
  curve_rect(x1, y1, x2, y2, curve, out, cross_ellipse_ex, true);
}
void CLIP_BEZIER(double x1, double y1, double x2, double y2, const BndRec& curve, Crossings& out) {
  curve_rect(x1, y1, x2, y2, curve, out, cross_bezier_ex, true);
}

}  // namespace y4prmbrk
