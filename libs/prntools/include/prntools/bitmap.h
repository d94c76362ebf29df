// Bitmap files of the print-database rasteriser: recognising and reading
// the three header kinds, writing files, memory bitmaps (a description and
// its rows), random access to a file through a mapping, and the paste, crop
// and colour-table operations built on them. Every operation answers 0
// when done or a negative code; none shows a message. Paths are suite
// paths (code page 932). Rows are stored bottom row first, each padded to
// a multiple of 4 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

#pragma pack(push, 1)
// The 40-byte Windows information header, little-endian as stored.
struct TqdBmpInfoHeader {
  uint32_t size;
  int32_t width;
  int32_t height;
  uint16_t planes;
  uint16_t bit_count;
  uint32_t compression;
  uint32_t image_size;
  int32_t x_ppm;
  int32_t y_ppm;
  uint32_t clr_used;
  uint32_t clr_important;
};
// A colour-table entry: blue, green, red, 0.
struct TqdRgbQuad {
  uint8_t blue, green, red, reserved;
};
#pragma pack(pop)
static_assert(sizeof(TqdBmpInfoHeader) == 40);
static_assert(sizeof(TqdRgbQuad) == 4);

// A bitmap description: the information header and room for the largest
// colour table. Entries beyond TqdBmp_TableEntries are zero.
struct TqdBmpDesc {
  TqdBmpInfoHeader header;
  TqdRgbQuad table[256];
};

struct TqdPoint {
  int32_t x, y;
};
// Two inclusive corners, x from the left, y from the bottom row.
struct TqdRect {
  TqdPoint from, to;
};

// Header kinds.
enum : int32_t {
  kTqdBmpNotBitmap = 100,
  kTqdBmpWindows = 101,
  kTqdBmpCore = 102,
  kTqdBmpOs2 = 103,
  kTqdBmpOtherHeader = 109,
};

// ---- descriptions ----------------------------------------------------------
// Colour-table entries: the used-colour count, or 2^bits when that is 0,
// never more than 2^bits; 0 for 24 bits (and for bit counts above 8).
int32_t TqdBmp_TableEntries(const TqdBmpDesc* desc);
// ((bits × width + 31) div 32) × 4.
int64_t TqdBmp_RowBytes(int32_t width, int32_t bits);
// 0; -9000 no description; -9001 bits not 1, 4, 8, 24; -9002 compressed;
// -9593 planes not 1.
int32_t TqdBmp_CheckFormat(const TqdBmpDesc* desc);
// The resolution the rasteriser works with: the stored one, or 2953 (24
// bits) / 11811 (others) pixels per metre when it is 0.
void TqdBmp_WorkResolution(const TqdBmpDesc* desc, int32_t* x_ppm, int32_t* y_ppm);

// ---- files -----------------------------------------------------------------
// 100 .. 109 as above; -9682 no path; -9003 the file cannot be opened.
int32_t TqdBmp_HeaderKind(const char* path);
// The whole bitmap: the description and the rows in a new buffer (free it
// with TqdBmp_Free). -9683 no outputs; -9004 the file cannot be read (too
// short, sizes or offsets that lie, a table over 256 entries, rows missing);
// -9006 / -9009 / -9007 no memory for the rows of kind 101 / 102 / 103;
// -9011 other kinds; header-kind codes passed on.
int32_t TqdBmp_ReadWhole(const char* path, uint8_t** pixels, TqdBmpDesc* desc);
// The description only: -9684 no output, -9015 cannot be read, -9016 other
// kinds.
int32_t TqdBmp_ReadDesc(const char* path, TqdBmpDesc* desc);
// The 40-byte information header only: -9017 no buffer, else as ReadDesc.
int32_t TqdBmp_ReadInfoHeader(const char* path, TqdBmpInfoHeader* header);
// Without a buffer the colour table's size in bytes; with one 0 and the
// table, or 201 for a 24-bit file (the buffer is left alone); -9685 no path.
int32_t TqdBmp_ReadColourTable(const char* path, TqdRgbQuad* table);
// The 14-byte file header: -9027 no arguments, -9028 cannot open, -9029
// fewer than 14 bytes, -9030 no "BM".
int32_t TqdBmp_ReadFileHeader(const char* path, uint8_t* header14);
// Writes the file whole (header size forced to 40): -9012 missing argument,
// -9013 cannot create, -9014 short write.
int32_t TqdBmp_WriteFile(const TqdBmpDesc* desc, const uint8_t* pixels, const char* path);
// Writes the headers and the colour table, and a file size that counts the
// whole image: the rows are appended afterwards. -9039 missing argument,
// -9040 cannot create.
int32_t TqdBmp_WriteHeaderOnly(const TqdBmpDesc* desc, const char* path);
// Resolution at byte 38 of kinds 101 and 103: -9689 no path, -9024 cannot
// open for writing, -9025 kind 102, -9026 other kinds.
int32_t TqdBmp_SetResolution(const char* path, int32_t x_ppm, int32_t y_ppm);
void TqdBmp_Free(void* buffer);

