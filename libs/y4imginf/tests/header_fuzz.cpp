// The header readers on any bytes: no crash, no read outside the input,
// an answer in time.
#include <y4imginf/image_header.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  y4img::ImageHeader h;
  y4img::read_image_header(data, size, h);
  y4img::read_bitmap_header(data, size, h);
  double x = 0, y = 0;
  y4img::exif_resolution(data, size, x, y);
  return 0;
}
