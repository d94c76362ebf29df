// Y4CAD_GE: plane geometry.
#pragma once

extern "C" {

// The direction of (dx, dy): arctan(dy / dx) brought into (-pi, pi] by the
// signs; +-pi/2 when |dx| <= 0.00001 (pi/2 for the zero vector).
double GM_ATAN2(double dy, double dx);

}  // extern "C"
