// Chart lines by kind: solid, the dashed kinds laid out from the first
// point in multiples of the width, the double line, the band of thin lines,
// and the guide kinds 0 and 10 shown only with guides.
#include "keisen.h"

#include <cmath>
#include <cstdlib>

#include "y4shtgfx/y4shtgfx.h"

namespace shtgfx {

namespace {

// Rounding is left to this last step, so that errors do not add up along a dashed line.
void segment(Port& p, double x1, double y1, double x2, double y2) {
  p.move_to(int32_t(std::lround(x1)), int32_t(std::lround(y1)));
  p.line_to(int32_t(std::lround(x2)), int32_t(std::lround(y2)));
}

// Even entries of lens are drawn and odd ones are gaps, so n must be even for the pattern to
// repeat properly. With 8, 4, 2, 4 and d = 2, it draws 0 to 16 and 24 to 28, then starts again at
// 36. The last dash is cut at the end point. d must be at least 1, or pos would not advance.
void dashed(Port& p, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const int* lens, int n, int32_t d) {
  double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  if (len <= 0) return;
  double ux = dx / len, uy = dy / len, pos = 0;
  // a line far longer than any page is not laid out piece by piece
  if (len / d > 200000) return segment(p, x1, y1, x2, y2);
  for (int i = 0; pos < len; ++i) {
    double seg = double(lens[i % n]) * d;
    if (i % 2 == 0) {
      double end = std::min(pos + seg, len);
      segment(p, x1 + ux * pos, y1 + uy * pos, x1 + ux * end, y1 + uy * end);
    }
    pos += seg;
  }
}

}  // namespace

// Both ends are turned into dots once and all later offsets are in dots. DrwKeisen and draw_figure
// both keep d within 1 to 4096 before they call.
void keisen(DrawTools& t, Port& p, int32_t mode, double zoom, int32_t kind, int32_t d, uint32_t colour,
            int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t ax, ay, bx, by;
  pzTomz(zoom, x1, y1, &ax, &ay);
  pzTomz(zoom, x2, y2, &bx, &by);
  static const int kDash[] = {15, 5}, kDot[] = {2, 2}, kDashDot[] = {8, 4, 2, 4}, kDashDotDot[] = {8, 2, 2, 2, 2, 2};
  switch (kind) {
    case 0:
    case 10:
      if (mode != kModeGuides) return;
      // Guides are one dot wide with fixed colours; the caller's d and colour play no part.
      use_pen(t, p, 1, 1, kind == 0 ? 0xC0C0C0 : 0xFF0000);
      return segment(p, ax, ay, bx, by);
    case 1:
      use_pen(t, p, 1, d, colour);
      return segment(p, ax, ay, bx, by);
    case 2:
    case 3:
    case 4:
    case 5: {
      use_pen(t, p, 1, d, colour);
      const int* lens = kind == 2 ? kDash : kind == 3 ? kDot : kind == 4 ? kDashDot : kDashDotDot;
      // Must match the length of the array chosen above.
      int n = kind == 2 || kind == 3 ? 2 : kind == 4 ? 4 : 6;
      return dashed(p, ax, ay, bx, by, lens, n, d);
    }
    case 6: {
      // Two parallel lines, each w wide and moved by w to either side along the normal, leave a
      // gap of w. For d = 6, w is 3 and the whole is 9 dots across.
      int32_t w = d / 3 + 1;
      use_pen(t, p, 1, w, colour);
      double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
      if (len <= 0) return;
      double nx = -dy / len * w, ny = dx / len * w;
      segment(p, ax + nx, ay + ny, bx + nx, by + ny);
      segment(p, ax - nx, ay - ny, bx - nx, by - ny);
      return;
    }
    case 7: {
      use_pen(t, p, 1, 1, colour);
      // For d = 9, n is 3: in an upright line six thin lines stand at ax + 2 to ax + 7 and three
      // at ax - 2 to ax - 4. The cap of 64 holds the count to 192 segments.
      int32_t n = (d - 1) / 4 + 1;
      if (n > 64) n = 64;
      if (std::abs(bx - ax) < std::abs(by - ay)) {
        for (int32_t k = 1; k <= 2 * n; ++k) segment(p, ax + (n - 1) / 2 + k, ay - n, ax + (n - 1) / 2 + k, by + 2 * n);
        for (int32_t k = 1; k <= n; ++k) segment(p, ax - n / 2 - k, ay - n, ax - n / 2 - k, by + 2 * n);
      } else {
        for (int32_t k = 1; k <= 2 * n; ++k) segment(p, ax - n, ay + (n - 1) / 2 + k, bx + 2 * n, ay + (n - 1) / 2 + k);
        for (int32_t k = 1; k <= n; ++k) segment(p, ax - n, ay - n / 2 - k, bx + 2 * n, ay - n / 2 - k);
      }
      return;
    }
    default: return;
  }
}

}  // namespace shtgfx

extern "C" void DrwKeisen(DrawTools* tools, SHTDC dc, CdaDoc*, int32_t mode, double zoom, int32_t monochrome,
                          CdaLineAttr line, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!tools || !dc || !(zoom > 0) || zoom > 1000) return;
  // Truncated, not rounded: zoom 12.5 and width 3 give 3.75, so 3 dots. The limits below keep even
  // the thinnest line at one dot.
  int32_t d = int32_t(std::trunc(zoom * line.width / 10));
  if (d < 1) d = 1;
  if (d > 4096) d = 4096;
  shtgfx::keisen(*tools, *static_cast<shtgfx::Port*>(dc), mode, zoom, line.kind, d, monochrome ? 0 : line.colour,
                 x1, y1, x2, y2);
}
