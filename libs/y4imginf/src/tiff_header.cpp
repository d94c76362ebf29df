// The TIFF header through libtiff, read from memory: the first image's
// size, bits per pixel and resolution (inches or centimetres).
#include <y4imginf/image_header.h>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace y4img {

namespace {

// Lets libtiff read a byte array as if it were a file. TIFFClientOpen gets the callbacks below
// with a Source as their handle; reads and seeks share its `at`. read_tiff_header copies the tags
// it needs into locals, closes the handle, and only then judges them, so each return after opening
// leaves nothing open.
struct Source {
  const uint8_t* data;
  size_t size;
  toff_t at;
};

tmsize_t read_bytes(thandle_t h, void* out, tmsize_t n) {
  auto* s = static_cast<Source*>(h);
  // A seek may leave `at` past the end; the read then gives 0 bytes, and this test also keeps the
  // subtraction below from wrapping.
  if (n < 0 || s->at >= s->size) return 0;
  const size_t take = std::min<size_t>(size_t(n), s->size - size_t(s->at));
  std::memcpy(out, s->data + s->at, take);
  s->at += take;
  return tmsize_t(take);
}
tmsize_t write_bytes(thandle_t, void*, tmsize_t) { return 0; }
toff_t seek_to(thandle_t h, toff_t offset, int whence) {
  auto* s = static_cast<Source*>(h);
  toff_t base = whence == SEEK_CUR ? s->at : whence == SEEK_END ? toff_t(s->size) : 0;
  // Refuses a sum that would not fit in toff_t; `at` then stays where it was.
  if (offset > ~toff_t(0) - base) return toff_t(-1);
  s->at = base + offset;
  return s->at;
}
// The bytes are the caller's, so closing frees nothing.
int close_source(thandle_t) { return 0; }
toff_t size_of(thandle_t h) { return static_cast<Source*>(h)->size; }
int no_map(thandle_t, void**, toff_t*) { return 0; }
void no_unmap(thandle_t, void*, toff_t) {}

}  // namespace

bool read_tiff_header(const uint8_t* data, size_t size, ImageHeader& out) {
  // These handlers are libtiff's global ones, so the silence lasts after this call and covers the
  // whole process.
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  Source source{data, size, 0};
  TIFF* t = TIFFClientOpen("image", "rm", &source, read_bytes, write_bytes, seek_to, close_source, size_of, no_map,
                           no_unmap);
  if (!t) return false;
  uint32_t width = 0, height = 0;
  uint16_t bits = 1, samples = 1, unit = RESUNIT_INCH;
  // libtiff writes through untyped pointers, so each variable must have its tag's exact type:
  // float here, 16 or 32 bits above.
  float xres = 0, yres = 0;
  const bool sized = TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width) == 1 && TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height) == 1;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
  TIFFGetFieldDefaulted(t, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (TIFFGetField(t, TIFFTAG_XRESOLUTION, &xres) != 1) xres = 0;
  if (TIFFGetField(t, TIFFTAG_YRESOLUTION, &yres) != 1) yres = 0;
  TIFFClose(t);
  if (!sized || width == 0 || height == 0) return false;
  ImageHeader h;
  h.kind = ImageKind::Tiff;
  h.width = width;
  h.height = height;
  // Three samples of 8 bits give 24.
  h.bits = int32_t(bits) * int32_t(samples);
  // With any other unit the factor is 0 and the image counts as measured, but without a
  // resolution.
  const double per_inch = unit == RESUNIT_CENTIMETER ? 2.54 : unit == RESUNIT_INCH ? 1.0 : 0.0;
  if (std::isfinite(xres) && std::isfinite(yres) && xres > 0 && yres > 0 && per_inch > 0) {
    h.xdpi = xres * per_inch;
    h.ydpi = yres * per_inch;
  }
  out = h;
  return true;
}

}  // namespace y4img
