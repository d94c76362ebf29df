// The bitmap file format: header checks, colour tables, rows decoded to
// ARGB pixels, and 1-, 8- and 24-bit files encoded. Every size and offset
// of a header is checked against the file before anything is read
// through it.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "bmpcodec/bmp_codec.h"
#include "qcore/record.h"

namespace dbeng {

namespace {

// bmp_parse runs the steps in a fixed order: bmp_head_parse, which calls bmp_header_valid, fills a
// BmpInfo, bmp_rows_present compares the row area with the file size, and only then does
// bmp_row_decode read pixels. The row decoder checks nothing but palette indexes, so it relies on
// those earlier steps. Rows lie bottom-up in the file, padded to the length bmp_row_bytes gives,
// while pixel arrays in memory run top-down; the decoder and the encoders both turn them with
// height - 1 - y. The encoders share put_head and answer unusable arguments with an empty vector.
constexpr size_t kHead = 54;  // file header and information header

uint32_t u32(const uint8_t* p) { return uint32_t(qor::ld_u32(p)); }
uint16_t u16(const uint8_t* p) { return uint16_t(qor::ld_u16(p)); }
int32_t i32(const uint8_t* p) { return int32_t(qor::ld_i32(p)); }

// 5 bits to 8, the full range kept (31 -> 255).
uint32_t expand5(uint32_t v) { return v * 255 / 31; }

// Fills only the fields that differ from zero, so `h` must point to at least 54 zeroed bytes:
// compression, image size and colour counts keep what the buffer held. bmp_encode_8 adds its
// colour count afterwards.
void put_head(uint8_t* h, uint32_t file_size, uint32_t offset, int32_t width, int32_t height, uint16_t bits,
              int32_t xres, int32_t yres) {
  h[0] = 'B';
  h[1] = 'M';
  qor::st_u32(h + 2, file_size);
  qor::st_u32(h + 10, offset);
  qor::st_u32(h + 14, 40);
  qor::st_i32(h + 18, width);
  qor::st_i32(h + 22, height);
  qor::st_u16(h + 26, 1);
  qor::st_u16(h + 28, bits);
  qor::st_i32(h + 38, xres);
  qor::st_i32(h + 42, yres);
}

}  // namespace

// `row` is the first byte of the stored row, whatever `col` is, so decoding can start in the
// middle of a byte. The caller keeps col + w within the image width and gives `out` room for w
// pixels. Alpha is set to 255 for every depth.
void bmp_row_decode(const uint8_t* row, const BmpInfo& info, int32_t col, int32_t w, uint32_t* out) {
  auto pal = [&](uint32_t k) -> uint32_t {
    if (k >= info.palette.size()) return 0xFF000000u;  // an index past the table: black
    const BmpRgb& c = info.palette[k];
    return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
  };
  for (int32_t k = 0; k < w; ++k) {
    const uint32_t x = uint32_t(col + k);
    switch (info.bits) {
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
      case 1: out[k] = pal((row[x >> 3] >> (7 - (x & 7))) & 1); break;
      // The high half comes first: x = 4 takes the upper four bits of byte 2, x = 5 the lower
      // four.
      case 4: out[k] = pal((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
      case 8: out[k] = pal(row[x]); break;
      case 16: {
        const uint32_t v = u16(row + 2 * x);
        // Five bits each of red, green and blue from the top down; bit 15 is ignored. 0x7C00 gives
        // red 255, green and blue 0.
        out[k] = 0xFF000000u | expand5((v >> 10) & 31) << 16 | expand5((v >> 5) & 31) << 8 | expand5(v & 31);
        break;
      }
      default: {
        const uint8_t* p = row + 3 * x;
        // Stored as blue, green, red.
        out[k] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        break;
      }
    }
  }
}

// `have` counts the bytes at `head`, `file_size` those of the whole file, so the front of a file
// is enough if it reaches past the colour table. `info` stays untouched up to the size checks; a
// BadTable result leaves it partly filled.
BmpError bmp_head_parse(const uint8_t* head, size_t have, uint64_t file_size, BmpInfo& info) {
  // The signature comes before the length: ten bytes starting with "BM" are a BadHeader, ten
  // others NotBitmap.
  if (have < 2 || head[0] != 'B' || head[1] != 'M') return BmpError::NotBitmap;
  if (have < kHead) return BmpError::BadHeader;
  if (BmpError e = bmp_header_valid(head); e != BmpError::Ok) return e;
  const uint32_t offset = u32(head + 10), hsize = u32(head + 14);
  const int32_t width = i32(head + 18), height = i32(head + 22);
  // The information header must be the 40-byte one or a longer one, the
  // rows must start after it and inside the file.
  if (hsize < 40 || uint64_t(14) + hsize > offset || offset > file_size) return BmpError::BadHeader;
  // A negative height, which marks rows stored top-down, is refused here, since bmp_parse reads
  // rows bottom-up only.
  if (width <= 0 || height <= 0) return BmpError::BadHeader;
  if (width > 32767 || height > 32767 || int64_t(width) * height > kBmpMaxPixels) return BmpError::TooLarge;
  // Starts from a fresh record so that no palette of an earlier parse survives in a reused `info`.
  info = BmpInfo{};
  info.width = width;
  info.height = height;
  info.bits = int16_t(u16(head + 28));
  info.data_offset = offset;
  // Bytes 14 to 53, covered by the kHead check even when hsize is larger; only the first 40 bytes
  // of a longer header are kept.
  std::memcpy(info.info_header, head + 14, 40);
  const int32_t xr = i32(head + 38), yr = i32(head + 42);
  const int32_t def = info.bits == 24 ? kBmpDefaultRes24 : kBmpDefaultRes;
  // 0 (or a resolution below it, which no file means) takes the default.
  info.xres = xr > 0 && yr > 0 ? xr : def;
  info.yres = xr > 0 && yr > 0 ? yr : def;
  // The resolution is in pixels per metre, so the natural size is in millimetres: 3000 pixels at
  // 10000 per metre give 300.
  info.natural_w = double(width) / info.xres * 1000.0;
  info.natural_h = double(height) / info.yres * 1000.0;
  if (info.bits <= 8) {
    // The table lies between the information header and the rows: at most
    // 256 entries, and never more than the bits can name.
    const uint64_t bytes = uint64_t(offset) - 14 - hsize;
    const uint32_t used = u32(head + 46);
    const uint32_t cap = 1u << info.bits;
    if (bytes > 1024 || used > cap) return BmpError::BadTable;
    // The gap before the rows sets the count, and a nonzero `used` can only lower it. With 8 bits,
    // hsize 40 and offset 1078 the gap is 1024 bytes, or 256 entries; used = 16 makes it 16. A
    // table shorter than the depth allows is accepted, and bmp_row_decode shows the indexes beyond
    // it as black.
    uint32_t n = uint32_t(bytes / 4);
    if (used != 0) n = std::min(n, used);
    n = std::min(n, cap);
    const size_t start = 14 + hsize;
    // offset was checked against the file, not against the bytes at hand, so the table needs its
    // own check against `have`.
    if (start + size_t(n) * 4 > have) return BmpError::BadTable;
    info.palette.resize(n);
    for (uint32_t k = 0; k < n; ++k) {
      const uint8_t* e = head + start + 4 * k;
      info.palette[k] = BmpRgb{e[2], e[1], e[0]};
    }
  }
  return BmpError::Ok;
}

// Reports the fields of files that bmp_head_parse refuses as well: 32-bit, compressed and top-down
// ones. It reads no colour table, and `out` is written only on success.
BmpError bmp_head_fields(const uint8_t* head, size_t have, uint64_t file_size, BmpHeadFields& out) {
  if (have < 2 || head[0] != 'B' || head[1] != 'M') return BmpError::NotBitmap;
  if (have < kHead || file_size < kHead) return BmpError::BadHeader;
  const uint32_t offset = u32(head + 10), hsize = u32(head + 14);
  if (hsize < 40 || uint64_t(14) + hsize > offset || offset > file_size) return BmpError::BadHeader;
  const uint16_t bits = u16(head + 28);
  if (u16(head + 26) != 1) return BmpError::NotBitmap;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return BmpError::NotBitmap;
  const int32_t width = i32(head + 18), height = i32(head + 22);
  // INT32_MIN has no positive int32_t counterpart, so it must be refused before the negation
  // below.
  if (width <= 0 || height == 0 || height == INT32_MIN) return BmpError::BadHeader;
  const int32_t rows = height < 0 ? -height : height;
  const uint32_t compression = u32(head + 30);
  // Only uncompressed rows have a length that follows from width and depth, so compressed files
  // skip this check.
  if (compression == 0 &&
      uint64_t(offset) + uint64_t(bmp_row_bytes(width, bits)) * uint64_t(rows) > file_size)
    return BmpError::Truncated;
  out = BmpHeadFields{};
  out.width = width;
  out.height = rows;
  out.bits = bits;
  out.compression = compression;
  out.xres = i32(head + 38);
  out.yres = i32(head + 42);
  return BmpError::Ok;
}

// Bytes after the last row are allowed. A 10 x 10 image of 24 bits at offset 54 needs 54 + 32 * 10
// = 374 bytes.
BmpError bmp_rows_present(const BmpInfo& info, uint64_t file_size) {
  const uint64_t need = uint64_t(info.data_offset) + uint64_t(bmp_row_bytes(info.width, info.bits)) * info.height;
  return need > file_size ? BmpError::Truncated : BmpError::Ok;
}

// 0 does not mean that an image was read: a missing, foreign or compressed file gives 0 too, and
// the remaining errors give -1.
int32_t bmp_raster_error(BmpError e) {
  switch (e) {
    case BmpError::Ok: case BmpError::NotFound: case BmpError::NotBitmap: case BmpError::Compressed: return 0;
    default: return -1;
  }
}

const char* bmp_error_name(BmpError e) {
  switch (e) {
    case BmpError::Ok: return "ok";
    case BmpError::NotFound: return "file not found";
    case BmpError::NotBitmap: return "not a bitmap that is read";
    case BmpError::Compressed: return "compressed bitmap";
    case BmpError::BadHeader: return "truncated or inconsistent header";
    case BmpError::BadTable: return "colour table too large";
    case BmpError::Truncated: return "rows missing";
    case BmpError::TooLarge: return "image too large";
  }
  return "";
}

// Entries are numbered from 1, as bmp_encode_mono takes them. The answer is 2 only if the second
// entry is pure white; an empty or one-entry palette gives 1.
int16_t BmpInfo::white_entry() const {
  return palette.size() >= 2 && palette[1] == BmpRgb{255, 255, 255} ? 2 : 1;
}

uint32_t bmp_row_bytes(int32_t width, int32_t bits) {
  // Bits are rounded up to bytes, then bytes to a multiple of four: width 10 at 1 bit gives 2,
  // then 4; width 5 at 24 bits gives 15, then 16.
  return uint32_t(((int64_t(width) * bits + 7) / 8 + 3) / 4 * 4);
}

// Takes no length and reads up to byte 33, so the caller must have checked the size first, as
// bmp_head_parse does.
BmpError bmp_header_valid(const uint8_t* h) {
  if (h[0] != 'B' || h[1] != 'M') return BmpError::NotBitmap;
  if (u16(h + 26) != 1) return BmpError::NotBitmap;
  const uint16_t bits = u16(h + 28);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24) return BmpError::NotBitmap;
  if (u32(h + 30) != 0) return BmpError::Compressed;
  return BmpError::Ok;
}

// The whole file is in memory, so `size` serves as both lengths. `image` is left alone when a
// check fails.
BmpError bmp_parse(const uint8_t* data, size_t size, BmpImage& image) {
  BmpInfo info;
  if (BmpError e = bmp_head_parse(data, size, size, info); e != BmpError::Ok) return e;
  if (BmpError e = bmp_rows_present(info, size); e != BmpError::Ok) return e;
  image.info = std::move(info);
  const BmpInfo& in = image.info;
  image.argb.assign(size_t(in.width) * size_t(in.height), 0);
  const uint32_t rb = bmp_row_bytes(in.width, in.bits);
  for (int32_t y = 0; y < in.height; ++y) {
    // With height 3, output row 0 comes from stored row 2.
    const uint8_t* row = data + in.data_offset + size_t(rb) * size_t(in.height - 1 - y);
    bmp_row_decode(row, in, 0, in.width, image.argb.data() + size_t(y) * size_t(in.width));
  }
  return BmpError::Ok;
}

// `white` holds one flag per pixel, row by row from the top. Any white_entry other than 2 counts
// as 1.
std::vector<uint8_t> bmp_encode_mono(int32_t width, int32_t height, int16_t white_entry, int32_t xres,
                                     int32_t yres, const std::vector<bool>& white) {
  if (width <= 0 || height <= 0 || white.size() != size_t(width) * size_t(height)) return {};
  const uint32_t rb = bmp_row_bytes(width, 1);
  const uint32_t offset = 54 + 8;
  std::vector<uint8_t> f(offset + size_t(rb) * size_t(height), 0);
  uint8_t* h = f.data();
  put_head(h, uint32_t(f.size()), offset, width, height, 1, xres, yres);
  // Both entries black, then the white entry white.
  const int w = white_entry == 2 ? 1 : 0;
  h[54 + 4 * w] = h[55 + 4 * w] = h[56 + 4 * w] = 255;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = h + offset + size_t(rb) * size_t(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      // The bit is the index of the pixel's colour: with white_entry 2 the white pixels set bits,
      // otherwise the black ones do.
      const bool bit = white[size_t(y) * size_t(width) + size_t(x)] ? w == 1 : w == 0;
      // The buffer starts zeroed, so only set bits are written and the padding stays 0.
      if (bit) row[x >> 3] |= uint8_t(0x80 >> (x & 7));
    }
  }
  return f;
}

// The alpha byte is dropped, so decoding the result gives opaque pixels whatever went in.
std::vector<uint8_t> bmp_encode_24(int32_t width, int32_t height, int32_t xres, int32_t yres,
                                   const std::vector<uint32_t>& argb) {
  if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return {};
  const uint32_t rb = bmp_row_bytes(width, 24);
  std::vector<uint8_t> f(54 + size_t(rb) * size_t(height), 0);
  put_head(f.data(), uint32_t(f.size()), 54, width, height, 24, xres, yres);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = f.data() + 54 + size_t(rb) * size_t(height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
      row[3 * x] = uint8_t(p), row[3 * x + 1] = uint8_t(p >> 8), row[3 * x + 2] = uint8_t(p >> 16);
    }
  }
  return f;
}

// Index values are written as they are, without comparing them with the table size.
std::vector<uint8_t> bmp_encode_8(int32_t width, int32_t height, int32_t xres, int32_t yres,
                                  const std::vector<BmpRgb>& table, const std::vector<uint8_t>& index) {
  if (width <= 0 || height <= 0 || table.empty() || table.size() > 256 ||
      index.size() != size_t(width) * size_t(height))
    return {};
  const uint32_t rb = bmp_row_bytes(width, 8), offset = uint32_t(54 + 4 * table.size());
  std::vector<uint8_t> f(offset + size_t(rb) * size_t(height), 0);
  put_head(f.data(), uint32_t(f.size()), offset, width, height, 8, xres, yres);
  // put_head leaves this count at 0, which would stand for the full 256 entries; a shorter table
  // has to state its size.
  qor::st_u32(f.data() + 46, uint32_t(table.size()));
  for (size_t k = 0; k < table.size(); ++k) {
    f[54 + 4 * k] = table[k].b, f[55 + 4 * k] = table[k].g, f[56 + 4 * k] = table[k].r;
  }
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(f.data() + offset + size_t(rb) * size_t(height - 1 - y), index.data() + size_t(y) * size_t(width),
                size_t(width));
  return f;
}

}  // namespace dbeng
