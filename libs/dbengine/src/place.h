// Curves and texts of block members placed by the drawing transform. Under
// a placement that scales x and y alike a curve keeps its kind and is
// placed point by point; under one that does not, circles and arcs become
// elliptic arcs given unplaced (the graphics library applies the transform
// itself in transformed drawing).
#pragma once

#include <cstdint>

namespace dbeng {

inline constexpr double kPlaceEps = 1e-5;

// Ellipse data as elements store it (57 bytes): centre x, y, the two half
// axes, the rotation, the start and the end angle, a direction byte (bit 0
// set: counter-clockwise as stored; clear: start and end are exchanged).
inline constexpr int kEllipseDataLen = 57;

struct PlacedCurve {
  // 3: three points (start, through, end), placed
  // 4: centre x, y, radius, placed
  // 30: centre x, y, radius, start and end angle, placed; `dir` as stored
  // 26: ellipse data (seven reals and `dir`), not placed
  int16_t kind = 0;
  double v[7] = {};
  uint8_t dir = 1;
};

}  // namespace dbeng
