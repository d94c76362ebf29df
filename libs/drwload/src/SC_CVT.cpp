// Spline to contour: each point becomes a contour vertex with a direction
// and the distance to its neighbour.
#include <cmath>
#include <cstring>

#include "drwload/pnt_buf.h"
#include "qcore/record.h"
#include "drwload/qprmcopy.h"
#include "y4cad_ge/y4cad_ge.h"
#include "y4dbcal/y4dbcal.h"

namespace {

struct QOR_PACKED Vertex {
  double x, y, direction;
  float d1, d2;
};
QOR_RECORD(Vertex, 32);

struct P {
  double x, y;
};

P point(int32_t i) {
  P p{};
  PNT_GET(i, &p.x, &p.y);
  return p;
}

double dist(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The vertex of an end point P of an open curve, with A its neighbour and B
// the point after A: towards the mirror image of B in the chord P A.
Vertex end_vertex(P p, P a, P b, bool last) {
  Vertex v{p.x, p.y, 0, 0, 0};
  v.d1 = v.d2 = static_cast<float>(dist(a, p));
  // Q: the foot of the perpendicular from B on the chord.
  P q = a;
  double off = 0;
  if (dist(a, p) > 0) GM_PERPEN_LIN(b.x, b.y, p.x, p.y, a.x, a.y, &q.x, &q.y, &off);
  double dx = 2 * q.x - b.x - p.x, dy = 2 * q.y - b.y - p.y;
  v.direction = last ? ATAN(-dx, -dy) : ATAN(dx, dy);
  return v;
}

Vertex inner_vertex(P p, P prev, P next) {
  Vertex v{p.x, p.y, 0, 0, 0};
  double d = dist(next, p);
  v.d1 = v.d2 = static_cast<float>(d);
  double back = dist(prev, p);
  // Two equal neighbouring points give no direction of their own: the
  // chord to the next point is taken.
  P q = back > 0 ? P{p.x + (prev.x - p.x) * d / back, p.y + (prev.y - p.y) * d / back} : p;
  v.direction = ATAN(next.x - q.x, next.y - q.y);
  return v;
}

}  // namespace

extern "C" void SPLINE_TO_CONTOUR(uint8_t* target, int32_t n) {
  uint8_t head[28] = {};
  int32_t id = 0;
  DB_SEEK(target, n);
  DB_GET(target, head, sizeof head);
  PNT_INIT();
  double xy[2];
  while (DB_GET(target, xy, 16), DB_RTN(target, &id) == 0) PNT_APPEND(xy[0], xy[1]);
  int32_t count = PNT_COUNT();
  P first = point(1), last = point(count);
  bool closed = count > 0 && first.x == last.x && first.y == last.y;
  if (closed) PNT_DROP_LAST();
  count = PNT_COUNT();
  if (count <= 2) {
    DB_IDDEL(target, n);
  } else {
    DB_SEEK(target, n);
    int16_t contour = 17;
    std::memcpy(head, &contour, 2);
    DB_PUT(target, head, 8);
    for (int32_t i = 1; i <= count; ++i) {
      P p = point(i);
      Vertex v{};
      if (closed)
        v = inner_vertex(p, point(i == 1 ? count : i - 1), point(i == count ? 1 : i + 1));
      else if (i == 1)
        v = end_vertex(p, point(2), point(3), false);
      else if (i == count)
        v = end_vertex(p, point(count - 1), point(count - 2), true);
      else
        v = inner_vertex(p, point(i - 1), point(i + 1));
      DB_PUT(target, &v, sizeof v);
      if (closed && i == count) {
        Vertex again = inner_vertex(point(1), point(count), point(2));
        DB_PUT(target, &again, sizeof again);
      }
    }
    DB_SKP(target);
  }
  PNT_CLOSE();
}
