// The headers of the picture files the library measures, read from
// memory: Windows bitmaps (through the bitmap codec's header checks), PNG,
// JPEG (JFIF and EXIF density) and TIFF. Only the header is looked at; a
// header that is truncated or whose fields lie gives false.
#pragma once

#include <cstddef>
#include <cstdint>

namespace y4img {

enum class ImageKind { Unknown, Bitmap, Png, Jpeg, Tiff };

struct ImageHeader {
  ImageKind kind = ImageKind::Unknown;
  double width = 0, height = 0;  // pixels
  int32_t bits = 0;              // bits per pixel
  // Dots per inch as the image gives them, 0 when it gives none.
  double xdpi = 0, ydpi = 0;
};

bool read_image_header(const uint8_t* data, size_t size, ImageHeader& out);

// The readers of each kind (read_image_header chooses by signature).
bool read_bitmap_header(const uint8_t* data, size_t size, ImageHeader& out);
bool read_png_header(const uint8_t* data, size_t size, ImageHeader& out);
bool read_jpeg_header(const uint8_t* data, size_t size, ImageHeader& out);
bool read_tiff_header(const uint8_t* data, size_t size, ImageHeader& out);
// The resolution of an EXIF block (the APP1 payload from "Exif\0\0"):
// false when it holds no resolution in inches or centimetres.
bool exif_resolution(const uint8_t* data, size_t size, double& xdpi, double& ydpi);

constexpr double kMetresPerInch = 0.0254;

}  // namespace y4img
