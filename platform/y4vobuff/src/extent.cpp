// The drawing range a figure covers: its points, circles and arcs by their
// extreme points, and an entity by the stored elements linked to it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "internal.h"
#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace y4vobuff {

void Range::take(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (empty) {
    x1 = x2 = x;
    y1 = y2 = y;
    empty = false;
    return;
  }
  x1 = std::min(x1, x);
  x2 = std::max(x2, x);
  y1 = std::min(y1, y);
  y2 = std::max(y2, y);
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

void circle(Range& r, double cx, double cy, double rad) {
  rad = std::fabs(rad);
  r.take(cx - rad, cy - rad);
  r.take(cx + rad, cy + rad);
}

double turn(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

// A three-point arc: its end points and each quarter point of its circle
// that the arc passes; the points in a line give their own range.
void arc(Range& r, const double* v) {
  const double ax = v[0], ay = v[1], bx = v[2], by = v[3], cx = v[4], cy = v[5];
  r.take(ax, ay);
  r.take(cx, cy);
  const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  const double scale = std::max({std::fabs(ax - cx), std::fabs(ay - cy), std::fabs(bx - ax), std::fabs(by - ay)});
  if (!(std::fabs(d) > 1e-12 * scale * scale)) {
    r.take(bx, by);
    return;
  }
  const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  const double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  const double rad = std::hypot(ax - ox, ay - oy);
  // Counter-clockwise from the start to the end when the middle point
  // lies on that way round, else from the end to the start.
  double from = std::atan2(ay - oy, ax - ox);
  double sweep = turn(std::atan2(cy - oy, cx - ox) - from);
  if (turn(std::atan2(by - oy, bx - ox) - from) > sweep) {
    from = std::atan2(cy - oy, cx - ox);
    sweep = kTwoPi - sweep;
  }
  for (int q = 0; q < 4; ++q) {
    const double a = q * kTwoPi / 4;
    if (turn(a - from) <= sweep) r.take(ox + rad * std::cos(a), oy + rad * std::sin(a));
  }
}

}  // namespace

void shape_extent(uint8_t* dbcb, const Shape& s, Range& r) {
  const double* v = s.v;
  switch (s.kind) {
    case Shape::Line: case Shape::Rect: case Shape::Symbol:
      r.take(v[0], v[1]);
      r.take(v[2], v[3]);
      break;
    case Shape::Arc: arc(r, v); break;
    case Shape::Circle: circle(r, v[0], v[1], v[2]); break;
    case Shape::Clothoid:
      r.take(v[1], v[2]);
      r.take(v[5], v[6]);
      break;
    case Shape::CSymbol: r.take(v[0], v[1]); break;
    case Shape::Entity: entity_extent(dbcb, s.id, r); return;
  }
  ++r.count;
}

// The stored elements linked to the entity, read through a copy of the
// block. Points of the kinds the suite writes: points and marks, lines,
// arcs, circles, texts, polylines and fills, clothoids (ends and offset
// points), dimension lines; other kinds add nothing.
void entity_extent(uint8_t* dbcb, int32_t eid, Range& r) {
  if (eid == 0) return;
  Block b(dbcb);
  int32_t element = -1;
  LNK_ETOP(b.get(), eid, &element);
  while (element > 0) {
    Block e(dbcb);
    if (DB_SEEK(e.get(), element) == 0) {
      int16_t rest = 0;
      DB_REST_RECORD(e.get(), &rest);
      if (rest >= 8) {
        std::vector<uint8_t> d(size_t(rest), 0);
        DB_GET(e.get(), d.data(), rest);
        auto at = [&](size_t off) { return qor::ld_f64(d.data() + off); };
        auto pt = [&](size_t off) {
          if (off + 16 <= d.size()) r.take(at(off), at(off + 8));
        };
        const int kind = std::abs(qor::ld_i16(d.data()));
        switch (kind) {
          case 1: case 8: case 9: pt(8); break;
          case 2: case 7: pt(8); pt(24); break;
          case 3:
            if (d.size() >= 56) {
              double v[6];
              for (int k = 0; k < 6; ++k) v[k] = at(8 + 8 * k);
              arc(r, v);
            }
            break;
          case 4:
            if (d.size() >= 32) circle(r, at(8), at(16), at(24));
            break;
          case 6: case 10:
            for (size_t off = 10; off + 16 <= d.size(); off += 16) pt(off);
            break;
          case 11: pt(10); pt(26); break;
          case 18: pt(16); pt(48); pt(80); pt(96); break;
          default: break;
        }
        ++r.count;
      }
    }
    const int32_t last = element;
    LNK_ETOP_NXT(b.get(), &element);
    if (element <= last) break;
  }
}

}  // namespace y4vobuff
