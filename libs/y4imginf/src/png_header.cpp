// The PNG header through libpng: the image header chunk and the physical
// pixel size when it comes before the image data.
#include <y4imginf/image_header.h>

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace y4img {

namespace {

struct Source {
  const uint8_t* data;
  size_t size, at;
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  if (length > s->size - s->at) png_error(png, "truncated");
  std::memcpy(out, s->data + s->at, length);
  s->at += length;
}

void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet(png_structp, png_const_charp) {}

// The chunks up to the image data; false when libpng refused them.
bool read_info(png_structp png, png_infop info, Source* source) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, read_bytes);
  png_read_info(png, info);
  return true;
}

}  // namespace

bool read_png_header(const uint8_t* data, size_t size, ImageHeader& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Source source{data, size, 0};
  if (!read_info(png, info, &source)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  ImageHeader h;
  h.kind = ImageKind::Png;
  h.width = png_get_image_width(png, info);
  h.height = png_get_image_height(png, info);
  h.bits = png_get_bit_depth(png, info) * png_get_channels(png, info);
  png_uint_32 xppm = 0, yppm = 0;
  int unit = PNG_RESOLUTION_UNKNOWN;
  if (png_get_pHYs(png, info, &xppm, &yppm, &unit) && unit == PNG_RESOLUTION_METER) {
    h.xdpi = xppm * kMetresPerInch;
    h.ydpi = yppm * kMetresPerInch;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (h.width <= 0 || h.height <= 0) return false;
  out = h;
  return true;
}

}  // namespace y4img
