// Primitive input over the drawing-database interface: the walk of the
// elements at a pick, the shape record of an element read with the
// interface's element calls, and lengths and directions of shapes.
#include "y4cad_de/y4cad_de.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// A pick walk that does not end is cut off here.
constexpr int kMaxWalk = 100000;

// Offsets of the expanded element record.
constexpr int kLineTypeAt = 8;    // line kind i16, segment count u8, segments 10 x f32
constexpr int kLineDataAt = 307;  // the data of the line kinds
constexpr int kDimDataAt = 331;   // dimension lines
constexpr int kSymbDataAt = 38;   // strings
constexpr int kPointDataAt = 8;
constexpr int kMarkDataAt = 18;

// The primitive kind of a stored kind (a set member's kind is 50 above
// its own, a marked element's negative).
int base_kind(int k) { return (k < 0 ? -k : k) % 50; }

void put_real(SHAPREC* s, int i, double v) { qor::st_f64(s->data + 8 * i, v); }
double real(const SHAPREC* s, int i) { return qor::ld_f64(s->data + 8 * i); }

void copy_reals(SHAPREC* s, const uint8_t* rec, int at, int n) {
  std::memcpy(s->data, rec + at, size_t(8 * n));
}

void put_ltype(SHAPREC* s, const uint8_t* rec) {
  uint8_t* t = reinterpret_cast<uint8_t*>(s) + kShapLtypeAt;
  std::memcpy(t, rec + kLineTypeAt, 2);  // line kind
  t[2] = rec[kLineTypeAt + 2];           // segment count
  std::memcpy(t + 3, rec + kLineTypeAt + 3, 40);
  qor::st_i16(t + 43, 0);  // the name number: the drawing keeps names, not numbers
}

double dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Squared distance of (px, py) from the segment.
double seg_dist2(double px, double py, double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / l2 : 0;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  double ex = x1 + t * dx - px, ey = y1 + t * dy - py;
  return ex * ex + ey * ey;
}

// The length of the three-point arc through p (six reals); the chord when
// the points are in line.
double arc3_length(const double* p) {
  double ax = p[0], ay = p[1], bx = p[2], by = p[3], cx = p[4], cy = p[5];
  double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
  if (std::fabs(d) < 1e-12) return dist(ax, ay, cx, cy);
  double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  double ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
  double oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
  double r = dist(ox, oy, ax, ay);
  auto ang = [&](double x, double y) { return std::atan2(y - oy, x - ox); };
  auto ccw = [](double from, double to) {
    double s = std::fmod(to - from, 2 * kPi);
    return s < 0 ? s + 2 * kPi : s;
  };
  double s = ang(ax, ay), m = ang(bx, by), e = ang(cx, cy);
  double sweep = ccw(s, e);
  if (ccw(s, m) > sweep) sweep = 2 * kPi - sweep;  // the middle point lies the other way
  return r * sweep;
}

// A polyline's vertices after its fixed part: the nearest segment, the
// whole length and the count.
void polyline(uint8_t* dbcb, SHAPREC* s, double px, double py) {
  std::vector<double> v;
  double x = 0, y = 0;
  while (v.size() < 2 * 100000 && DB_COORD_READ(dbcb, &x, &y) == 0) {
    v.push_back(x);
    v.push_back(y);
  }
  const size_t n = v.size() / 2;
  double total = 0, best = -1;
  for (size_t i = 1; i < n; ++i) {
    double x1 = v[2 * i - 2], y1 = v[2 * i - 1], x2 = v[2 * i], y2 = v[2 * i + 1];
    total += dist(x1, y1, x2, y2);
    double d = seg_dist2(px, py, x1, y1, x2, y2);
    if (best < 0 || d < best) {
      best = d;
      put_real(s, 0, x1), put_real(s, 1, y1), put_real(s, 2, x2), put_real(s, 3, y2);
    }
  }
  if (n == 1) put_real(s, 0, v[0]), put_real(s, 1, v[1]), put_real(s, 2, v[0]), put_real(s, 3, v[1]);
  put_real(s, 4, total);
  qor::st_i32(s->data + 40, int32_t(n));
}

}  // namespace

