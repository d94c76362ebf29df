// Ruled lines of charts and figures.
#pragma once

#include <cstdint>

#include "y4shtgfx/tools.h"

namespace shtgfx {

// A line of a line kind, `d` dots wide, between two points in 0.1 mm.
void keisen(DrawTools& t, Port& p, int32_t mode, double zoom, int32_t kind, int32_t d, uint32_t colour,
            int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace shtgfx
