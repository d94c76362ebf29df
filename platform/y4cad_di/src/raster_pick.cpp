// The nearest set pixel of a surface: the square around the point is
// walked and the pixels inside the circle compared by distance.
#include "y4cad_di/y4cad_di.h"

#include <algorithm>

#include "y4newosg/y4newosg.h"

extern "C" int32_t DBENG_RASTER_PICK(int32_t surface, uint32_t paper, int32_t x, int32_t y, int32_t radius,
                                     int32_t* px, int32_t* py) {
  int32_t w = 0, h = 0;
  if (!osgw_surface_size(surface, &w, &h) || radius < 0 || !px || !py) return 2;
  const int64_t r2 = int64_t(radius) * radius;
  const int64_t y0 = std::max<int64_t>(0, int64_t(y) - radius), y1 = std::min<int64_t>(h - 1, int64_t(y) + radius);
  const int64_t x0 = std::max<int64_t>(0, int64_t(x) - radius), x1 = std::min<int64_t>(w - 1, int64_t(x) + radius);
  int64_t best = -1;
  for (int64_t j = y0; j <= y1; ++j) {
    for (int64_t i = x0; i <= x1; ++i) {
      const int64_t d = (i - x) * (i - x) + (j - y) * (j - y);
      if (d > r2 || (best >= 0 && d >= best)) continue;
      if ((osgw_pixel(surface, int32_t(i), int32_t(j)) & 0xFFFFFFu) == (paper & 0xFFFFFFu)) continue;
      best = d;
      *px = int32_t(i);
      *py = int32_t(j);
    }
  }
  return best >= 0 ? 0 : 1;
}
