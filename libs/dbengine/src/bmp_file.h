// Windows bitmap files: which ones are read (1, 4, 8, 16 and 24 bits,
// uncompressed), their header, colour table and rows, resolutions and
// natural sizes; monochrome images written back, optionally converted to
// TIFF or JPEG by the outside converter PICRECNV. Metafiles (".WMF",
// ".EMF") give their information through the metafile server stand-in.
//
// Images live in memory as ARGB32 pixels, top row first; in the view they
// are surfaces of the graphics library (y4newosg), the stand-in of the
// bitmaps and device contexts of the original.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bmpcodec/bmp_codec.h"

namespace dbeng {

// Information of a file (suite path, code page 932). Bitmaps: header and
// colour table; metafiles: the header of the enhanced metafile.
BmpError bmp_info_read(std::string_view name, BmpInfo& info);
// Resolutions only (pixels per metre).
BmpError bmp_resolution_read(std::string_view name, int32_t& xres, int32_t& yres);

// A whole bitmap from a file (suite path).
BmpError bmp_read(std::string_view name, BmpImage& image);

// Paints rows of a file into surface `surface` of the graphics library:
// the pixel rectangle (col, row, w, h) of the image (row 0 the top row)
// lands at (dx, dy) of the surface. Rows are read in chunks of a fixed
// buffer, so any height is read with fixed memory. Metafiles are played
// into the rectangle (dx, dy, w, h).
BmpError bmp_pixels_read(std::string_view name, const BmpInfo& info, int32_t col, int32_t row, int32_t w,
                         int32_t h, int32_t surface, int32_t dx = 0, int32_t dy = 0);
// A new surface holding the whole image (0 when it cannot be made).
int32_t bmp_surface_make(const BmpImage& image);

// Output options of a write (the record of BMP_WRITE).
struct BmpOutOptions {
  int16_t jpeg_quality = 0;
  int16_t colour_bits = 1;
  bool tiff = false;
};

// BMP_WRITE: writes a monochrome image held in surface `surface` (light
// pixels take the white entry) to `name` (suite path; upper-cased and
// trimmed). A name ending in ".TIF" or ".JPG" is written to a work file and
// converted by PICRECNV. Inversion: with `inv_first` the second switch
// decides, else the window colour type 0 inverts. Only colour kind 1 is
// written. True when the last write succeeded.
bool bmp_write(std::string_view name, int32_t surface, uint16_t colour_kind, int16_t white_entry,
               int32_t xres, int32_t yres, const BmpOutOptions& opt, bool inv_first, bool inv_second);

// Shows a progress text in the group window (WGRPMSGWRITE); an empty text
// clears it.
void group_message(std::string_view text);

// META_SIZE_GET: the pixel size of a metafile's frame on the window's
// device; false when the file is not a metafile that can be read.
bool meta_size_get(std::string_view name, int32_t& w, int32_t& h);

// Metafiles (bmp_meta.cpp): the information of BMP_INFO_READ, the played
// image, and the play into a surface rectangle.
BmpError meta_info_read(std::string_view name, BmpInfo& info);
BmpError meta_read(std::string_view name, BmpImage& image);
BmpError meta_play(std::string_view name, int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h);

// Converters (PICXLATE, PICRECNV): the host path of `program` ("NAME.EXE",
// also found without ".EXE") in the folder named by the suite settings
// QorSYS/`key`, else `fallback` ("C:\Qor\Tqd\"); empty when it is not there.
std::string converter_path(std::string_view key, std::string_view fallback, std::string_view program);

}  // namespace dbeng
