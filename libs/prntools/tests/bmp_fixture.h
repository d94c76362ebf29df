// Bitmap files made by hand for the bitmap tests: any header size, table
// room and pixel rows, so that files that lie can be made too.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "prntools/bitmap.h"
#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace bmpfix {

inline void put(std::string& b, size_t at, uint32_t v, int n) {
  if (b.size() < at + static_cast<size_t>(n)) b.resize(at + static_cast<size_t>(n), '\0');
  for (int i = 0; i < n; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// A Windows-header file: `table` is stored whole (its size sets the pixel
// offset), `clr_used` as given, `rows` (bottom first, padded) after it.
inline std::string windows(int32_t w, int32_t h, int bits, const std::vector<TqdRgbQuad>& table, uint32_t clr_used,
                           const std::vector<uint8_t>& rows, uint32_t header_size = 40) {
  std::string b;
  const uint32_t off = 54 + 4 * static_cast<uint32_t>(table.size());
  put(b, 0, 19778, 2);
  put(b, 2, off + static_cast<uint32_t>(rows.size()), 4);
  put(b, 10, off, 4);
  put(b, 14, header_size, 4);
  put(b, 18, static_cast<uint32_t>(w), 4);
  put(b, 22, static_cast<uint32_t>(h), 4);
  put(b, 26, 1, 2);
  put(b, 28, static_cast<uint32_t>(bits), 2);
  put(b, 30, 0, 4);
  put(b, 34, 0, 4);
  put(b, 38, 0, 4);
  put(b, 42, 0, 4);
  put(b, 46, clr_used, 4);
  put(b, 50, 0, 4);
  for (size_t i = 0; i < table.size(); ++i)
    put(b, 54 + 4 * i, table[i].blue | (table[i].green << 8) | (static_cast<uint32_t>(table[i].red) << 16), 4);
  b.append(reinterpret_cast<const char*>(rows.data()), rows.size());
  return b;
}

inline void save(const char* suite, const std::string& bytes) {
  auto hp = qor::host_path(suite);
  qortest::write_file(hp.path, bytes);
}

inline std::string load(const char* suite) {
  auto hp = qor::host_path(suite);
  std::ifstream in(hp.path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline TqdBmpDesc desc(int32_t w, int32_t h, int bits, const std::vector<TqdRgbQuad>& table = {}) {
  TqdBmpDesc d{};
  d.header.size = 40;
  d.header.width = w;
  d.header.height = h;
  d.header.planes = 1;
  d.header.bit_count = static_cast<uint16_t>(bits);
  d.header.clr_used = static_cast<uint32_t>(table.size());
  for (size_t i = 0; i < table.size(); ++i) d.table[i] = table[i];
  return d;
}

// A file of the description whose every pixel is `fill` (an index, or
// blue | green << 8 | red << 16).
inline void blank(const char* suite, const TqdBmpDesc& d, uint32_t fill) {
  std::filesystem::create_directories(qor::host_path(suite).path.parent_path());
  TqdMemBitmap* m = nullptr;
  if (TqdBmp_CreateMem(&d, &m) != 0) return;
  const int bits = d.header.bit_count;
  for (int32_t y = 0; y < d.header.height; ++y)
    for (int32_t x = 0; x < d.header.width; ++x) {
      uint8_t* r = m->bits + y * m->row_bytes;
      if (bits == 24) {
        r[3 * x] = static_cast<uint8_t>(fill);
        r[3 * x + 1] = static_cast<uint8_t>(fill >> 8);
        r[3 * x + 2] = static_cast<uint8_t>(fill >> 16);
      } else if (bits == 8) {
        r[x] = static_cast<uint8_t>(fill);
      } else if (bits == 1) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        r[x >> 3] = fill ? (r[x >> 3] | mask) : (r[x >> 3] & ~mask);
      }
    }
  TqdBmp_WriteFile(&m->desc, m->bits, suite);
  TqdBmp_DeleteMem(m);
}

// The pixel (x, y from the bottom) of a whole file.
inline uint32_t pixel(const char* suite, int32_t x, int32_t y) {
  uint8_t* px = nullptr;
  TqdBmpDesc d{};
  if (TqdBmp_ReadWhole(suite, &px, &d) != 0) return 0xFFFFFFFFu;
  const uint8_t* r = px + y * TqdBmp_RowBytes(d.header.width, d.header.bit_count);
  uint32_t v = 0;
  switch (d.header.bit_count) {
    case 1: v = (r[x >> 3] >> (7 - (x & 7))) & 1u; break;
    case 8: v = r[x]; break;
    default: v = r[3 * x] | (r[3 * x + 1] << 8) | (static_cast<uint32_t>(r[3 * x + 2]) << 16);
  }
  TqdBmp_Free(px);
  return v;
}

}  // namespace bmpfix
