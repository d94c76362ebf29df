// Clipping to the window and out of the no-draw area, and the device
// drawing of lines, circles and three-point arcs.
#include <cmath>
#include <numbers>

#include "rubber.h"
#include "y4newosg/device.h"

namespace rubber {

namespace {

// Draws the straight pieces that all rubber-band figures are reduced to. Circles and arcs are
// split into chords and go through line(), which cuts each one to the window, takes out the
// no-draw area and sends the rest to the device context in the state. circle3 and meet supply the
// geometry and draw nothing. The state is only read here, so the same state and arguments give the
// same strokes again, which is what erasing by a second drawing relies on.
constexpr double kPi = std::numbers::pi;
constexpr uint32_t kPenColour = 0x000006;  // RGB(6, 0, 0)

struct Rect {
  int64_t left, top, right, bottom;
};

// One bit for each side the point lies beyond; 0 means inside. The edges belong to the rectangle,
// so x == right is inside.
int code(int64_t x, int64_t y, const Rect& r) {
  int c = 0;
  if (x < r.left) c |= 1;
  if (x > r.right) c |= 2;
  if (y < r.top) c |= 4;
  if (y > r.bottom) c |= 8;
  return c;
}

// Cohen-Sutherland in integers (quotients truncated); false when nothing
// of the segment is inside.
bool clip(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2, const Rect& r) {
  int c1 = code(x1, y1, r), c2 = code(x2, y2, r);
  // Each pass moves one outside end onto an edge. The limit ends the loop even if truncated
  // quotients keep an end outside, and the final return then decides.
  for (int guard = 0; guard < 8; ++guard) {
    if (!(c1 | c2)) return true;
    if (c1 & c2) return false;
    int c = c1 ? c1 : c2;
    // Differences of 32-bit coordinates can reach 2^32 and their product 2^64, too much for
    // int64_t.
    __int128 dx = x2 - x1, dy = y2 - y1;
    int64_t x, y;
    if (c & 8) {
      y = r.bottom;
      // dy is not 0 here: the other end is not below too, or c1 & c2 would have returned. With
      // (0,0)-(10,20) and bottom 5, x = 10 * 5 / 20 = 2.
      x = int64_t(x1 + dx * (y - y1) / dy);
    } else if (c & 4) {
      y = r.top;
      x = int64_t(x1 + dx * (y - y1) / dy);
    } else if (c & 2) {
      x = r.right;
      y = int64_t(y1 + dy * (x - x1) / dx);
    } else {
      x = r.left;
      y = int64_t(y1 + dy * (x - x1) / dx);
    }
    if (c == c1) {
      x1 = x, y1 = y, c1 = code(x1, y1, r);
    } else {
      x2 = x, y2 = y, c2 = code(x2, y2, r);
    }
  }
  return !(c1 | c2);
}

Pt polar(Pt k, double r, double a) { return {k.x + r * std::cos(a), k.y + r * std::sin(a)}; }

}  // namespace

// RB_LINE.
void line(const State& s, int32_t ax, int32_t ay, int32_t bx, int32_t by) {
  int64_t x1 = ax, y1 = ay, x2 = bx, y2 = by;
  if (!clip(x1, y1, x2, y2, {s.win_left, s.win_top, s.win_right, s.win_bottom})) return;
  int64_t pieces[2][4];
  int n = 0;
  int64_t ix1 = x1, iy1 = y1, ix2 = x2, iy2 = y2;
  // Works on copies, since clip may move the ends even when it returns false. A line from x = 0 to
  // 100 with an area from 40 to 60 leaves 0-40 and 60-100; an end inside the area gives no piece,
  // and a line wholly inside leaves n at 0.
  if (s.nd_on && clip(ix1, iy1, ix2, iy2, {s.nd_left, s.nd_top, s.nd_right, s.nd_bottom})) {
    if (ix1 != x1 || iy1 != y1) pieces[n][0] = x1, pieces[n][1] = y1, pieces[n][2] = ix1, pieces[n][3] = iy1, ++n;
    if (ix2 != x2 || iy2 != y2) pieces[n][0] = ix2, pieces[n][1] = iy2, pieces[n][2] = x2, pieces[n][3] = y2, ++n;
  } else {
    pieces[n][0] = x1, pieces[n][1] = y1, pieces[n][2] = x2, pieces[n][3] = y2, ++n;
  }
  if (n == 0) return;
  // Our own pen for these lines; the pen it replaces is the window's and
  // is selected back afterwards, never deleted.
  int32_t pen = osgdc_create_pen(0, 0, kPenColour);
  int32_t old = pen ? osgdc_select_pen(s.dc, pen) : 0;
  for (int i = 0; i < n; ++i) {
    osgdc_move_to(s.dc, int32_t(pieces[i][0]), int32_t(pieces[i][1]), nullptr, nullptr);
    osgdc_line_to(s.dc, int32_t(pieces[i][2]), int32_t(pieces[i][3]));
  }
  if (old) osgdc_select_pen(s.dc, old);
  if (pen) osgdc_delete_pen(pen);
}

void line(const State& s, Pt p, Pt q) { line(s, pin(p.x), pin(p.y), pin(q.x), pin(q.y)); }

// RB_CIRCLE.
void circle(const State& s, Pt centre, int32_t r) {
  if (r <= 3) return;
  // The number of chords for the full circle, a multiple of 8 so that each octant gets n / 8 of
  // them. r = 100 gives 16: two steps, each mirrored eight times.
  int n = r <= 50 ? 8 : r < 200 ? 16 : 32;
  int32_t cx = pin(centre.x), cy = pin(centre.y);
  auto offset = [&](int k, int32_t& x, int32_t& y) {
    x = int32_t(r * std::cos(k * 2 * kPi / n));
    y = int32_t(r * std::sin(k * 2 * kPi / n));
  };
  for (int k = 0; k < n / 8; ++k) {
    int32_t x0, y0, x1, y1;
    offset(k, x0, y0);
    offset(k + 1, x1, y1);
    // The step's eight mirror images, one in each octant.
    const int m[8][4] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {0, -1, 1, 0}, {-1, 0, 0, 1},
                         {-1, 0, 0, -1}, {0, -1, -1, 0}, {0, 1, -1, 0}, {1, 0, 0, -1}};
    for (const auto& t : m)
      line(s, pin(double(cx) + t[0] * x0 + t[1] * y0), pin(double(cy) + t[2] * x0 + t[3] * y0),
           pin(double(cx) + t[0] * x1 + t[1] * y1), pin(double(cy) + t[2] * x1 + t[3] * y1));
  }
}

