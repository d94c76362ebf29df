// Y1STQD, the print system's library (our stand-in): the pattern bitmap of
// a paint pattern.
#pragma once

#include <cstdint>

#include "y1stqd/pattern_bitmap.h"

extern "C" {
// The bitmap of pattern number `b` (never null).
const VelmarBitmap* Velmar_MakeBetaPatHBM(int32_t b);
}