extern "C" {

void INP_PRM_GET(uint8_t* dbcb, double x, double y, double radius, int32_t* candidate,
                 int32_t* kind) {
  // The walk is taken again from the pick up to the candidate given, so a
  // caller may interleave walks of its own.
  const int32_t after = *candidate;
  int32_t e = -1;
  PIC_PRM(dbcb, x, y, radius, &e);
  if (after > 0) {
    int guard = 0;
    while (e != -1 && e != after && ++guard < kMaxWalk) PIC_NEXT_SP(dbcb, &e);
    if (e == after) PIC_NEXT_SP(dbcb, &e);
    else e = -1;  // the candidate is no longer at the point
  }
  *candidate = e;
  if (e == -1) return;
  int16_t length = 0, k = 0, layer = 0, vfno = 0;
  uint8_t deleted = 0, written = 0;
  REP_PRM_STATUS(dbcb, e, &length, &deleted, &written, &k, &layer, &vfno);
  *kind = base_kind(k);
}

void PRM_SHAP_GET(uint8_t* dbcb, int32_t element, double x, double y, double, SHAPREC* shape) {
  std::memset(shape, 0, sizeof *shape);
  if (DB_SEEK(dbcb, element) != 0) return;
  DBCAL_ELEMENT el{};
  if (DB_READ_EX2(dbcb, &el) != 0) return;
  const uint8_t* rec = reinterpret_cast<const uint8_t*>(&el);
  const int k = base_kind(el.kind);
  shape->pkd = int16_t(k);
  shape->layno = el.layno;
  shape->vfno = el.vfno;
  shape->penno = qor::ld_i16(rec + 6);
  switch (k) {
    case 1: copy_reals(shape, rec, kPointDataAt, 2); break;
    case 9: copy_reals(shape, rec, kMarkDataAt, 2); break;
    case 2: copy_reals(shape, rec, kLineDataAt, 4); break;
    case 3: copy_reals(shape, rec, kLineDataAt, 6); break;
    case 4: copy_reals(shape, rec, kLineDataAt, 3); break;
    case 5: copy_reals(shape, rec, kLineDataAt + 4, 3); break;
    case 11: copy_reals(shape, rec, kDimDataAt, 4); break;
    case 12: copy_reals(shape, rec, kDimDataAt, 6); break;
    case 18: copy_reals(shape, rec, kLineDataAt, 13); break;
    case 6: case 10: polyline(dbcb, shape, x, y); break;
    case 7: case 8: {
      copy_reals(shape, rec, kSymbDataAt, k == 7 ? 5 : 3);
      uint8_t text[83] = {};
      DB_STR_READ(dbcb, text);
      std::memcpy(shape->data + kShapTextAt - 8, text, size_t(1 + text[0]));
      break;
    }
    default: break;
  }
  switch (k) {
    case 2: case 3: case 4: case 5: case 6: case 10: case 11: case 12: case 18:
      put_ltype(shape, rec);
      break;
    default: break;
  }
}

void PRM_LENG_GET(double* first, double* second, int32_t mode, const SHAPREC* s) {
  const int k = s->pkd;
  double p[6];
  for (int i = 0; i < 6; ++i) p[i] = real(s, i);
  if (mode == 1) {
    switch (k) {
      case 2: case 11: *second = dist(p[0], p[1], p[2], p[3]); break;
      case 3: case 12: *second = arc3_length(p); break;
      case 4: *second = 2 * kPi * p[2]; break;
      case 6: case 10: *second = real(s, 4); break;
      default: break;
    }
  } else if (mode == 5) {
    switch (k) {
      case 2: case 6: case 7: case 10: case 11:
        *first = p[2] - p[0];
        *second = p[3] - p[1];
        if (k == 7 && *first == 0 && *second == 0) {
          *first = std::cos(p[4]);
          *second = std::sin(p[4]);
        }
        break;
      case 8:
        *first = std::cos(p[2]);
        *second = std::sin(p[2]);
        break;
      default: break;
    }
  }
}

void DB_PRM_READ_WRITE_INIT(void) {}

}  // extern "C"
