// Arrow-head library stand-in (see y4shaped.h).
#include "y4shaped/y4shaped.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "qcore/record.h"

namespace {

void part(uint8_t* out, int32_t& n, int16_t kind, std::initializer_list<double> v) {
  uint8_t* p = out + n * kArrowPartSize;
  std::memset(p, 0, kArrowPartSize);
  qor::st_i16(p, kind);
  int i = 0;
  for (double d : v) qor::st_f64(p + 2 + 8 * i++, d);
  ++n;
}

}  // namespace

extern "C" void ARROW_MAKE_DIMARROW(double x1, double y1, double x2, double y2, int16_t kind, double size,
                                    double angle, double tx, double ty, int32_t* count, uint8_t* parts) {
  *count = 0;
  if (kind == 0 || !std::isfinite(x1 + y1 + x2 + y2 + tx + ty + size)) return;
  // The direction the head arrives in: from the line's end farther from the tip.
  const double d1 = std::hypot(tx - x1, ty - y1), d2 = std::hypot(tx - x2, ty - y2);
  double ux = d1 <= d2 ? x1 - x2 : x2 - x1, uy = d1 <= d2 ? y1 - y2 : y2 - y1;
  const double len = std::hypot(ux, uy);
  if (!(len > 0)) return;
  ux /= len;
  uy /= len;
  if (kind < 0) {
    ux = -ux;
    uy = -uy;
    kind = int16_t(-kind);
  }
  if (!(angle > 0) || angle > 1.5) angle = 0.261799;
  const double s = std::fabs(size);
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double bx1 = tx - s * (ux * ca - uy * sa), by1 = ty - s * (uy * ca + ux * sa);
  const double bx2 = tx - s * (ux * ca + uy * sa), by2 = ty - s * (uy * ca - ux * sa);
  switch (kind) {
    case 1:
      part(parts, *count, 2, {bx1, by1, tx, ty});
      part(parts, *count, 2, {tx, ty, bx2, by2});
      break;
    case 2:
    case 5: {
      const int16_t k = kind == 2 ? -2 : 2;
      part(parts, *count, k, {bx1, by1, tx, ty});
      part(parts, *count, k, {tx, ty, bx2, by2});
      part(parts, *count, k, {bx2, by2, bx1, by1});
      break;
    }
    case 3: part(parts, *count, 8, {tx, ty, s / 4}); break;
    case 4: {
      const double h = s / 2, ox = (ux - uy) * h / std::sqrt(2.0), oy = (uy + ux) * h / std::sqrt(2.0);
      part(parts, *count, 2, {tx - ox, ty - oy, tx + ox, ty + oy});
      break;
    }
    default: break;
  }
}
