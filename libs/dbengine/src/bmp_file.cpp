// Reading Windows bitmap files from disk: information, whole images, and
// rows painted into a surface in chunks of a fixed buffer.
#include "bmp_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4newosg/y4newosg.h"

namespace dbeng {

namespace {

// Opens a named bitmap, parses its head and decodes its stored rows to ARGB pixels, either into an
// image in memory or straight onto a surface. Names that mark a metafile are handed to the meta_
// functions before any file is opened here. Each bitmap read opens the file afresh through
// open_file and read_head, and nothing is kept between calls. A caller of bmp_pixels_read
// therefore brings the information it read earlier, which is compared with the file as it is now.
constexpr size_t kHead = 54;           // file header and information header
constexpr size_t kChunk = 49152;       // read buffer of the row painting

bool is_metafile(std::string_view name) {
  std::string up = qor::upper_sjis(name);
  return up.find(".WMF") != std::string::npos || up.find(".EMF") != std::string::npos;
}

struct File {
  std::ifstream in;
  uint64_t size = 0;
};

// Uses the error-code overloads, so a missing or unreadable path comes back as NotFound and not as
// an exception. The size stored here is the bound that the later header and row checks work with.
BmpError open_file(std::string_view name, File& f) {
  qor::HostPath hp = qor::host_path(name);
  if (!hp.ok()) return BmpError::NotFound;
  std::error_code ec;
  if (!qor::fs::is_regular_file(hp.path, ec)) return BmpError::NotFound;
  f.size = qor::fs::file_size(hp.path, ec);
  if (ec) return BmpError::NotFound;
  f.in.open(hp.path, std::ios::binary);
  return f.in ? BmpError::Ok : BmpError::NotFound;
}

// The header and table of an open file.
BmpError read_head(File& f, BmpInfo& info) {
  uint8_t head[kHead + 2048];
  // A stream read that gets fewer bytes than asked counts as failed, so the request is capped at
  // the file size: a 100-byte file asks for 100 bytes.
  const size_t want = size_t(std::min<uint64_t>(f.size, sizeof head));
  f.in.seekg(0);
  if (!f.in.read(reinterpret_cast<char*>(head), std::streamsize(want))) return BmpError::BadHeader;
  return bmp_head_parse(head, want, f.size, info);
}

}  // namespace

BmpError bmp_info_read(std::string_view name, BmpInfo& info) {
  if (is_metafile(name)) return meta_info_read(name, info);
  File f;
  if (BmpError e = open_file(name, f); e != BmpError::Ok) return e;
  return read_head(f, info);
}

BmpError bmp_resolution_read(std::string_view name, int32_t& xres, int32_t& yres) {
  BmpInfo info;
  BmpError e = bmp_info_read(name, info);
  // On failure both outputs keep the values the caller had.
  if (e == BmpError::Ok) {
    xres = info.xres;
    yres = info.yres;
  }
  return e;
}

BmpError bmp_read(std::string_view name, BmpImage& image) {
  if (is_metafile(name)) return meta_read(name, image);
  File f;
  if (BmpError e = open_file(name, f); e != BmpError::Ok) return e;
  BmpInfo info;
  if (BmpError e = read_head(f, info); e != BmpError::Ok) return e;
  // Comes before the allocation, so a file that fails the check costs no pixel memory.
  if (BmpError e = bmp_rows_present(info, f.size); e != BmpError::Ok) return e;
  std::vector<uint32_t> argb;
  try {
    argb.assign(size_t(info.width) * size_t(info.height), 0);
  } catch (const std::bad_alloc&) {
    return BmpError::TooLarge;
  }
  const uint32_t rb = bmp_row_bytes(info.width, info.bits);
  std::vector<uint8_t> row(rb);
  f.in.seekg(std::streamoff(info.data_offset));
  // Rows are stored bottom-up: the first one read is the image's last.
  for (int32_t k = 0; k < info.height; ++k) {
    if (!f.in.read(reinterpret_cast<char*>(row.data()), std::streamsize(rb))) return BmpError::Truncated;
    // With height 3, k = 0, 1, 2 fills image rows 2, 1, 0.
    const int32_t y = info.height - 1 - k;
    bmp_row_decode(row.data(), info, 0, info.width, argb.data() + size_t(y) * size_t(info.width));
  }
  // The caller's image is touched only after the last row is decoded, so a failed read leaves it
  // as it was.
  image.info = std::move(info);
  image.argb = std::move(argb);
  return BmpError::Ok;
}

BmpError bmp_pixels_read(std::string_view name, const BmpInfo& info, int32_t col, int32_t row, int32_t w,
                         int32_t h, int32_t surface, int32_t dx, int32_t dy) {
  // For metafiles info, col and row play no part: the picture is played into the w by h rectangle.
  if (is_metafile(name)) return meta_play(name, surface, dx, dy, w, h);
  File f;
  if (BmpError e = open_file(name, f); e != BmpError::Ok) return e;
  BmpInfo now;
  if (BmpError e = read_head(f, now); e != BmpError::Ok) return e;
  // The file must still be the one whose information was read.
  if (now.width != info.width || now.height != info.height || now.bits != info.bits ||
      now.data_offset != info.data_offset)
    return BmpError::BadHeader;
  if (BmpError e = bmp_rows_present(now, f.size); e != BmpError::Ok) return e;
  col = std::max(col, 0);
  row = std::max(row, 0);
  // Cuts the rectangle at the right and bottom edges: width 100, col 90, w 20 leaves 10 columns.
  // Nothing left to paint counts as success.
  w = std::min(w, now.width - col);
  h = std::min(h, now.height - row);
  if (w <= 0 || h <= 0) return BmpError::Ok;
  const uint32_t rb = bmp_row_bytes(now.width, now.bits);
  // A row longer than kChunk still gets a buffer of one full row. Rows of 3000 bytes give 16 per
  // chunk.
  const int32_t per_chunk = int32_t(std::max<size_t>(1, kChunk / rb));
  std::vector<uint8_t> buf(size_t(per_chunk) * rb);
  std::vector<uint32_t> line(static_cast<size_t>(w));
  // Image rows row .. row + h - 1 (top row 0) are stored rows height - 1 -
  // y: read from the lowest stored row up, in chunks of the buffer.
  const int32_t first = now.height - (row + h), last = now.height - 1 - row;
  // Height 100, row 10, h 20 gives stored rows 70 to 89; at 16 rows per chunk the second pass
  // reads the remaining 4.
  for (int32_t s = first; s <= last; s += per_chunk) {
    const int32_t n = std::min(per_chunk, last - s + 1);
    // Multiplied in 64 bits, since row bytes times row number can exceed 32 bits.
    f.in.seekg(std::streamoff(uint64_t(now.data_offset) + uint64_t(rb) * uint64_t(s)));
    // A failure here leaves the rows of earlier chunks painted on the surface.
    if (!f.in.read(reinterpret_cast<char*>(buf.data()), std::streamsize(size_t(n) * rb))) return BmpError::Truncated;
    for (int32_t k = 0; k < n; ++k) {
      bmp_row_decode(buf.data() + size_t(k) * rb, now, col, w, line.data());
      const int32_t y = now.height - 1 - (s + k);
      osgw_surface_put_argb(surface, dx, dy + (y - row), w, 1, line.data(), w);
    }
  }
  return BmpError::Ok;
}

int32_t bmp_surface_make(const BmpImage& image) {
  const BmpInfo& in = image.info;
  // The pixel count must match the stated size, because the copy below reads width times height
  // pixels from the array.
  if (image.argb.size() != size_t(in.width) * size_t(in.height)) return 0;
  const int32_t s = osgw_surface_create(in.width, in.height);
  if (s != 0) osgw_surface_put_argb(s, 0, 0, in.width, in.height, image.argb.data(), in.width);
  return s;
}

}  // namespace dbeng
