// Plane geometry of the drawing converter core, on 8-byte reals, angles in
// radians, tolerance 0.00001. Compiled into the converters and the element
// breakdown (C++ routines, not exports of any library).
#pragma once

#include <cstdint>

namespace cnvgeom {

inline constexpr double kTol = 0.00001;

// Crossing of the line through P1, P2 with the line through P3, P4. When
// the lines are parallel (|cross product of the directions| < 0.00001)
// `found` is false and nothing else is written; otherwise (x, y) is the
// crossing, t1 its parameter along P1 -> P2 and t2 along P3 -> P4.
void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
             double& y, double& t1, double& t2, bool& found);

// Crossings of the circles (C1, r1) and (C2, r2). `found` is false when
// they are apart (r1 + r2 - d < 0.00001), one lies inside the other
// (|r1 - r2| - d > 0.00001) or they are concentric; otherwise A is on the
// left of C1 -> C2 and B on its right (equal when they touch).
void CRS_CIRC(double x1, double y1, double r1, double x2, double y2, double r2, double& xa, double& ya, double& xb,
              double& yb, bool& found);

// The two-argument arc tangent of (dy, dx): +-pi/2 by the sign of dy when
// |dx| <= 0.00001, else the arc tangent of dy / dx moved by +-pi when
// dx < 0. In (-pi, pi]. The plane geometry library's GM_ATAN2 answers it.
double GM_ATN2(double dy, double dx);

// Direction of P1 -> P2 in [0, 2pi).
void GM_LANG(double x1, double y1, double x2, double y2, double& angle);

// Sign of the signed area of the triangle P1 P2 P3: 1 counter-clockwise,
// -1 clockwise, 0 exactly collinear.
int32_t TRI_SIGN(double x1, double y1, double x2, double y2, double x3, double y3);

}  // namespace cnvgeom
