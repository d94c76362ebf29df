// The painter's drawing calls through the exports of Y4GDIMET (gdi.h).
#include "gdi.h"
#include "y4gdimet/y4gdimet.h"

namespace drw2meta {

// Forwards each drawing call to one library export with its arguments in the same order, passing
// line attributes by address. Nothing is kept, checked or converted here, so values must arrive in
// device units, and the order of start, point and end calls is the caller's duty.
void GdiExports::marker(int32_t layer, int32_t pen, int32_t x, int32_t y) { GDIMARKER(layer, pen, x, y); }

void GdiExports::line(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x1, int32_t y1, int32_t x2,
                      int32_t y2) {
  GDILINE_EX(layer, pen, &a, x1, y1, x2, y2);
}

void GdiExports::rect_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t x, int32_t y, int32_t w, int32_t h,
                          int32_t sx, int32_t sy, int32_t ex, int32_t ey) {
  // The last argument is the same for every arc, so callers shape an arc only through its box and
  // its two points; arc3() hands these over in counter-clockwise order.
  GDIRECTARC_EX(layer, pen, &a, x, y, w, h, sx, sy, ex, ey, 1);
}

void GdiExports::full_arc(int32_t layer, int32_t pen, const LINEATTR& a, int32_t cx, int32_t cy, int32_t r) {
  GDIFULLARC_EX(layer, pen, &a, cx, cy, r);
}

void GdiExports::poly_start(int32_t layer, int32_t pen, const LINEATTR& a) { GDIPOLYLINES_EX(layer, pen, &a); }
// Only the coordinates are passed; layer, pen and attributes were given at the start.
void GdiExports::poly_point(int32_t x, int32_t y) { GDIPOLYLINEM_EX(x, y); }
void GdiExports::poly_end() { GDIPOLYLINEE_EX(); }

void GdiExports::text(int32_t layer, int32_t pen, const char* face, int32_t size, int32_t ratio, int32_t italic,
                      int32_t angle, int32_t x, int32_t y, const char* text) {
  GDISTRING_EX(layer, pen, face, size, ratio, italic, angle, x, y, text);
}

void GdiExports::paint_start(int32_t layer, int32_t ink, int32_t pattern) { GDIPAINTSTART(layer, ink, pattern); }
void GdiExports::paint_start_point(int32_t layer, int32_t pen, int32_t pattern) {
  GDIPAINTSTART_POINT(layer, pen, pattern);
}
void GdiExports::paint_end() { GDIPAINTEND(); }

}  // namespace drw2meta
