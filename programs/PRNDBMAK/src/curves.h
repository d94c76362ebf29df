// Contours, clothoids and arc walks as point sequences for the printer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "geometry.h"

namespace prndb {

// The curve point list: at most 2048 points, emptied before each curve.
constexpr size_t kCurvePoints = 2048;
// A curve whose points would not fit the list is refused.
constexpr int32_t kCurveTooLong = -9778;

struct ContourItem {
  Pt p;
  double angle = 0;       // tangent direction
  double t0 = 0, t1 = 0;  // tangent lengths (stored as 4-byte reals)
};

// Each pair of items is a cubic Hermite segment; points within 0.001 of
// the previous one in both x and y are skipped. The first item's point
// starts the list.
int32_t contour_points(const std::vector<ContourItem>& items, std::vector<Pt>* out);

// A clothoid of parameter `a` between the radii `r1` and `r2`, fitted onto
// the chord from `start` to `end`.
int32_t clothoid_points(double a, double r1, double r2, Pt start, Pt end, std::vector<Pt>* out);

// Points at equal arc-length steps from `from` (on the circle through the
// arc's three points) towards the arc's end; `point` answers false to stop.
// Collinear points: `point` gets the third point. -9495 for a step not above
// 0.00001, -9497 for a null angular step.
int32_t arc_walk(Pt p1, Pt p2, Pt p3, Pt from, double step, const std::function<bool(Pt)>& point);

}  // namespace prndb
