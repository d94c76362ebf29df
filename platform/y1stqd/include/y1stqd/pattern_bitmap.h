// The pattern bitmaps of the print system's stand-ins: an 8 x 8
// monochrome bitmap for a paint-pattern number, one row a word (the low
// byte holds the row's pixels, the leftmost in the high bit). A bitmap
// handle of the stand-ins points at one of these; it lives as long as the
// process and is never freed by a caller.
#pragma once

#include <cstdint>

struct VelmarBitmap {
  int32_t width;   // 8
  int32_t height;  // 8
  uint16_t rows[8];
};

namespace velmar {
// The bitmap of pattern number b (kept for the life of the process).
const VelmarBitmap* pattern_bitmap(int32_t b);
}  // namespace velmar
