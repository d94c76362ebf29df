// Picking: the pick region a caller hands in, the view's pick list of the
// element ids the open view shows, the pick shapes every element kind is
// reduced to, and the plane geometry the whole engine shares.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "qcore/record.h"

namespace dbeng {

inline constexpr double kPickEps = 1e-5;

// The pick region as carried in the command block at 286: a disc around a
// pointed position, or a window rotated about its corner.
struct QOR_PACKED PickRegion {
  int16_t mode;   // kPickWindow or kPickPoint
  double x0, y0;  // point: centre; window: corner
  double r;       // point: radius; window: width
  double h;       // window: height
  double angle;   // window: rotation in radians about (x0, y0)
};
QOR_RECORD(PickRegion, 42);
QOR_OFFSET(PickRegion, r, 18);
QOR_OFFSET(PickRegion, angle, 34);
inline constexpr int16_t kPickWindow = 0, kPickPoint = 1;

// The ids of the elements the open view shows. A full redraw resets and
// appends, then sorts; element drawing keeps the sorted list up to date
// with `set`. More ids than the capacity make the list invalid (count -1)
// until the next reset: picking and redraw then go over the whole drawing.
class PickList {
 public:
  static constexpr int32_t kCapacity = 3072;

  int32_t count() const { return count_; }
  bool valid() const { return count_ >= 0; }
  void reset();
  void append(int32_t id);
  void sort();
  void set(int32_t id, bool add);  // needs ascending order, keeps it
  // Copies the ids (index 1 upward) to `out`, at most `room` of them;
  // answers how many were copied (0 for an invalid list).
  int32_t copy(int32_t* out, int32_t room) const;
  // The id at a 1-based index; false (id 0) outside 1..count.
  bool at(int32_t index, int32_t& id) const;
  void note() {}  // nothing to do after a change

 private:
  bool search(int32_t k, int32_t& p) const;
  int32_t count_ = 0;
  int32_t ids_[kCapacity + 1] = {};  // index 0 unused
};

// Pick shapes. Data in v[] in the order of the comments.
enum PickShapeCode : int16_t {
  kShapePoint = 1,        // x, y
  kShapeSegment = 2,      // x1, y1, x2, y2
  kShapeArc3 = 3,         // start x, y; through x, y; end x, y
  kShapeCircle = 4,       // centre x, y; radius
  kShapeText = 7,         // base start x, y; base end x, y; height
  kShapeDisc = 8,         // centre x, y; radius
  kShapeCentreArc = 30,   // centre x, y; radius; start angle; end angle (+ dir)
};
struct PickShape {
  int16_t code = 0;  // negative: scaled shape (older product's system only)
  double v[7] = {};
  uint8_t dir = 0;   // code 30: bit 0 set = counter-clockwise as stored
};

// A pick shape from its code and values.
inline PickShape pick_shape(int16_t code, std::initializer_list<double> v) {
  PickShape s;
  s.code = code;
  int i = 0;
  for (double d : v) s.v[i++] = d;
  return s;
}

// Bounds-checked reads of a stored record (8-byte header and body).
struct StoredRec {
  const uint8_t* p;
  int32_t len;
  bool has(int32_t off, int32_t n) const { return off >= 0 && n >= 0 && int64_t(off) + n <= len; }
  double f(int32_t off) const { return qor::ld_f64(p + off); }
  int16_t i16(int32_t off) const { return qor::ld_i16(p + off); }
  int32_t i32(int32_t off) const { return qor::ld_i32(p + off); }
  // n reals from off; false when the record is too short
  bool reals(int32_t off, int n, double* out) const {
    if (!has(off, 8 * n)) return false;
    for (int i = 0; i < n; ++i) out[i] = f(off + 8 * i);
    return true;
  }
};

// Switches of the pick commands.
struct PickState {
  bool negative_kinds = false;  // negative stored kinds count as their absolute value
  int16_t fill_level = 0;       // 0 no fills, 1 fills, 2 also fills with boundary sets
  bool dim_arrows = false;      // arrow heads of dimensions are picked too
};

// ---- plane geometry (pick_geometry.cpp)
double angle_of(double dx, double dy);              // [0, 2 pi); 0 for |dx| + |dy| <= 1e-5
void angle_normalise(double& a);                    // into [0, 2 pi] (2 pi stays)
double angle_diff(double a, double b);              // counter-clockwise turn from a to b
int turn_of(double x1, double y1, double x2, double y2, double x3, double y3);  // -1, 0, 1
// Circle through three points; collinear points: centre midway between
// the first and the third, radius 0.
void circle_through_3(const double p[6], double& cx, double& cy, double& r);
// Crossing of the lines p1-p2 and p3-p4: point = p1 + t1 (p2 - p1) = p3 + t2 (p4 - p3).
bool line_cross_line(const double p[8], double& x, double& y, double& t1, double& t2);
bool point_in_box(double xmin, double ymin, double xmax, double ymax, double px, double py);
bool point_in_disc(double cx, double cy, double r, double px, double py);
// Part of a segment inside an axis-parallel box {xmin, ymin, xmax, ymax};
// false when the segment misses it.
bool segment_clip_box(const double box[4], const double seg[4], double out[4]);

// Window-local coordinates of a drawing point for a window region.
void pick_window_local(const PickRegion& r, double x, double y, double& lx, double& ly);
// False for a region that can pick nothing (negative radius or size,
// values that are not finite).
bool pick_region_ok(const PickRegion& r);
// The test of one pick shape with a positive code (negative codes go
// through Engine::pick_shape_hit, which knows the running system).
bool pick_shape_test(const PickRegion& r, const PickShape& s);

}  // namespace dbeng
