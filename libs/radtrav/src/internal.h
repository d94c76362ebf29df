// Shared routines of the radial modules.
#pragma once

#include <cstdint>

#include "radtrav/radtrav.h"

namespace radtrav {

// The figure number of a point entity (kind 101) after reading its
// coordinates: 0 when there is no such point, negative when its figure has
// no coordinates (the figure database's answer), else the number and X, Y.
int32_t point_figure(const uint8_t* name, double* x, double* y);

// Radians to packed D.MMSS, whole seconds half up with the carry into the
// minutes and degrees; `extra` adds the hundred-thousandth of a second of
// DEG_DMS2 before the rounding (RADTRAV2 and RADTRAVS; RADTRAVF without).
double RAD_DMS_CHG(double angle, bool extra);
// Packed D.MMSS to radians (whole seconds half up).
double DMS_RAD(double packed);

}  // namespace radtrav
