// Shared routines of the radial modules.
#pragma once

#include <cstdint>

#include "radtrav/radtrav.h"

namespace radtrav {

// The figure number of a point entity (kind 101) after reading its
// coordinates: 0 when there is no such point, negative when its figure has
// no coordinates (the figure database's answer), else the number and X, Y.
int32_t point_figure(const uint8_t* name, double* x, double* y);

}  // namespace radtrav