bool circle3(Pt p1, Pt p2, Pt p3, Pt& centre, double& r) {
  // Perpendicular bisectors of p1p2 and p2p3.
  Pt m1{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2}, m2{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  Pt u{-(p2.y - p1.y), p2.x - p1.x}, v{-(p3.y - p2.y), p3.x - p2.x};
  // Collinear or coinciding points have no crossing bisectors; centre is then left as it was.
  if (!meet(m1, u, m2, v, centre)) {
    r = 0;
    return false;
  }
  r = std::hypot(p1.x - centre.x, p1.y - centre.y);
  return true;
}

bool meet(Pt p, Pt u, Pt q, Pt v, Pt& at) {
  // Both lines are endless. The limit grows with the lengths of u and v, so the parallel test does
  // not depend on their scale. On failure the output point is untouched.
  double det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) <= 1e-12 * (std::fabs(u.x) + std::fabs(u.y)) * (std::fabs(v.x) + std::fabs(v.y)) || det == 0)
    return false;
  double t = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / det;
  at = {p.x + t * u.x, p.y + t * u.y};
  return true;
}

// RB_ARC3.
void arc3(const State& s, Pt p1, Pt p2, Pt p3) {
  Pt k;
  double r;
  // No usable circle: the chord p1-p3 stands in and p2 is ignored.
  if (!circle3(p1, p2, p3, k, r) || r <= 3) {
    line(s, p1, p3);
    return;
  }
  double a1 = direction(p1.x - k.x, p1.y - k.y), a2 = direction(p2.x - k.x, p2.y - k.y),
         a3 = direction(p3.x - k.x, p3.y - k.y);
  auto ccw = [](double from, double to) {
    double d = to - from;
    return d < 0 ? d + 2 * kPi : d;
  };
  // The sweep runs counter-clockwise and must pass p2. With p1, p2, p3 at 0, 270 and 180 degrees,
  // 180 < 270, so the ends are swapped and the arc runs from 180 through 270 to 0.
  if (ccw(a1, a3) < ccw(a1, a2)) {
    std::swap(p1, p3);
    std::swap(a1, a3);
  }
  double sweep = a3 - a1;
  if (sweep < 0) sweep += 2 * kPi;
  double len = sweep * r;
  int n = len < 300 ? 8 : len < 600 ? 16 : 32;
  double step = sweep / n;
  // Chords from both ends towards the middle.
  Pt from = p1, back = p3;
  // n is even, so both halves meet at the middle of the sweep. They start at the given points, not
  // at computed ones, so the arc joins lines drawn to those points.
  for (int i = 1; i <= n / 2; ++i) {
    Pt to = polar(k, r, a1 + i * step), to_back = polar(k, r, a3 - i * step);
    line(s, from, to);
    line(s, back, to_back);
    from = to, back = to_back;
  }
}

}  // namespace rubber
