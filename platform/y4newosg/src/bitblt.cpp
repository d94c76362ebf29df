// Raster images as the view sees them: scaled copies between surfaces
// (monochrome copies that keep thin dark lines when they reduce, the plane
// colour of monochrome copies, colour copies) and the pixels of a surface
// read and written whole (the device-independent bitmaps of images).
#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "internal.h"

namespace osg {

namespace {

// A pixel counts as dark (ink of a monochrome image) below half the
// brightest sum.
bool dark(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 384; }

uint32_t sum(uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); }

uint32_t* row_of(Surface* s, int32_t y) {
  unsigned char* d = cairo_image_surface_get_data(s->image);
  int stride = cairo_image_surface_get_stride(s->image);
  return reinterpret_cast<uint32_t*>(d + size_t(y) * size_t(stride));
}

}  // namespace

// (sx, sy, sw, sh) of the source into (dx, dy, dw, dh) of the target, one
// target pixel at a time from the source span it covers:
// - colour copies take the span's first pixel;
// - monochrome copies take the span's darkest pixel, so that a reduced
//   image keeps its one-pixel lines (black on white);
// - monochrome copies with the plane switch paint the target pixel in the
//   plane colour where the span holds a dark pixel and leave it elsewhere.
// Pixels outside either surface are left alone.
void scaled_copy(const Call& c) {
  Surface* src = lib().find(int32_t(c.I(0)));
  Surface* dst = lib().find(int32_t(c.I(1)));
  if (!src || !dst || src == dst) return;
  const int64_t sx = c.I(2), sy = c.I(3), sw = c.I(4), sh = c.I(5);
  const int64_t dx = c.I(6), dy = c.I(7), dw = c.I(8), dh = c.I(9);
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const bool mono = c.op == Op::Bitblt || c.op == Op::Bitblt2;
  const bool plane = c.op == Op::Bitblt2 && c.I(10) != 0;
  const auto& pc = lib().pen.plane;
  const uint32_t plane_px = 0xFF000000u | uint32_t(pc[0]) << 16 | uint32_t(pc[1]) << 8 | uint32_t(pc[2]);
  cairo_surface_flush(src->image);
  cairo_surface_flush(dst->image);
  const int64_t x_lo = std::max<int64_t>(dx, 0), x_hi = std::min<int64_t>(dx + dw, dst->width);
  const int64_t y_lo = std::max<int64_t>(dy, 0), y_hi = std::min<int64_t>(dy + dh, dst->height);
  if (x_lo >= x_hi || y_lo >= y_hi) return;
  // The source columns of each target column, once.
  std::vector<std::pair<int64_t, int64_t>> cols(size_t(x_hi - x_lo));
  for (int64_t X = x_lo; X < x_hi; ++X) {
    int64_t a = sx + (X - dx) * sw / dw, b = sx + (X - dx + 1) * sw / dw - 1;
    cols[size_t(X - x_lo)] = {a, std::max(a, b)};
  }
  for (int64_t Y = y_lo; Y < y_hi; ++Y) {
    int64_t a = sy + (Y - dy) * sh / dh, b = std::max(a, sy + (Y - dy + 1) * sh / dh - 1);
    a = std::max<int64_t>(a, 0);
    b = std::min<int64_t>(b, src->height - 1);
    if (a > b) continue;
    uint32_t* out = row_of(dst, int32_t(Y));
    for (int64_t X = x_lo; X < x_hi; ++X) {
      int64_t c0 = std::max<int64_t>(cols[size_t(X - x_lo)].first, 0);
      int64_t c1 = std::min<int64_t>(cols[size_t(X - x_lo)].second, src->width - 1);
      if (c0 > c1) continue;
      uint32_t px = row_of(src, int32_t(a))[c0];
      if (mono) {
        for (int64_t y = a; y <= b; ++y) {
          const uint32_t* in = row_of(src, int32_t(y));
          for (int64_t x = c0; x <= c1; ++x)
            if (sum(in[x]) < sum(px)) px = in[x];
        }
      }
      if (plane) {
        if (dark(px)) out[X] = plane_px;
      } else {
        out[X] = px | 0xFF000000u;
      }
    }
  }
  cairo_surface_mark_dirty(dst->image);
}

}  // namespace osg

using osg::Call;
using osg::Op;

extern "C" {

void OSG_BITBLT(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                int32_t dy, int32_t dw, int32_t dh) {
  Call c(Op::Bitblt, "OSG_BITBLT");
  c.i(src).i(dst).i(sx).i(sy).i(sw).i(sh).i(dx).i(dy).i(dw).i(dh);
  osg::dispatch(c);
}
void OSG_BITBLT2(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                 int32_t dy, int32_t dw, int32_t dh, bool mono) {
  Call c(Op::Bitblt2, "OSG_BITBLT2");
  c.i(src).i(dst).i(sx).i(sy).i(sw).i(sh).i(dx).i(dy).i(dw).i(dh).i(mono ? 1 : 0);
  osg::dispatch(c);
}
void OSG_BITBLTCOLOR(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                     int32_t dx, int32_t dy, int32_t dw, int32_t dh) {
  Call c(Op::BitbltColor, "OSG_BITBLTCOLOR");
  c.i(src).i(dst).i(sx).i(sy).i(sw).i(sh).i(dx).i(dy).i(dw).i(dh);
  osg::dispatch(c);
}
void OSG_PLANECHANGE4MONO2COLORRGB(uint8_t red, uint8_t green, uint8_t blue) {
  Call c(Op::PlaneChange, "OSG_PLANECHANGE4MONO2COLORRGB");
  c.i(red).i(green).i(blue);
  osg::dispatch(c);
}

bool osgw_surface_put_argb(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb,
                           int32_t stride) {
  if (!argb || w < 0 || h < 0 || stride < w) return false;
  std::lock_guard<std::mutex> g(osg::lib().mu);
  osg::Surface* s = osg::lib().find(surface);
  if (!s) return false;
  cairo_surface_flush(s->image);
  const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(int64_t(x) + w, s->width);
  for (int64_t Y = std::max<int64_t>(y, 0); Y < std::min<int64_t>(int64_t(y) + h, s->height); ++Y) {
    if (x0 >= x1) break;
    const uint32_t* in = argb + size_t(Y - y) * size_t(stride) + size_t(x0 - x);
    uint32_t* out = osg::row_of(s, int32_t(Y)) + x0;
    for (int64_t k = 0; k < x1 - x0; ++k) out[k] = in[k] | 0xFF000000u;
  }
  cairo_surface_mark_dirty(s->image);
  return true;
}

bool osgw_surface_get_argb(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* argb,
                           int32_t stride) {
  if (!argb || w < 0 || h < 0 || stride < w) return false;
  std::lock_guard<std::mutex> g(osg::lib().mu);
  osg::Surface* s = osg::lib().find(surface);
  if (!s) return false;
  cairo_surface_flush(s->image);
  for (int64_t Y = y; Y < int64_t(y) + h; ++Y) {
    uint32_t* out = argb + size_t(Y - y) * size_t(stride);
    for (int64_t X = x; X < int64_t(x) + w; ++X)
      out[X - x] = (Y < 0 || X < 0 || Y >= s->height || X >= s->width) ? 0 : osg::row_of(s, int32_t(Y))[X];
  }
  return true;
}

}  // extern "C"
