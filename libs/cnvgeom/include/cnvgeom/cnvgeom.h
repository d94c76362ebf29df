// Plane geometry of the drawing converter core, on 8-byte reals, angles in
// radians, tolerance 0.00001. Compiled into the converters and the element
// breakdown (C++ routines, not exports of any library).
#pragma once

#include <cstdint>

namespace cnvgeom {

inline constexpr double kTol = 0.00001;
// pi, pi/2 and 2pi as the geometry has always used them: one unit in the
// last place above the nearest 8-byte reals (bit patterns ...2D19).
inline constexpr double kGeoPi = 0x1.921fb54442d19p+1;
inline constexpr double kGeoHalfPi = 0x1.921fb54442d19p+0;
inline constexpr double kGeoTwoPi = 0x1.921fb54442d19p+2;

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
// dx < 0. In (-pi, pi]. The plane geometry library exports it as GM_ATAN2.
double GM_ATN2(double dy, double dx);

// Direction of P1 -> P2 in [0, 2pi).
void GM_LANG(double x1, double y1, double x2, double y2, double& angle);

// Sign of the signed area of the triangle P1 P2 P3: 1 counter-clockwise,
// -1 clockwise, 0 exactly collinear.
int32_t TRI_SIGN(double x1, double y1, double x2, double y2, double x3, double y3);

// ---------------------------------------------------------------- lines.cpp

// Direction of (dx, dy) in [0, 2pi); 0 for a vector within 0.00001 of zero.
double ATAN(double dx, double dy);
// vx, vy := P2 - P1, len := its length.
void GM_VECT(double x1, double y1, double x2, double y2, double& vx, double& vy, double& len);
// Both coordinates differ by less than 0.0001.
bool GSAM_PNT(double x1, double y1, double x2, double y2);
// Rotates (x, y) counter-clockwise by `angle` about (x0, y0).
void GM_PLOT(double x0, double y0, double& x, double& y, double angle);
// Moves P2 by d along P1 -> P2 (a negative d shortens the line).
void GM_LMDF(double x1, double y1, double& x2, double& y2, double d);
// Shifts the line by d to its left.
void GM_LMOV(double& x1, double& y1, double& x2, double& y2, double d);
// Side of P3 seen along P1 -> P2: 0 when the signed area is within
// 0.00001, 1 counter-clockwise, -1 clockwise.
int32_t GM_PLOP(double x1, double y1, double x2, double y2, double x3, double y3);
// Parameter of (x, y) on P1 -> P2 (0 at P1, 1 at P2), on the dominant axis.
double GM_LPAR(double x1, double y1, double x2, double y2, double x, double y);
// Crossing of two lines in line-equation form; false when
// |determinant| <= 0.00001 (then nothing else is written).
bool GM_LNLN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double& x,
             double& y, double& t1, double& t2);
// Foot of the perpendicular from P on the line P1 P2 and the distance.
void GM_PRLN(double px, double py, double x1, double y1, double x2, double y2, double& fx, double& fy,
             double& dist);

// ----------------------------------------------------------------- arcs.cpp

// Centre of the circle through three points: the crossing of the two
// chord bisectors (CRS4TEN), so false when |(P2 - P1) x (P3 - P2)| < 0.00001.
void A_CENTER(double x1, double y1, double x2, double y2, double x3, double y3, double& xc, double& yc,
              bool& found);
// The arc through three points: centre, radius (negative when it runs
// clockwise), directions of the given start and end from the centre, and
// its length. Nothing but `found` is written when there is no centre.
void GM_ARC3(double x1, double y1, double x2, double y2, double x3, double y3, double& xc, double& yc, double& r,
             double& as, double& ae, double& len, bool& found);
// Crossings of the line P1 P2 with the circle (C, r): A and B with their
// line parameters, those on the segment first and in its direction.
void CRS_LC(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double& xa, double& ya,
            double& xb, double& yb, double& ta, double& tb, bool& found);
// Crossings of the line with the circle of a three-point arc, with their
// positions sa, sb on the arc (0 at its start, 1 at its end) and ta, tb on
// the line. `found` stays true when the crossings miss the arc itself.
void CRS_TAL(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double lx1, double ly1,
             double lx2, double ly2, double& xa, double& ya, double& xb, double& yb, double& sa, double& sb,
             double& ta, double& tb, bool& found);

}  // namespace cnvgeom
