// Curve-geometry library stand-in: points on ellipses and cubic Bezier
// curves, their crossings with straight lines, the angle-range test of
// elliptic arcs and chains of points along a curve (an "analysis").
//
// Ellipse angles are parameter angles on the unrotated ellipse: the point
// at angle t is the centre + R(rot) (rx cos t, ry sin t). An elliptic arc
// runs counter-clockwise from its start to its end angle.
// A Bezier curve is four control points x0, y0, ..., x3, y3.
#pragma once

#include <cstdint>

extern "C" {

void SGM_ELLIPSE_POINT(double cx, double cy, double rx, double ry, double rot, double angle, double* x,
                       double* y);
void SGM_BEZIER_POINT(const double ctrl[8], double t, double* x, double* y);

// The part of a Bezier curve from parameter t0 to t1 as the four control
// points of a Bezier curve of its own (t1 < t0 gives the part reversed).
void SGM_GET_BEZIER_SUBSET(const double ctrl[8], double t0, double t1, double out[8]);

// Crossings of a Bezier curve (parameters 0..1, ends included) with the
// line through (x1, y1) and (x2, y2): n (0..3) curve parameters t in
// ascending order and the line parameters u (0 at the first point, 1 at
// the second) of the same crossings. A curve lying on the line gives none.
void SGM_CROSS_BEZIER_LINE(const double ctrl[8], double x1, double y1, double x2, double y2, int32_t* n,
                           double t[3], double u[3]);
// Crossings of a whole ellipse with the line through (x1, y1) and
// (x2, y2): n (0..2) angles in [0, 2 pi) and their line parameters. A
// tangent gives one crossing; a degenerate ellipse or line gives none.
void SGM_CROSS_ELLIPSE_LINE(double cx, double cy, double rx, double ry, double rot, double x1, double y1,
                            double x2, double y2, int32_t* n, double angle[2], double u[2]);
// Whether `angle` lies on the counter-clockwise sweep from `start` to
// `end` (both included; equal start and end: the whole turn).
bool SGM_ANG_IN_S_E(double angle, double start, double end);

// Position of `angle` on the counter-clockwise elliptic arc from `start`
// to `end`: 0 at the start growing to 1 at the end (equal start and end:
// the whole turn). An angle off the arc gives a position above 1.
double SGM_ANG_TO_PARAM(double angle, double start, double end);
// The angle at position `param` on the same arc (not brought into
// [0, 2 pi)).
double SGM_PARAM_TO_ANG(double param, double start, double end);

// Analysis: a chain of points from a curve's start to its end.
// SGM_ANALYZE_START forgets the previous chain. An ellipse runs
// counter-clockwise from start to end when `ccw`, clockwise otherwise, in
// `division` equal angle steps (at least 1, at most 4096); a Bezier curve
// from parameter t0 to t1 in `division` steps. `count` answers the points
// of the chain (division + 1; 0 for a degenerate curve). SGM_GET_POINT
// answers point `number` (from 1), false past the last.
void SGM_ANALYZE_START();
void SGM_ANALYZE_ELLIPSE(double cx, double cy, double rx, double ry, double rot, double start, double end,
                         bool ccw, int32_t division, int32_t* count);
void SGM_ANALYZE_BEZIER(const double ctrl[8], double t0, double t1, int32_t division, int32_t* count);
bool SGM_GET_POINT(int32_t number, double* x, double* y);
void SGM_ANALYZE_END();
}
