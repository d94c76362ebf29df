// Angles and arcs of the converters: angle normalising, comparisons within
// 0.00001, the counter-clockwise arc through three points and the cubic
// coefficients of a curve segment. The plane geometry underneath is that of
// Y4CAD_GE.
#pragma once

#include <cstdint>

#include "cnvgeom/cnvgeom.h"

namespace cnvrtr {

// An angle made safe for the loops that add or take whole turns until it
// lies in a range: a value more than four turns (`turn`: 2pi, or 360 for
// degrees) from 0 is first brought within one turn of 0 by the remainder
// of its whole turns (fmod, exact), so such a loop runs a few times at
// most whatever the value; a value that is not finite becomes 0 (a loop
// on it would never end).
double few_turns(double angle, double turn = cnvgeom::kGeoTwoPi);
// Brings an angle into (-0.00001, 2pi + 0.00001) by whole turns. A value
// that is not finite is left as it is.
void ANGRAD_HOSEI(double& angle);
// |r1 - r2| <= 0.00001.
bool SAME_VALUE(double r1, double r2);
bool SAME_VALUE_SHORTREAL(float r1, float r2);
// Radians to degrees (with the geometry's pi).
double RAD_TO_DEG(double ang);
// The arc through start, middle and end point: centre, radius and the
// angles from angs counter-clockwise to ange (ange >= angs >= 0); a
// clockwise arc gets its angles exchanged. When the points give no centre,
// cross is false, the centre is the start point and the rest 0.
void ARC_KEISAN(double xs, double ys, double xt, double yt, double xe, double ye, double& xc, double& yc,
                double& rad, double& angs, double& ange, bool& cross);
// x(t) = ax t^3 + bx t^2 + cx t + dx (and y alike) from (sx, sy) at t 0 to
// (ex, ey) at t 1, leaving in direction sa scaled by param_s and arriving
// in direction ea scaled by param_e.
void CURV_COEFFICIENT(double sx, double sy, double sa, double ex, double ey, double ea, double param_s,
                      double param_e, double& ax, double& bx, double& cx, double& dx, double& ay, double& by,
                      double& cy, double& dy);

}  // namespace cnvrtr