// ---- memory bitmaps -----------------------------------------------------
// A bitmap held in memory, rows bottom first, filled with black when made.
struct TqdMemBitmap {
  TqdBmpDesc desc;
  uint8_t* bits;
  int64_t row_bytes;
};
// -9268 missing argument, -9263 not made (format or memory).
int32_t TqdBmp_CreateMem(const TqdBmpDesc* desc, TqdMemBitmap** out);
int32_t TqdBmp_DeleteMem(TqdMemBitmap* bitmap);
// Paints every pixel in that colour (the nearest table entry for 1 and 8
// bits: equal colour, else the darker or lighter as the colour is).
int32_t TqdBmp_FillMem(TqdMemBitmap* bitmap, uint8_t red, uint8_t green, uint8_t blue);

// ---- mapped files --------------------------------------------------------
struct TqdMapFile;
// Mode 1 reading, 2 reading and writing; null on failure.
TqdMapFile* TqdMap_Open(const char* path, int32_t mode);
// -9342 invalid handle, -9344 beyond the end.
int32_t TqdMap_Read(TqdMapFile* file, void* buffer, int64_t length);
// -9343 invalid handle, -9348 read-only, -9345 beyond the end.
int32_t TqdMap_Write(TqdMapFile* file, const void* data, int64_t length);
// Origin 0 start, 1 current: -9471 invalid handle, -9341 other origin,
// -9339 target at or past the end, -9340 target before the start.
int32_t TqdMap_Seek(TqdMapFile* file, int64_t offset, int32_t origin);
// -9338 invalid handle.
int32_t TqdMap_Close(TqdMapFile* file);
int64_t TqdMap_Size(const TqdMapFile* file);

// ---- paste, crop and colour tables ---------------------------------------
// Darkness 0 (white) .. 100 (black); dark above 50.
int32_t TqdBmp_Darkness(uint8_t red, uint8_t green, uint8_t blue);
// The rectangle ordered and cut to the image: -9128 no description, -9309
// outside the image. Missing corners are (0, 0) and (width-1, height-1).
int32_t TqdBmp_ClipRect(const TqdBmpDesc* desc, const TqdPoint* from, const TqdPoint* to, TqdRect* out);
// Where a source rectangle lands: `rect` is cut in place and `out_pos` is
// the destination position. -9129 missing description, -9309 rectangle
// outside the source, -9130 position outside the destination, -9131
// nothing left, -9472 a scale of 0.00001 or less.
int32_t TqdBmp_PasteGeometry(const TqdBmpDesc* dest, const TqdBmpDesc* source, const TqdPoint* pos,
                             TqdRect* rect, double scale_x, double scale_y, int32_t use_resolution,
                             TqdPoint* out_pos);
// Packs pixels x0 .. x0 + w - 1 of a stored row so that pixel x0 is the
// first bit (nibble, byte) of `out`, which holds (w × bits + 7) / 8 bytes.
void TqdBmp_PackRow(const uint8_t* row, int32_t bits, int32_t x0, int32_t w, uint8_t* out);
// Table A followed by every colour of B that A lacks. Without `out` the
// merged count; with it at most `capacity` entries and 0. -9084 missing
// table.
int32_t TqdBmp_MergeTables(TqdRgbQuad* out, int32_t capacity, const TqdRgbQuad* a, int32_t count_a,
                           const TqdRgbQuad* b, int32_t count_b);
// Replaces a file's colour table in place (cut to the room the file has):
// -9105 missing argument, -9106 24-bit file, -9103 cannot open, -9104
// other kinds.
int32_t TqdBmp_WriteTableToFile(const char* path, const TqdRgbQuad* table, int32_t count, int32_t* out_count);
// Pastes a source file's rectangle into a destination file in place.
// `transparent` (blue, green, red) and `table` (1..256 entries replacing
// the source's first ones) may be null. -9094 rows not accessible; -9095,
// -9096, -9097, -9098 pixel pair not handled (destination 24, 8, 1 bits,
// other); geometry and reader codes passed on.
int32_t TqdBmp_PasteFile(const char* dest_path, const TqdPoint* pos, const char* source_path,
                         const TqdPoint* from, const TqdPoint* to, const TqdRgbQuad* transparent,
                         const TqdRgbQuad* table, int32_t table_count);
// The same from a memory bitmap: -9110 and -9111 .. -9114.
int32_t TqdBmp_PasteMem(const char* dest_path, const TqdPoint* pos, const TqdMemBitmap* source,
                        const TqdPoint* from, const TqdPoint* to, const TqdRgbQuad* transparent,
                        const TqdRgbQuad* table, int32_t table_count);
// A new file of the rectangle: -9041 outside the image, -9042 cannot be
// written, -9043 source rows unreadable, -9044 no memory, -9045 short
// write; the new file is not left behind on these.
int32_t TqdBmp_Crop(const char* new_path, const TqdPoint* from, const TqdPoint* to, const char* source_path);

}  // extern "C"
