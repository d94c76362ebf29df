// Plane geometry of the element breakdown: angles of vectors and their
// normalisation, crossings of lines, circles and arcs, the circle through
// three points, the turning sign of three points and clothoid points.
// Angles are radians; the common tolerance is 1e-5.
#pragma once

#include <cstdint>

namespace y4prmbrk {

// 2pi as the breakdown uses it.
inline constexpr double kTwoPi = 6.283185307179587;
inline constexpr double kGeomEps = 1e-5;

// The angle brought into [0, 2pi] (2pi itself stays 2pi).
void ANG_HOSEI(double& angle);

// Direction of the vector (x, y) in [0, 2pi]; 0 for a vector shorter than
// 1e-5 (|x| + |y|).
double ATAN0(double x, double y);

// Crossing of the infinite lines P1P2 and P3P4. Parallel lines (|det| <=
// 1e-5) answer false and leave x, y as they were.
bool CRS4TEN_NEW(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y);

// As CRS4TEN_NEW, but the crossing must lie on both segments: each
// parameter in [0, 1) (the start point counts, the end point does not).
bool CRS4TEN_SVR(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y);

// Circle through three points; collinear points give radius 0 and the
// midpoint of P1 and P3 as the centre.
void ARC_CENTER_R(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                  double& cy, double& r);

// 1 when P1, P2, P3 turn counter-clockwise, -1 clockwise, 0 when exactly
// collinear.
int32_t TSIGN_FLAG(double x1, double y1, double x2, double y2, double x3, double y3);

void SWAP(double& a, double& b);

// Crossings of an axis-parallel segment with a circle (an oblique segment
// has none); n is 0, 1 or 2, the answer n != 0.
bool LINCRC_CROSS(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                  int32_t& n, double& xa, double& ya, double& xb, double& yb);

// The two crossing points of two circles, without checks.
void CRCCRC0CROSS(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double& xa,
                  double& ya, double& xb, double& yb);

// Crossings of two circles (n 0, 1 or 2; touching circles give one); the
// answer n != 0.
bool CRCCRC_CROSS(double c1x, double c1y, double r1, double c2x, double c2y, double r2, double& xa,
                  double& ya, double& xb, double& yb, int32_t& n);

// Start and end angles of the arc from P1 through P2 to P3 about (cx, cy);
// start may be negative (a range through angle 0). The radius is not used.
void ENKO_KAKUDO(double x1, double y1, double x2, double y2, double x3, double y3, double cx,
                 double cy, double r, double& start, double& end);

// Whether angle a lies strictly inside (start, end) as ENKO_KAKUDO gives it.
bool ANGLE_INNER(double start, double end, double a);

// Keeps of the n crossings (a, b) those whose angle from the centre lies on
// the arc (start, end).
void ARC_X_PNTCHK(double cx, double cy, double start, double end, int32_t& n, double& xa,
                  double& ya, double& xb, double& yb);

// Crossings of an axis-parallel segment with the arc P1 -> P2 -> P3.
bool LINARC_CROSS(double x1, double y1, double x2, double y2, double px1, double py1, double px2,
                  double py2, double px3, double py3, int32_t& n, double& xa, double& ya,
                  double& xb, double& yb);

// Clothoid point at tangent angle tau for parameter a.
void CLOTHOID_CALC_TA(double tau, double a, double& x, double& y);

// Clothoid point and tangent angle at arc length l (a negative parameter
// mirrors the frame about its diagonal, a negative direction turns it).
void CLOTHOID_CALC(double a, int32_t direction, double l, double& x, double& y, double& tau);

}  // namespace y4prmbrk
