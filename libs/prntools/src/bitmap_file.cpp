// Bitmap descriptions and files: the header kinds, the whole-bitmap and
// description readers, the file writers and the resolution in a file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bitmap_head.h"
#include "bmpcodec/bmp_codec.h"
#include "prntools/bitmap.h"
#include "qcore/file_replace.h"

using prnbmp::Fd;
using prnbmp::Head;

namespace {

using prnbmp::head_bytes;
using prnbmp::put32;
using qor::write_all;

}  // namespace

extern "C" {

// The colour count in the header is trusted only from 1 up to what the depth allows: at 4 bits, 10
// stays 10, while 0 or 300 both give 16. Depths above 8 bits, and a null description, have no
// table and give 0.
int32_t TqdBmp_TableEntries(const TqdBmpDesc* desc) {
  if (desc == nullptr || desc->header.bit_count > 8) return 0;
  const uint32_t full = 1u << desc->header.bit_count;
  const uint32_t used = desc->header.clr_used;
  return static_cast<int32_t>(used == 0 || used > full ? full : used);
}

// An empty side or depth gives 0 bytes, which lets TqdBmp_WriteFile turn such a bitmap away with
// its single test of the image size.
int64_t TqdBmp_RowBytes(int32_t width, int32_t bits) {
  if (width <= 0 || bits <= 0) return 0;
  return dbeng::bmp_row_bytes(width, bits);
}

// The first failing test decides the code, in the order depth, compression, planes.
// TqdBmp_CreateMem relies on this to admit only 1, 4, 8 and 24 bits.
int32_t TqdBmp_CheckFormat(const TqdBmpDesc* desc) {
  if (desc == nullptr) return -9000;
  const uint16_t bits = desc->header.bit_count;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return -9001;
  if (desc->header.compression != 0) return -9002;
  if (desc->header.planes != 1) return -9593;
  return 0;
}

// Each axis falls back to the default by itself, so a header with only x set keeps its x and gets
// a default y. Either output may be null, but the description must be given.
void TqdBmp_WorkResolution(const TqdBmpDesc* desc, int32_t* x_ppm, int32_t* y_ppm) {
  const int32_t def = desc->header.bit_count == 24 ? dbeng::kBmpDefaultRes24 : dbeng::kBmpDefaultRes;
  if (x_ppm) *x_ppm = desc->header.x_ppm != 0 ? desc->header.x_ppm : def;
  if (y_ppm) *y_ppm = desc->header.y_ppm != 0 ? desc->header.y_ppm : def;
}

// Negative results mean the file could not be examined; a readable file of the wrong sort gets a
// kind instead, so callers test for a negative value first and for the accepted kinds after.
int32_t TqdBmp_HeaderKind(const char* path) {
  if (path == nullptr || *path == 0) return -9682;
  Fd fd(path, O_RDONLY);
  if (fd.get() < 0) return -9003;
  uint8_t b[18] = {};
  const int64_t size = fd.size();
  // 18 bytes are the 14-byte file header and the 4-byte size that opens the next header. A shorter
  // file is read as far as it goes, and a size that cannot be had counts as 0, which ends as "not
  // a bitmap".
  const size_t have = static_cast<size_t>(size < 18 ? (size < 0 ? 0 : size) : 18);
  if (have > 0 && !fd.read_at(0, b, have)) return -9003;
  if (have < 2 || b[0] != 'B' || b[1] != 'M') return kTqdBmpNotBitmap;
  if (have < 18) return kTqdBmpOtherHeader;
  const uint32_t hsize = b[14] | (b[15] << 8) | (b[16] << 16) | (static_cast<uint32_t>(b[17]) << 24);
  return hsize == 40 ? kTqdBmpWindows : hsize == 12 ? kTqdBmpCore : hsize == 64 ? kTqdBmpOs2 : kTqdBmpOtherHeader;
}

// On success the caller owns the pixel buffer and releases it with TqdBmp_Free. On failure after
// the argument check the pointer is null and the description is left as it was.
int32_t TqdBmp_ReadWhole(const char* path, uint8_t** pixels, TqdBmpDesc* desc) {
  if (pixels == nullptr || desc == nullptr) return -9683;
  *pixels = nullptr;
  const int32_t kind = TqdBmp_HeaderKind(path);
  if (kind < 0) return kind;
  if (kind != kTqdBmpWindows && kind != kTqdBmpCore && kind != kTqdBmpOs2) return -9011;
  Fd fd(path, O_RDONLY);
  Head head;
  int32_t code = 0;
  // A negative code from the head reader passes through unchanged; 0 becomes the read failure
  // -9004 and a positive one the format failure -9011.
  if (prnbmp::read_head(fd, head, code, true) != 0) return code < 0 ? code : code == 0 ? -9004 : -9011;
  // The out-of-memory code depends on the header kind, so it is chosen before the allocation.
  const int32_t no_memory = kind == kTqdBmpWindows ? -9006 : kind == kTqdBmpCore ? -9009 : -9007;
  auto* buf = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(head.image_bytes)));
  if (buf == nullptr) return no_memory;
  if (!fd.read_at(head.data_offset, buf, static_cast<size_t>(head.image_bytes))) {
    std::free(buf);
    return -9004;
  }
  *desc = head.desc;
  *pixels = buf;
  return 0;
}

