// The numeric rules every feature converter shares: when numbers, points
// and angles count as equal, angle ranges, orientation of three points,
// the 2-D placement transform and the transform record of a drawing layer,
// the Bezier coefficients and the SXF arrow codes. Plain functions without
// state; the constants are exact and compared bit for bit by the tests.
#pragma once

#include <cstdint>

namespace sxfimprt {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;

// ------------------------------------------------------------- equality
bool near_zero(double v);         // |v| <= 1e-16
bool near_zero_coarse(double v);  // |v| <= 1e-15
bool equal_values(double a, double b);  // |a - b| <= 1e-7
bool equal_points(double ax, double ay, double bx, double by);
// trunc(v * 100 + 0.500001) of both, compared as 32-bit integers.
bool equal_hundredths(double a, double b);
// |a| == |b|, or smaller / larger magnitude within 1e-10 of 1.
bool equal_magnitudes(double a, double b);
bool equal_angles_rad(double a, double b);            // within 1e-15 in (-pi, pi]
bool equal_angles_deg(double a, double b);            // within 1e-15 in (-180, 180]
bool equal_angles_deg_coarse(double a, double b);     // within 1e-5

// ------------------------------------------------------------- angle ranges
double radians_0_2pi(double v);     // [0, 2pi); within 1e-14 of 0 or 2pi gives 0
double radians_pm_pi(double v);     // (-pi, pi]
double degrees_0_360(double v);     // [0, 360); |v| < 1e-15 or within 1e-12 of 360 gives 0
double degrees_pm_180(double v);    // (-180, 180]
double clamp_slant(double degrees); // within 1e-14 of +-85 gives +-85, else (-180, 180] limited to [-85, 85]
double direction_of(double x, double y);  // atan2 in [0, 2pi); 0 for a null vector

// ------------------------------------------------------------- orientation
// Sign of (x1 - x0)(y2 - y0) against (x2 - x0)(y1 - y0), no tolerance.
int orientation_exact(double x0, double y0, double x1, double y1, double x2, double y2);
// Half the signed area against 0.00001 (0: on one line).
int orientation(double x0, double y0, double x1, double y1, double x2, double y2);

// ------------------------------------------------------------- transforms
struct PlacementTransform {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0, angle = 0.0, sx = 1.0, sy = 1.0;

  // From a location, two scales and an angle in degrees.
  static PlacementTransform from_placement(double x, double y, double angle_degrees, double sx, double sy);
  PlacementTransform inverse() const;
  void map(double x, double y, double& out_x, double& out_y) const;
  // Different scales: sx and sy are not equal magnitudes.
  bool different_scales() const { return !equal_magnitudes(sx, sy); }
};

// Q rotated about P by phi radians.
void rotate_about(double px, double py, double phi, double qx, double qy, double& out_x, double& out_y);

// The transform a drawing layer keeps: origin in metres, 1000 times the
// scales, the angle in radians, two unit factors and a shift.
struct LayerTransformRecord {
  double x0 = 0.0, y0 = 0.0, sxf = 1000.0, syf = 1000.0, a = 0.0, sxr = 1.0, syr = 1.0, dx = 0.0, dy = 0.0;

  // The record of a placement (location in millimetres, angle in degrees).
  static LayerTransformRecord from_placement(double x, double y, double angle_degrees, double sx, double sy);
  // The transform from drawing coordinates of the layer back to SXF.
  PlacementTransform to_transform() const;
  // The placement values again (angle in [0, 360) degrees).
  void to_placement(double& x, double& y, double& angle_degrees, double& sx, double& sy) const;
  // The read-back pair: the point transform and the length transform.
  void readback_pair(PlacementTransform& placement, PlacementTransform& length_transform) const;
};
static_assert(sizeof(LayerTransformRecord) == 72);

// The sheet's record: origin 0, scale 1, no angle.
inline constexpr LayerTransformRecord kSheetTransform{};

// ------------------------------------------------------------- curves, arrows
// The cubic of four Bezier control points on one axis: P(t) = k3 t^3 + k2 t^2 + k1 t + k0.
struct BezierAxis {
  double k3, k2, k1, k0;
  double start() const { return k0; }
  double end() const { return k3 + k2 + k1 + k0; }
  double start_tangent() const { return k1; }
  double end_tangent() const { return 3.0 * k3 + 2.0 * k2 + k1; }
};
BezierAxis bezier_axis(double p0, double p1, double p2, double p3);

// An SXF arrow code and scale as the drawing's arrow kind and size
// (kind 0, size 0 for codes outside 1 to 11).
void convert_arrow(int32_t code, double scale, int16_t& kind, double& size);

}  // namespace sxfimprt
