// Plane geometry of the route figures: the direction angle of a vector over
// the full circle and the crossings of two circles. Radians; the circle
// constants are one unit in the last place above the nearest doubles, as
// the stored arc centres depend on them.
#pragma once

namespace sima {

constexpr double kFullCircle = 0x1.921FB54442D19p+2;      // 401921FB54442D19
constexpr double kHalfCircle = 0x1.921FB54442D19p+1;      // 400921FB54442D19
constexpr double kQuarterCircle = 0x1.921FB54442D19p+0;   // 3FF921FB54442D19
constexpr double kGeomTolerance = 0.00001;

// Brings an angle into 0 .. full circle (the full circle itself stays).
// A value that is not finite is left as it is.
void ANG_NORM(double& a);
// Direction of (p, q) from the first axis towards the second; 0 for a
// vector shorter than the tolerance.
double ATAN0(double p, double q);
// Crossings of the circles (x1, y1, r1) and (x2, y2, r2): count 0, 1 or 2;
// true when count > 0. With one crossing it is point 1.
bool CRCCROSS(double x1, double y1, double r1, double x2, double y2, double r2, int& count,
              double& px1, double& py1, double& px2, double& py2);

}  // namespace sima
