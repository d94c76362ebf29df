// The pixels of a PNG the viewer wrote, read with cairo: 0xAARRGGBB, row
// by row from the top.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace drwview_test {

inline constexpr uint32_t kWhite = 0xFFFFFFFF;

struct Png {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  // The colour without its alpha.
  uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFF; }
  long drawn() const {
    long n = 0;
    for (uint32_t p : px) n += p != kWhite;
    return n;
  }
};

// Nothing (0 x 0) when the file cannot be read as a PNG.
inline Png read_png(const std::filesystem::path& p) {
  Png out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    out.w = cairo_image_surface_get_width(s);
    out.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < out.h; ++y)
      for (int x = 0; x < out.w; ++x) out.px.push_back(*reinterpret_cast<const uint32_t*>(d + y * stride + 4 * x));
  }
  cairo_surface_destroy(s);
  return out;
}

}  // namespace drwview_test
