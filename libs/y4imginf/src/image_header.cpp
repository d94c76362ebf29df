// The choice of reader by the file's first bytes, and the bitmap reader
// over the bitmap codec's header checks.
#include <y4imginf/image_header.h>

#include <bmpcodec/bmp_codec.h>

#include <cstring>

namespace y4img {

bool read_image_header(const uint8_t* data, size_t size, ImageHeader& out) {
  out = ImageHeader{};
  if (!data || size < 4) return false;
  if (data[0] == 'B' && data[1] == 'M') return read_bitmap_header(data, size, out);
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return read_png_header(data, size, out);
  if (data[0] == 0xFF && data[1] == 0xD8) return read_jpeg_header(data, size, out);
  if ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
      (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42))
    return read_tiff_header(data, size, out);
  return false;
}

bool read_bitmap_header(const uint8_t* data, size_t size, ImageHeader& out) {
  dbeng::BmpHeadFields f;
  if (dbeng::bmp_head_fields(data, size, size, f) != dbeng::BmpError::Ok) return false;
  out.kind = ImageKind::Bitmap;
  out.width = f.width;
  out.height = f.height;
  out.bits = f.bits;
  // Pixels per metre to dots per inch; a field of 0 (or one no file means)
  // gives none.
  out.xdpi = f.xres > 0 ? f.xres * kMetresPerInch : 0.0;
  out.ydpi = f.yres > 0 ? f.yres * kMetresPerInch : 0.0;
  return true;
}

}  // namespace y4img
