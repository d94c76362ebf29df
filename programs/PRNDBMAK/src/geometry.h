// Print-form geometry of the builder: placement transforms, angles and
// circles, ellipse and arc points, Bezier points and dash runs.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace prndb {

struct Pt {
  double x = 0, y = 0;
};

// 4 x 4 matrix applied to row vectors (x, y, 0, 1).
struct Transform {
  double m[4][4];
  static Transform identity();
  // Apply this one, then `b`.
  Transform then(const Transform& b) const;
  // Scale, rotation (the angle brought into [0, 2pi)), then the move to
  // the origin.
  static Transform placement(double ox, double oy, double angle, double sx, double sy);

  Pt point(Pt p) const;  // (0, 0) when |w| <= 0.00001
  double length(double l) const;
  double angle(double a) const;  // not brought back into [0, 2pi)
};

constexpr double kPi = 3.14159265358979323846;

double direction(double dx, double dy);       // [0, 2pi); 0 for a null vector
double direction_pm(double dx, double dy);    // (-pi, pi]
double normalise(double a);                   // into [0, 2pi)
Pt point_at(Pt p1, Pt p2, double d);
// Circle through three points; radius 0 when they are collinear.
void circle3(Pt p1, Pt p2, Pt p3, Pt* centre, double* radius);
// +1 counter-clockwise, -1 clockwise, 0 collinear.
int turn(Pt p1, Pt p2, Pt p3);

// Ellipse or arc to points: 0, -9495 for a step not above 1e-10, -9497
// for a null angular step. `out` gets count + 2 points (none when a + b
// is not above 1e-10).
int32_t ellipse_points(Pt centre, double a, double b, double start, double end, double axis,
                       bool ccw, bool full, double step, std::vector<Pt>* out);

// Bezier control points (a start point, three per cubic segment) to points.
// 0, or 5 when the points do not form segments.
int32_t bezier_points(const std::vector<Pt>& control, std::vector<Pt>* out);

// Calls `run` with each visible run of a dashed point sequence. Pattern:
// dash, gap pairs. 0, or -9776 for fewer than two points.
int32_t dash_runs(const std::vector<Pt>& pts, const std::vector<double>& pattern,
                  const std::function<void(const std::vector<Pt>&)>& run);

}  // namespace prndb
