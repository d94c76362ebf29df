// Y1SIMGKT: the print system's bitmap rescaling (stand-in).
#pragma once

#include <cstdint>

extern "C" {

// Rescales the bitmap file `src` by scale_x across and scale_y down and
// writes the result to `dst` (the same path rescales in place), whole
// through a temporary. Each output pixel takes the source pixel its centre
// falls on; the sides are round(side × scale), at least 1. 1- and 8-bit
// files keep their colour table, deeper ones become 24 bits; the
// resolution is kept. 0 when done; -1 missing arguments or a scale not
// above 0 or a result past 32767 pixels a side; -2 a source that cannot be
// read; -3 the result not written.
int32_t ImageScaleChange(const char* src, const char* dst, double scale_x, double scale_y);

}  // extern "C"
