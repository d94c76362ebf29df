// Y4CAD_GE: the plane-geometry library. Coordinates, lengths and angles are
// 8-byte reals, angles in radians counter-clockwise from the x axis;
// tolerance 0.00001 unless a routine says otherwise. pi, pi/2 and 2pi are
// the values one unit in the last place above the nearest 8-byte reals.
// Results come back through pointers; nothing is written through a null
// one. Every routine is the converter core's own (libs/cnvgeom).
#pragma once

#include <cstdint>

extern "C" {

// The direction of (dx, dy): arctan(dy / dx) brought into (-pi, pi] by the
// signs; +-pi/2 when |dx| <= 0.00001 (pi/2 for the zero vector).
double GM_ATAN2(double dy, double dx);
// The direction of (dx, dy) in [0, 2pi); 0 for a vector within 0.00001 of
// zero.
double ATAN(double dx, double dy);
// Direction of P1 -> P2 in [0, 2pi) (pi/2 for two equal points).
void GM_LINE_ANGLE(double x1, double y1, double x2, double y2, double* angle);
void GM_VECTOR_2POS(double x1, double y1, double x2, double y2, double* vx, double* vy, double* len);
// Both coordinates differ by less than 0.0001.
bool GM_SAME_POINT(double x1, double y1, double x2, double y2);
// Rotates (x, y) counter-clockwise by `angle` about (x0, y0).
void GM_POINT_LOTATE(double x0, double y0, double* x, double* y, double angle);
// Moves the end point by d along the line (a negative d shortens it).
void GM_LIN_MODIFY(double x1, double y1, double* x2, double* y2, double d);
// Shifts the line by d to its left.
void GM_LINE_MOVE(double* x1, double* y1, double* x2, double* y2, double d);
// Sign of the signed area: 1 counter-clockwise, -1 clockwise, 0 only for
// an area of exactly 0.
int32_t TRIANGLE_SIGN(double x1, double y1, double x2, double y2, double x3, double y3);
// The same with an area within 0.00001 giving 0.
void GM_POINT_LOOP(double x1, double y1, double x2, double y2, double x3, double y3, int32_t* side);
// Parameter of (x, y) on P1 -> P2, taken on the dominant axis.
void GM_LPAR(double x1, double y1, double x2, double y2, double x, double y, double* t);
// Crossing of the lines P1 P2 and P3 P4 (false and nothing else written
// when |cross product of the directions| < 0.00001).
void CRS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4, double* x,
             double* y, double* t1, double* t2, bool* ok);
// The same crossing in line-equation form; ok 1 or 0.
void GM_INT_LINLIN(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   int32_t* ok, double* x, double* y, double* t1, double* t2);
// Foot of the perpendicular from P on the line P1 P2 and the distance.
void GM_PERPEN_LIN(double px, double py, double x1, double y1, double x2, double y2, double* fx, double* fy,
                   double* dist);
// Centre of the circle through three points.
void ARC_CENTER(double x1, double y1, double x2, double y2, double x3, double y3, double* xc, double* yc, bool* ok);
// The arc through three points: centre, radius (negative for a clockwise
// arc), directions of the given start and end, length.
void GM_3PNTARC_CALC(double x1, double y1, double x2, double y2, double x3, double y3, double* xc, double* yc,
                     double* r, double* as, double* ae, double* len, bool* ok);
// Crossings of two circles: A left of C1 -> C2, B right of it.
void CRS_CIRC(double x1, double y1, double r1, double x2, double y2, double r2, double* xa, double* ya, double* xb,
              double* yb, bool* ok);
// Crossings of a line and a circle, those on the segment first.
void CRS_L_C(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, double* xa, double* ya,
             double* xb, double* yb, double* ta, double* tb, bool* ok);
// Crossings of a line and the circle of a three-point arc, with their
// positions on the arc (sa, sb: 0 at its start, 1 at its end) and the line.
void CRS_TA_L(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double lx1, double ly1,
              double lx2, double ly2, double* xa, double* ya, double* xb, double* yb, double* sa, double* sb,
              double* ta, double* tb, bool* ok);

// Two parameters within 0.00001 of each other.
bool GM_SAME_PARAM(double a, double b);
// Parameter of (x, y) on P1 -> P2 (0 at P1, 1 at P2), on the dominant axis.
void GM_LINE_PARAMETER(double x1, double y1, double x2, double y2, double x, double y, double* t);
// Distance and direction (in [0, 2pi)) from P1 to P2.
void GM_2PNT_REL(double x1, double y1, double x2, double y2, double* len, double* angle);
// Crossings of the line P1 P2 with the circle (C, r): n 0, 1 (touching:
// A and B equal) or 2, with their line parameters, those on the segment
// first and in its direction.
void GM_INT_LINCIR(double lx1, double ly1, double lx2, double ly2, double cx, double cy, double r, int32_t* n,
                   double* xa, double* ya, double* xb, double* yb, double* ta, double* tb);
// Crossings of two circles: n 0, 1 (touching) or 2; A left of C1 -> C2.
void GM_INT_CIRCIR(double x1, double y1, double r1, double x2, double y2, double r2, int32_t* n, double* xa,
                   double* ya, double* xb, double* yb);
// Crossings of the circles of two three-point arcs (start, through, end as
// x, y pairs): n 0, 1 or 2, the points, and their positions on each arc
// (s1 on the first, s2 on the second: 0 at its start, 1 at its end, above
// 1 off the arc). n 0 as well when either arc has no centre.
void GM_INT_ARCARC(const double a1[6], const double a2[6], int32_t* n, double* xa, double* ya, double* xb,
                   double* yb, double s1[2], double s2[2]);

}  // extern "C"
