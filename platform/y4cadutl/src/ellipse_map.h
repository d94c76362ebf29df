// Circles, arcs and ellipses through an affine map. The image of an ellipse
// under any invertible linear part is again an ellipse: its axes are the
// longest and the shortest image of a radius, found from the two column
// vectors of the map applied to the ellipse's own axes.
#pragma once

#include <cstdint>

namespace y4cadutl_geom {

// Ellipse data as elements store it: centre, two half axes, the rotation
// of the first axis, the start and end parameter angles (the point at t is
// centre + R(rot) (rx cos t, ry sin t)), and the direction byte (bit 0 set:
// counter-clockwise from start to end; clear: the same arc run clockwise
// from the start, so it covers end .. start counter-clockwise).
struct Ellipse {
  double cx = 0, cy = 0, rx = 0, ry = 0, rot = 0, start = 0, end = 0;
  uint8_t dir = 1;
};

// x' = ox + m00 x + m01 y,  y' = oy + m10 x + m11 y
struct Affine {
  double m00 = 1, m01 = 0, m10 = 0, m11 = 1, ox = 0, oy = 0;
  void apply(double& x, double& y) const {
    const double u = ox + m00 * x + m01 * y, v = oy + m10 * x + m11 * y;
    x = u;
    y = v;
  }
};

// The image of `e` under `a`: each point of the ellipse at parameter t
// lands on the image ellipse at the image's parameter for it, the start
// point stays the start point, and a whole ellipse stays whole.
Ellipse map_ellipse(const Affine& a, const Ellipse& e);

// A three-point arc as an elliptic arc with equal axes, running from the
// first point through the second to the third; false when the points make
// no circle.
bool arc3_as_ellipse(const double p[6], Ellipse& out);

}  // namespace y4cadutl_geom
