/*
 * Holds the arithmetic the conversion rests on: comparisons with fixed tolerances, angles folded
 * into one turn, and placement transforms with their stored form. The half-turn functions build on
 * the full-turn ones, and the angle comparisons build on those. A layer record keeps the inverse
 * of a placement; to_transform rebuilds that inverse, and to_placement inverts it again to recover
 * the placement.
 */
#include <sxfimprt/numeric.h>

#include <cmath>

namespace sxfimprt {

namespace {

// Brings a huge value near the range before the add-or-subtract loop, so
// that the loop ends after a few turns whatever the input.
double near_range(double v, double period) {
  // An infinite value becomes NaN here; NaN fails both loop conditions, so the callers still end.
  if (std::fabs(v) > 1e6 * period) v = std::fmod(v, period);
  return v;
}

}  // namespace

bool near_zero(double v) { return std::fabs(v) <= 1e-16; }
bool near_zero_coarse(double v) { return std::fabs(v) <= 1e-15; }
bool equal_values(double a, double b) { return std::fabs(a - b) <= 1e-7; }
bool equal_points(double ax, double ay, double bx, double by) { return equal_values(ax, bx) && equal_values(ay, by); }

bool equal_hundredths(double a, double b) {
  // Compares rounded hundredths, not the distance: 0.996 and 1.004 both become 100 and are equal,
  // while 1.004 and 1.006 become 100 and 101 and are not. Values times 100 must fit an int32_t.
  return static_cast<int32_t>(std::trunc(a * 100.0 + 0.500001)) ==
         static_cast<int32_t>(std::trunc(b * 100.0 + 0.500001));
}

bool equal_magnitudes(double a, double b) {
  const double ma = std::fabs(a), mb = std::fabs(b);
  // Also settles two zeros, which would otherwise divide 0 by 0. A single zero gives the ratio 0
  // and so counts as different.
  if (ma == mb) return true;
  const double small = ma < mb ? ma : mb, large = ma < mb ? mb : ma;
  // Relative test that ignores signs: 1000000 and -1000000.00001 differ by 1e-11 of their size and
  // are equal.
  return std::fabs(small / large - 1.0) <= 1e-10;
}

// The difference is folded first, so 0 and a full turn compare as equal.
bool equal_angles_rad(double a, double b) { return std::fabs(radians_pm_pi(std::fabs(b - a))) <= 1e-15; }
bool equal_angles_deg(double a, double b) { return std::fabs(degrees_pm_180(std::fabs(b - a))) <= 1e-15; }
bool equal_angles_deg_coarse(double a, double b) { return std::fabs(degrees_pm_180(std::fabs(b - a))) <= 1e-5; }

double radians_0_2pi(double v) {
  v = near_range(v, kTwoPi);
  while (v < 0.0) v += kTwoPi;
  while (v >= kTwoPi) v -= kTwoPi;
  // Both ends snap to 0. A result such as -1e-15 would otherwise come out as nearly a full turn.
  if (std::fabs(v) < 1e-14 || std::fabs(v - kTwoPi) < 1e-14) v = 0.0;
  return v;
}

double radians_pm_pi(double v) {
  v = radians_0_2pi(v);
  // Half a turn itself stays positive; three quarters of a turn becomes minus a quarter.
  if (v > kPi) v -= kTwoPi;
  return v;
}

double degrees_0_360(double v) {
  v = near_range(v, 360.0);
  while (v < 0.0) v += 360.0;
  while (v >= 360.0) v -= 360.0;
  if (std::fabs(v) < 1e-15) v = 0.0;
  // The upper end has the wider tolerance: 359.9999999999999 becomes 0. Ordinary values are just
  // folded, -90 to 270.
  if (std::fabs(v - 360.0) < 1e-12) v = 0.0;
  return v;
}

double degrees_pm_180(double v) {
  v = degrees_0_360(v);
  if (v > 180.0) v -= 360.0;
  return v;
}

double clamp_slant(double degrees) {
  // Values at the limit are settled before folding, so that rounding there cannot move them off
  // exactly 85 or -85.
  if (std::fabs(degrees - 85.0) < 1e-14) return 85.0;
  if (std::fabs(degrees + 85.0) < 1e-14) return -85.0;
  // Folded first, then limited: 300 becomes -60 and stays, 100 becomes 85.
  double v = degrees_pm_180(degrees);
  if (v > 85.0) v = 85.0;
  if (v < -85.0) v = -85.0;
  return v;
}

double direction_of(double x, double y) {
  // A vector with no length has no direction and gets 0. Others come out from 0 up to a full turn:
  // (0, -1) gives three quarters of a turn.
  if (near_zero(x) && near_zero(y)) return 0.0;
  return radians_0_2pi(std::atan2(y, x));
}

int orientation_exact(double x0, double y0, double x1, double y1, double x2, double y2) {
  // The two halves of the cross product. With y upwards, 1 means a counter-clockwise turn: (0,0),
  // (1,0), (0,1) gives 1 against 0. Without a tolerance, rounding alone can decide nearly straight
  // points.
  const double p = (x1 - x0) * (y2 - y0), q = (x2 - x0) * (y1 - y0);
  return p > q ? 1 : p < q ? -1 : 0;
}

int orientation(double x0, double y0, double x1, double y1, double x2, double y2) {
  // The signed area of the triangle. Areas up to 0.00001 count as straight, so a right triangle
  // with legs of 0.004 gives 0.
  const double s = ((y2 - y0) * x1 + (y1 - y2) * x0 + (y0 - y1) * x2) * 0.5;
  return s > 0.00001 ? 1 : s < -0.00001 ? -1 : 0;
}

PlacementTransform PlacementTransform::from_placement(double x, double y, double angle_degrees, double sx,
                                                      double sy) {
  // Scales first, then turns, then moves. With 90 degrees, sx = 2 and the place (10, 0), the point
  // (1, 0) goes to (10, 2).
  const double t = angle_degrees * kDegToRad;
  PlacementTransform p;
  p.a = std::cos(t) * sx;
  p.b = -std::sin(t) * sy;
  p.c = std::sin(t) * sx;
  p.d = std::cos(t) * sy;
  p.tx = x;
  p.ty = y;
  p.angle = t;
  p.sx = sx;
  p.sy = sy;
  return p;
}

PlacementTransform PlacementTransform::inverse() const {
  // The determinant, equal to sx times sy for a transform built by from_placement. Neither scale
  // may be 0, since the results are divided by it.
  const double u = a * d - b * c;
  PlacementTransform p;
  p.a = d / u;
  p.b = -b / u;
  p.c = -c / u;
  p.d = a / u;
  p.tx = (b * ty - d * tx) / u;
  p.ty = -(a * ty - c * tx) / u;
  p.angle = -angle;
  p.sx = 1.0 / sx;
  p.sy = 1.0 / sy;
  return p;
}

void PlacementTransform::map(double x, double y, double& out_x, double& out_y) const {
  // Both results are ready before either is stored, so the outputs may refer to this transform's
  // own tx and ty.
  const double nx = a * x + b * y + tx, ny = c * x + d * y + ty;
  out_x = nx;
  out_y = ny;
}

void rotate_about(double px, double py, double phi, double qx, double qy, double& out_x, double& out_y) {
  const double c = std::cos(phi), s = std::sin(phi);
  // Positive angles in radians turn counter-clockwise with y upwards: (2, 1) about (1, 1) by a
  // quarter turn gives (1, 2).
  const double nx = px + (c * (qx - px) - s * (qy - py)), ny = py + (s * (qx - px) + c * (qy - py));
  out_x = nx;
  out_y = ny;
}

LayerTransformRecord LayerTransformRecord::from_placement(double x, double y, double angle_degrees, double sx,
                                                          double sy) {
  // The record keeps the move of the inverse, divided by 1000, beside the scales of the placement
  // itself, multiplied by 1000. to_transform depends on exactly these factors.
  const PlacementTransform inv = PlacementTransform::from_placement(x, y, angle_degrees, sx, sy).inverse();
  LayerTransformRecord r;
  r.x0 = inv.tx * 0.001;
  r.y0 = inv.ty * 0.001;
  r.sxf = sx * 1000.0;
  r.syf = sy * 1000.0;
  r.a = angle_degrees * kDegToRad;
  r.sxr = r.syr = 1.0;
  r.dx = r.dy = 0.0;
  return r;
}

PlacementTransform LayerTransformRecord::to_transform() const {
  // Gives the way back, from placed coordinates to the figure's own: a placement scale of 2 is
  // stored as 2000 and yields 0.5 here.
  const double kx = 1000.0 / sxf, ky = 1000.0 / syf;
  PlacementTransform p;
  p.a = std::cos(a) * kx;
  p.b = std::sin(a) * kx;
  p.c = -std::sin(a) * ky;
  p.d = std::cos(a) * ky;
  p.angle = -a;
  p.sx = kx;
  p.sy = ky;
  // dx and dy are taken off before turning and scaling; the move x0, y0 is added after. Records
  // from from_placement have dx and dy at 0.
  p.tx = -p.a * dx - p.b * dy + x0 * 1000.0;
  p.ty = -p.c * dx - p.d * dy + y0 * 1000.0;
  return p;
}

void LayerTransformRecord::to_placement(double& x, double& y, double& angle_degrees, double& sx, double& sy) const {
  // Inverting the whole transform works dx and dy into the place, so x and y are right for records
  // with such a shift too.
  const PlacementTransform inv = to_transform().inverse();
  x = inv.tx;
  y = inv.ty;
  angle_degrees = degrees_0_360(a * kRadToDeg);
  sx = sxf * 0.001;
  sy = syf * 0.001;
}

void LayerTransformRecord::readback_pair(PlacementTransform& placement, PlacementTransform& length_transform) const {
  placement = to_transform();
  double x, y, angle, sx, sy;
  to_placement(x, y, angle, sx, sy);
  // Rebuilt from the recovered placement, so it maps like the first transform apart from rounding,
  // with its angle folded into one turn and no separate shift.
  length_transform = from_placement(x, y, angle, sx, sy).to_transform();
}

BezierAxis bezier_axis(double p0, double p1, double p2, double p3) {
  // Coefficients for the cube, the square, the first power and the constant, in that order.
  // Control values 0, 1, 2, 3 give 0, 0, 3, 0, a straight run from 0 to 3.
  return BezierAxis{-p0 + 3.0 * p1 - 3.0 * p2 + p3, 3.0 * p0 - 6.0 * p1 + 3.0 * p2, 3.0 * p1 - 3.0 * p0, p0};
}

void convert_arrow(int32_t code, double scale, int16_t& kind, double& size) {
  struct Arrow {
    int16_t kind;
    double factor;
  };
  // Row code - 1 belongs to the arrow code, so the range check below must match the number of
  // rows. Code 3 with scale 2 gives kind 2 and size 5.0; a code out of range gives kind 0 and size
  // 0.
  static constexpr Arrow kArrows[] = {{10, 7.5}, {11, 2.5}, {2, 2.5},  {12, 2.5}, {13, 2.5}, {14, 7.5},
                                      {15, 2.5}, {16, 3.5}, {3, 7.5},  {17, 3.5}, {4, 7.5}};
  if (code < 1 || code > 11) {
    kind = 0;
    size = 0.0;
    return;
  }
  kind = kArrows[code - 1].kind;
  size = scale * kArrows[code - 1].factor;
}

}  // namespace sxfimprt
