// Curve pick tests (contours, clothoids, ellipses, Bezier curves) on curve
// data in memory, in a frame of window pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "pick.h"
#include "qcore/clothoid.h"

namespace dbeng {

// Drawing coordinates to window pixels: a uniform scale and an offset (an
// axis the window turns over is taken negated, so the frame keeps the
// drawing's sense of rotation and directions stay as they are).
struct PixelFrame {
  double s = 1, ox = 0, oy = 0;
  void point(double& x, double& y) const {
    x = s * x + ox;
    y = s * y + oy;
  }
  void length(double& l) const { l *= s; }
  PickRegion region(const PickRegion& r) const;
};

// Contour vertices: x, y, direction, start and end tangent length.
bool contour_hit(const PickRegion& r, const PixelFrame& f, const std::vector<double>& v);
// Bezier control points x0, y0, ...: a first segment of four points, then
// three more per further segment.
bool bezier_hit(const PickRegion& r, const PixelFrame& f, const std::vector<double>& p);
// Clothoid: A, Pa, R1, w1, Pb, R2, w2, Qa, Qb (13 reals).
bool clothoid_hit(const PickRegion& r, const PixelFrame& f, const double v[13]);
// Elliptic arc: centre, two half axes, rotation, start and end angle,
// running counter-clockwise from start to end.
bool ellipse_hit(const PickRegion& r, const PixelFrame& f, const double e[7]);
using qor::clothoid_point;

}  // namespace dbeng
