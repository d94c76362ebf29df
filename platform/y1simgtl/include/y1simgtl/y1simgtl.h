// Y1SIMGTL, the print system's image library (our stand-in), loaded by
// name from the program folder: the pattern bitmap of a paint pattern.
#pragma once

#include <cstdint>

#include "y1stqd/pattern_bitmap.h"

extern "C" {
// The bitmap of pattern number `b`; `b2` is not read (callers pass `b`
// twice). Never null.
const VelmarBitmap* Velmar_MakeBetaPatHBM(int32_t b, int32_t b2);
}
