// Module PLOTTRIM: lines between two marked points shortened to the
// outlines of the point marks, and the plane routines it stands on. Drawing
// coordinates of the sheet figure; angles in radians from the first axis
// towards the second.
#pragma once

#include <cstdint>

namespace coordarea {

// Mark kinds 2 to 7 (round marks): each end moves towards the other by
// size / 2. Kinds 8 to 15 (triangles, squares, diamonds): each end moves to
// where the segment meets its mark's outline. Other kinds: no change.
void PLOT_TRIMING(int32_t kind, double size, double* ax, double* ay, double* bx, double* by);
// The marked end moved onto the outline of its mark where the segment from
// the other end meets it (unchanged when no outline edge is hit).
void CHG_PLOT_TRIMSUB(int32_t kind, double size, double ox, double oy, double* x, double* y);
// The intersection of two segments; `hit` when both contain it (X and Y
// set whenever the lines are not parallel).
void CROSS4TEN(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
               double y4, double* X, double* Y, bool* hit);
// The intersection of the two lines with its parameters along each;
// `parallel` leaves the other outputs as they were.
void CROSS_4TENSUB(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                   double y4, double* X, double* Y, double* d1, double* d2, double* t, double* s,
                   bool* parallel);
void CALC_ANGLE(double x1, double y1, double x2, double y2, double* angle);
void T_VECTER(double x0, double y0, double angle, double length, double* x, double* y);
// The angle of the vector (a, b) in [0, 2π]; 0 for a vector shorter than
// 1e-8 in |a| + |b|.
double ATAN0(double a, double b);
void ANGLE_NORM(double* angle);
void CALC_LNG(double x1, double y1, double x2, double y2, double* length);

}  // namespace coordarea