// Follows the same steps as TqdBmp_ReadWhole but allocates nothing, and has its own codes for a
// failed read (-9015) and an unsupported format (-9016).
int32_t TqdBmp_ReadDesc(const char* path, TqdBmpDesc* desc) {
  if (desc == nullptr) return -9684;
  const int32_t kind = TqdBmp_HeaderKind(path);
  if (kind < 0) return kind;
  if (kind != kTqdBmpWindows && kind != kTqdBmpCore && kind != kTqdBmpOs2) return -9016;
  Fd fd(path, O_RDONLY);
  Head head;
  int32_t code = 0;
  if (prnbmp::read_head(fd, head, code, false) != 0) return code < 0 ? code : code == 0 ? -9015 : -9016;
  *desc = head.desc;
  return 0;
}

int32_t TqdBmp_ReadInfoHeader(const char* path, TqdBmpInfoHeader* header) {
  if (header == nullptr) return -9017;
  TqdBmpDesc d;
  const int32_t rc = TqdBmp_ReadDesc(path, &d);
  if (rc == 0) *header = d.header;
  return rc;
}

// With a null table this is a size query answering bytes, not entries: 1024 for a full 8-bit
// table, 0 for 24 bits. With a table, 24 bits give the positive code 201 and nothing is copied, so
// testing only for negative results would miss it.
int32_t TqdBmp_ReadColourTable(const char* path, TqdRgbQuad* table) {
  if (path == nullptr || *path == 0) return -9685;
  TqdBmpDesc d;
  const int32_t rc = TqdBmp_ReadDesc(path, &d);
  if (rc != 0) return rc;
  const int32_t entries = TqdBmp_TableEntries(&d);
  if (table == nullptr) return 4 * entries;
  if (d.header.bit_count == 24) return 201;
  std::memcpy(table, d.table, 4 * static_cast<size_t>(entries));
  return 0;
}

// The bytes go through a local buffer, so the caller's 14 bytes change only once the "BM" mark has
// been seen.
int32_t TqdBmp_ReadFileHeader(const char* path, uint8_t* header14) {
  if (path == nullptr || *path == 0 || header14 == nullptr) return -9027;
  Fd fd(path, O_RDONLY);
  if (fd.get() < 0) return -9028;
  uint8_t b[14];
  if (fd.size() < 14 || !fd.read_at(0, b, 14)) return -9029;
  if (b[0] != 'B' || b[1] != 'M') return -9030;
  std::memcpy(header14, b, 14);
  return 0;
}

int32_t TqdBmp_WriteFile(const TqdBmpDesc* desc, const uint8_t* pixels, const char* path) {
  if (desc == nullptr || pixels == nullptr || path == nullptr || *path == 0) return -9012;
  // The caller's pixels must hold this many bytes, row padding included. A negative height makes
  // the product negative and is refused here.
  const int64_t image = TqdBmp_RowBytes(desc->header.width, desc->header.bit_count) * desc->header.height;
  if (image <= 0) return -9012;
  std::string h = prnbmp::host(path);
  qor::FileReplacement out;
  if (h.empty() || !out.begin(h, ".bmp")) return -9013;
  auto head = head_bytes(*desc);
  if (!write_all(out.fd(), head.data(), head.size()) || !write_all(out.fd(), pixels, static_cast<size_t>(image)))
    return -9014;
  // Reached only when header and pixels were both written in full; a failed write returns without
  // committing.
  return out.commit() ? 0 : -9014;
}

int32_t TqdBmp_WriteHeaderOnly(const TqdBmpDesc* desc, const char* path) {
  if (desc == nullptr || path == nullptr || *path == 0) return -9039;
  std::string h = prnbmp::host(path);
  qor::FileReplacement out;
  if (h.empty() || !out.begin(h, ".bmp")) return -9040;
  auto head = head_bytes(*desc);
  if (!write_all(out.fd(), head.data(), head.size())) return -9040;
  return out.commit() ? 0 : -9040;
}

