// The extent of one element from its geometry.
#include <algorithm>
#include <cmath>

#include "element_read.h"
#include "qcore/record.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace y4cadutl_db;

// Encloses the points given to it; `any` tells an empty box from one that really sits at the
// origin, since both hold zeros.
struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  void add(double x, double y) {
    if (!any) {
      // The first point sets both corners. Merged into the initial zeros instead, a lone point (3,
      // 4) would give the extent (0, 0) to (3, 4).
      x1 = x2 = x, y1 = y2 = y;
      any = true;
      return;
    }
    x1 = std::min(x1, x), y1 = std::min(y1, y);
    x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
  void add(const uint8_t* p) { add(qor::ld_f64(p), qor::ld_f64(p + 8)); }
  // Two opposite corners are enough, and a negative radius gives the same box because add() sorts
  // each coordinate.
  void circle(double cx, double cy, double r) {
    add(cx - r, cy - r);
    add(cx + r, cy + r);
  }
  // The arc through three points: its ends and the quadrant points it
  // passes; three points on a line count as a line.
  void arc(const uint8_t* p) {
    const double ax = qor::ld_f64(p), ay = qor::ld_f64(p + 8);
    const double mx = qor::ld_f64(p + 16), my = qor::ld_f64(p + 24);
    const double bx = qor::ld_f64(p + 32), by = qor::ld_f64(p + 40);
    add(ax, ay), add(mx, my), add(bx, by);
    // Four times the signed area of the triangle, and the divisor for the centre below. For (0,0),
    // (1,1), (2,2) it is 2 * (0 + 2 - 2) = 0, so the three points already added stand as the
    // result.
    const double d = 2 * (ax * (my - by) + mx * (by - ay) + bx * (ay - my));
    if (std::fabs(d) < 1e-12) return;
    const double a2 = ax * ax + ay * ay, m2 = mx * mx + my * my, b2 = bx * bx + by * by;
    const double cx = (a2 * (my - by) + m2 * (by - ay) + b2 * (ay - my)) / d;
    const double cy = (a2 * (bx - mx) + m2 * (ax - bx) + b2 * (mx - ax)) / d;
    const double r = std::hypot(ax - cx, ay - cy);
    const double pi2 = 2 * M_PI;
    auto ang = [&](double x, double y) {
      double t = std::atan2(y - cy, x - cx);
      return t < 0 ? t + pi2 : t;
    };
    const double ta = ang(ax, ay), tm = ang(mx, my), tb = ang(bx, by);
    // Sweep from a to b counter-clockwise when the middle lies on that way.
    auto ccw = [&](double from, double to) { double s = to - from; return s < 0 ? s + pi2 : s; };
    // The middle point decides the sense: it must come no later than b on the way
    // counter-clockwise from a. Otherwise the arc is swept from b to a, which covers the same
    // curve, so the loop below needs just one direction.
    const bool forward = ccw(ta, tm) <= ccw(ta, tb);
    const double start = forward ? ta : tb, sweep = forward ? ccw(ta, tb) : ccw(tb, ta);
    for (int q = 0; q < 4; ++q) {
      const double t = q * M_PI / 2;
      // For (10,0), (0,10), (-10,0) the start is 0 and the sweep pi: the quadrants at 0, 90 and
      // 180 degrees count, while 270 is beyond the sweep and y1 stays 0.
      if (ccw(start, t) <= sweep) add(cx + r * std::cos(t), cy + r * std::sin(t));
    }
  }
};

}  // namespace

extern "C" {

// The outputs are written before the first check, so they must not be null, and they read zero
// after a failure.
bool CADUTLMINMAXPOINT(uint8_t* dbcb, int32_t pid, double* x1, double* y1, double* x2, double* y2) {
  *x1 = *y1 = *x2 = *y2 = 0.0;
  if (!is_open(dbcb)) return false;
  Element e;
  if (!read_element(dbcb, pid, e)) return false;
  const uint8_t* r = e.r();
  const std::vector<uint8_t>& rest = e.rest;
  Box box;
  // The sign and the member offset are dropped first, so kinds 2, -2 and 52 are all measured as
  // lines.
  switch (base_kind(e.rec.kind)) {
    case 1: box.add(r + 8); break;                                   // point
    case 9: box.add(r + 18); break;                                  // mark
    case 2: box.add(r + 307), box.add(r + 323); break;               // line
    case 3: box.arc(r + 307); break;                                 // arc by three points
    case 4: box.circle(qor::ld_f64(r + 307), qor::ld_f64(r + 315), qor::ld_f64(r + 323)); break;
    case 6:
    case 10:                                                         // polylines
      for (size_t o = 0; o + 16 <= rest.size(); o += 16) box.add(rest.data() + o);
      break;
    case 7:
    case 14: box.add(r + 38), box.add(r + 54); break;                // text: its box
    case 8: box.add(r + 38); break;                                  // centred text
    case 11: box.add(r + 331), box.add(r + 347); break;              // dimension
    case 12: for (int i = 0; i < 3; ++i) box.add(r + 331 + 16 * i); break;
    case 25: box.add(r + 15); break;                                 // insert: its place
    case 16:                                                         // fill: its boundary
      // Only whole records are read: with 104 bytes, those at 0 and 50 count and the last 4 bytes
      // are skipped.
      for (size_t o = 0; o + kFillPart <= rest.size(); o += kFillPart) {
        const uint8_t* q = rest.data() + o;
        const int16_t pk = qor::ld_i16(q);
        if (pk == 2) box.add(q + 2), box.add(q + 18);
        else if (pk == 3) box.arc(q + 2);
        else if (pk == 4) box.circle(qor::ld_f64(q + 2), qor::ld_f64(q + 10), qor::ld_f64(q + 18));
        else if (pk == 6) box.add(q + 2);
      }
      break;
    default: break;
  }
  // Reached empty by an unlisted kind or a polyline without a whole vertex; the result, not the
  // zeros, tells this from a point at the origin.
  if (!box.any) return false;
  *x1 = box.x1, *y1 = box.y1, *x2 = box.x2, *y2 = box.y2;
  return true;
}

}  // extern "C"
