// Reference points of dimensions kept on a measured line: the extended
// data item of tag -2 (33 bytes) and how a point is measured against the
// line's two end points and placed again after the line moved.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace drawfile {

inline constexpr int32_t kDimPointTag = -2;

// The item: reference index (1 or 2), the point, its distance from the
// line's first end point and its signed angle in (-pi, pi] from the
// direction second -> first end point to the direction first end -> point.
struct QOR_PACKED DimPointItem {
  uint8_t index;
  double x, y;
  double dist, angle;
};
QOR_RECORD(DimPointItem, 33);
QOR_OFFSET(DimPointItem, dist, 17);

// Measures (x, y) against the line g = (x1, y1, x2, y2); directions are
// taken in [0, 2 pi), a vector of |dx| + |dy| <= 1e-5 pointing at 0.
void dim_point_measure(const double g[4], double x, double y, double& dist, double& angle);
// The point a distance and an angle give on the line g.
void dim_point_place(const double g[4], double dist, double angle, double& x, double& y);

}  // namespace drawfile