// Changes the file in place rather than through a replacement. The 12-byte core header has no
// resolution fields, so that kind is refused before anything is opened for writing.
int32_t TqdBmp_SetResolution(const char* path, int32_t x_ppm, int32_t y_ppm) {
  if (path == nullptr || *path == 0) return -9689;
  const int32_t kind = TqdBmp_HeaderKind(path);
  if (kind == kTqdBmpCore) return -9025;
  if (kind < 0) return -9024;
  if (kind != kTqdBmpWindows && kind != kTqdBmpOs2) return -9026;
  Fd fd(path, O_WRONLY);
  if (fd.get() < 0) return -9024;
  uint8_t b[8];
  put32(b, static_cast<uint32_t>(x_ppm));
  put32(b + 4, static_cast<uint32_t>(y_ppm));
  // Byte 38 is 14 bytes of file header plus 24 into the info header, where the x and y pixels per
  // metre stand side by side; one 8-byte write covers both.
  if (::pwrite(fd.get(), b, 8, 38) != 8) return -9024;
  return 0;
}

void TqdBmp_Free(void* buffer) { std::free(buffer); }

// The new bitmap belongs to the caller and goes back through TqdBmp_DeleteMem, since the structure
// and its pixels are separate allocations. The output stays null unless everything succeeds.
int32_t TqdBmp_CreateMem(const TqdBmpDesc* desc, TqdMemBitmap** out) {
  if (desc == nullptr || out == nullptr) return -9268;
  *out = nullptr;
  if (TqdBmp_CheckFormat(desc) != 0 || desc->header.width <= 0 || desc->header.height <= 0) return -9263;
  const int64_t row = TqdBmp_RowBytes(desc->header.width, desc->header.bit_count);
  auto* m = new (std::nothrow) TqdMemBitmap{};
  if (m == nullptr) return -9263;
  m->desc = *desc;
  // The copied description may come from another header kind or carry a stale image size, so both
  // fields are set to match the memory bitmap.
  m->desc.header.size = 40;
  m->desc.header.image_size = static_cast<uint32_t>(row * desc->header.height);
  m->row_bytes = row;
  // Zeroed memory means table index 0 for indexed depths, which need not be black; the fill that
  // follows settles the colour.
  m->bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(row), static_cast<size_t>(desc->header.height)));
  if (m->bits == nullptr) {
    delete m;
    return -9263;
  }
  // Black: the table entry nearest black for 1 and 8 bits.
  TqdBmp_FillMem(m, 0, 0, 0);
  *out = m;
  return 0;
}

int32_t TqdBmp_DeleteMem(TqdMemBitmap* bitmap) {
  if (bitmap == nullptr) return -9266;
  std::free(bitmap->bits);
  delete bitmap;
  return 0;
}

int32_t TqdBmp_FillMem(TqdMemBitmap* bitmap, uint8_t red, uint8_t green, uint8_t blue) {
  if (bitmap == nullptr || bitmap->bits == nullptr) return -9268;
  const TqdBmpDesc& d = bitmap->desc;
  const int32_t w = d.header.width, h = d.header.height, bits = d.header.bit_count;
  if (bits == 24) {
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* r = bitmap->bits + y * bitmap->row_bytes;
      for (int32_t x = 0; x < w; ++x) {
        // Pixels are stored blue, green, red. Padding at the end of a row is not touched.
        r[3 * x] = blue;
        r[3 * x + 1] = green;
        r[3 * x + 2] = red;
      }
    }
    return 0;
  }
  // The entry of that colour, else the one nearest in darkness.
  const int32_t n = TqdBmp_TableEntries(&d);
  const int32_t want = TqdBmp_Darkness(red, green, blue);
  int32_t best = 0, best_gap = 1000;
  for (int32_t i = 0; i < n; ++i) {
    const TqdRgbQuad& e = d.table[i];
    // An exact match ends the search even if an earlier entry was equally dark.
    if (e.red == red && e.green == green && e.blue == blue) {
      best = i;
      break;
    }
    const int32_t gap = std::abs(TqdBmp_Darkness(e.red, e.green, e.blue) - want);
    // The strict comparison keeps the lowest index among equally near entries.
    if (gap < best_gap) {
      best_gap = gap;
      best = i;
    }
  }
  uint8_t byte = 0;
  if (bits == 8) byte = static_cast<uint8_t>(best);
  // Two pixels share a byte, so the index is repeated in both halves: 5 becomes 0x55.
  if (bits == 4) byte = static_cast<uint8_t>(best * 0x11);
  if (bits == 1) byte = best ? 0xFF : 0x00;
  std::memset(bitmap->bits, byte, static_cast<size_t>(bitmap->row_bytes * h));
  return 0;
}

}  // extern "C"
