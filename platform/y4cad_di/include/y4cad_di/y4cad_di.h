// Y4CAD_DI: raster services of the CAD's drawing interface.
#pragma once

#include <cstdint>

extern "C" {

// The set pixel nearest to (x, y) within `radius` pixels in surface
// `surface` of the graphics library (pixel rows from the top): a pixel is
// set when its colour (0xRRGGBB) is not `paper`. Answers 0 and the pixel
// in (px, py) when one is found (the nearest by distance; of equals, the
// first in rows from the top, then columns from the left), 1 when none
// is, 2 for an unknown surface or a negative radius.
int32_t DBENG_RASTER_PICK(int32_t surface, uint32_t paper, int32_t x, int32_t y, int32_t radius, int32_t* px,
                          int32_t* py);
}
