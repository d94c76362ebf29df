// The bitmap file format itself, without files or surfaces: header
// checks, colour tables, rows of 1, 4, 8, 16 (5-5-5) and 24 bits decoded
// to ARGB pixels, and files of 1, 8 and 24 bits encoded. Shared by the
// engine and the picture converters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dbeng {

// Why a bitmap was not read.
enum class BmpError : int32_t {
  Ok = 0,
  NotFound,     // no such file, drive not ready, or it cannot be opened
  NotBitmap,    // no "BM", planes not 1, bits not 1, 4, 8, 16 or 24
  Compressed,   // compression not 0 (RLE and bit-field files)
  BadHeader,    // a truncated header, or one whose fields lie (sizes, offsets)
  BadTable,     // colour table larger than the file or than 256 entries
  Truncated,    // rows missing at the end of the file
  TooLarge,     // image too large for memory
};

// The raster error code of a failed read (GETRASTERLASTERROR): -1 for a
// file that is there but lies or cannot be held in memory, 0 for a file
// that is missing or of a kind that is simply not read.
int32_t bmp_raster_error(BmpError e);
// Short text for logs ("truncated header", ...).
const char* bmp_error_name(BmpError e);

// Largest image held in memory: sides up to 32767 pixels, at most this
// many pixels in all (ARGB32, 512 MB).
constexpr int64_t kBmpMaxPixels = int64_t(1) << 27;

// Default resolutions when a file gives 0: 24-bit images, all others.
constexpr int32_t kBmpDefaultRes24 = 2953;
constexpr int32_t kBmpDefaultRes = 11811;

struct BmpRgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const BmpRgb&) const = default;
};

// What the information read gives (BMP_INFO_READ).
struct BmpInfo {
  int32_t width = 0, height = 0;       // pixels
  int16_t bits = 0;                    // 1, 4, 8, 16, 24 (24 for a metafile)
  uint32_t data_offset = 0;            // where the rows start
  int32_t xres = 0, yres = 0;          // pixels per metre, defaults applied
  double natural_w = 0, natural_h = 0; // millimetres
  std::vector<BmpRgb> palette;         // colour table (empty for 16 and 24 bits)
  uint8_t info_header[40] = {};        // the information header as read
  bool metafile = false;

  // 1 for a monochrome (1-bit) image, else 0.
  uint16_t colour_kind() const { return bits == 1 ? 1 : 0; }
  // The colour-table entry that is white, counted from 1: 2 when the
  // second entry is (255, 255, 255), else 1.
  int16_t white_entry() const;
};

// An image: its information and its pixels, 0xFFRRGGBB, width × height,
// top row first.
struct BmpImage {
  BmpInfo info;
  std::vector<uint32_t> argb;
  uint32_t at(int32_t x, int32_t y) const { return argb[size_t(y) * size_t(info.width) + size_t(x)]; }
};

// Bytes of one stored row: width × bits rounded up to bytes, then to 4.
uint32_t bmp_row_bytes(int32_t width, int32_t bits);

// The header and colour table from the first `have` bytes of a file of
// `file_size` bytes (at most 54 + 2048 are looked at). Sizes, offsets and
// the table are checked against the file.
BmpError bmp_head_parse(const uint8_t* head, size_t have, uint64_t file_size, BmpInfo& info);
// Rows present: the file holds data offset + row bytes × height bytes.
BmpError bmp_rows_present(const BmpInfo& info, uint64_t file_size);
// One stored row to ARGB pixels, columns col .. col + w - 1.
void bmp_row_decode(const uint8_t* row, const BmpInfo& info, int32_t col, int32_t w, uint32_t* out);

// The fields of a file and information header as they stand, for callers
// that only measure a picture: any compression and 32 bits are taken,
// resolutions are not defaulted.
struct BmpHeadFields {
  int32_t width = 0, height = 0;  // pixels (a top-down file's height made positive)
  uint16_t bits = 0;              // 1, 4, 8, 16, 24 or 32
  uint32_t compression = 0;
  int32_t xres = 0, yres = 0;     // pixels per metre, 0 when the file gives none
};
// The header of a file of `file_size` bytes from its first `have` bytes:
// "BM", a whole 54-byte head, an information header of at least 40 bytes
// ending before the rows, rows starting inside the file, 1 plane, a known
// bit count and sides above 0; an uncompressed file must hold all its
// rows. Only then are the fields read.
BmpError bmp_head_fields(const uint8_t* head, size_t have, uint64_t file_size, BmpHeadFields& out);

// Checks the first 54 bytes: "BM", 1 plane, compression 0, 1..24 bits
// (and only 1, 4, 8, 16, 24). Ok or the reason.
BmpError bmp_header_valid(const uint8_t* head54);

// A whole bitmap from memory.
BmpError bmp_parse(const uint8_t* data, size_t size, BmpImage& image);

// The bytes of a 1-bit file: 62-byte head (54 + two colour entries), rows
// bottom-up. `white` flags, a pixel at a time (top row first), the pixels
// that take the white entry (1 = the first entry, 2 = the second).
std::vector<uint8_t> bmp_encode_mono(int32_t width, int32_t height, int16_t white_entry, int32_t xres,
                                     int32_t yres, const std::vector<bool>& white);

// The bytes of a 24-bit file (rows bottom-up, no colour table) or of an
// 8-bit one with the given table (at most 256 entries; `index` one byte a
// pixel, top row first).
std::vector<uint8_t> bmp_encode_24(int32_t width, int32_t height, int32_t xres, int32_t yres,
                                   const std::vector<uint32_t>& argb);
std::vector<uint8_t> bmp_encode_8(int32_t width, int32_t height, int32_t xres, int32_t yres,
                                  const std::vector<BmpRgb>& table, const std::vector<uint8_t>& index);

}  // namespace dbeng
