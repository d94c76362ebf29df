// Pasting a bitmap (a file or a memory bitmap) into a bitmap file in place,
// row by row: the geometry, the colour-table reconciliation, the pixel
// conversions between 1, 8 and 24 bits with a transparent colour, and the
// crop of a rectangle into a new file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "bitmap_head.h"
#include "prntools/bitmap.h"
#include "qcore/file_replace.h"

namespace {

// The leftmost pixel sits in the highest bits: for 1 bit and x = 10 this is byte 1, shifted by 7 -
// 2 = 5. Up to 8 bits the result is a table index, for 24 bits the colour itself with blue in the
// low byte.
uint32_t get_px(const uint8_t* row, int32_t bits, int32_t x) {
  switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4: return (x & 1) ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    case 8: return row[x];
    default: return row[3 * x] | (row[3 * x + 1] << 8) | (static_cast<uint32_t>(row[3 * x + 2]) << 16);
  }
}

// Changes the bits of pixel x and keeps its neighbours in the same byte, which paste relies on
// when it edits rows read from the file. For 1 bit any v other than 0 sets the pixel.
void set_px(uint8_t* row, int32_t bits, int32_t x, uint32_t v) {
  switch (bits) {
    case 1: {
      const uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = v ? (row[x >> 3] | m) : (row[x >> 3] & ~m);
      break;
    }
    case 4:
      row[x >> 1] = (x & 1) ? static_cast<uint8_t>((row[x >> 1] & 0xF0) | (v & 0x0F))
                            : static_cast<uint8_t>((row[x >> 1] & 0x0F) | ((v & 0x0F) << 4));
      break;
    case 8: row[x] = static_cast<uint8_t>(v); break;
    default:
      row[3 * x] = static_cast<uint8_t>(v);
      row[3 * x + 1] = static_cast<uint8_t>(v >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(v >> 16);
  }
}

// Packs a table colour the way get_px returns a 24-bit pixel, so the two can be compared and
// either can go to set_px. The fourth byte is left out.
uint32_t bgr(const TqdRgbQuad& q) { return q.blue | (q.green << 8) | (static_cast<uint32_t>(q.red) << 16); }

// The first match wins, so a colour that stands twice in the table maps to its lower index. The
// fourth byte is not compared; -1 means the colour is absent.
int32_t lookup(const TqdRgbQuad* table, int32_t n, const TqdRgbQuad& c) {
  for (int32_t i = 0; i < n; ++i)
    if (table[i].red == c.red && table[i].green == c.green && table[i].blue == c.blue) return i;
  return -1;
}

// The caller's own error codes, so that a file source and a memory source report the same failure
// differently. d24, d8 and d1 go by the destination's depth; not_opened also stands for rows that
// cannot be read.
struct Codes {
  int32_t not_opened, d24, d8, d1, other;
};

// Source rows by stored row number (0 = bottom); null when unreadable.
using RowFn = std::function<const uint8_t*(int32_t)>;

// A 24-bit source is refused for an 8-bit page, as nothing here reduces colours to a table: D = 8
// with S = 24 returns d8. 4 bits are refused on both sides, and a 4-bit page returns `other`.
int32_t pair_code(int32_t d, int32_t s, const Codes& c) {
  const bool ok = (d == 24 && (s == 1 || s == 8 || s == 24)) || (d == 8 && (s == 1 || s == 8)) ||
                  (d == 1 && (s == 1 || s == 8 || s == 24));
  if (ok) return 0;
  return d == 24 ? c.d24 : d == 8 ? c.d8 : d == 1 ? c.d1 : c.other;
}

// Works on the destination file itself, so formats, depth pair, rectangle and position are all
// checked before the first write. Then the colour table is settled, since the index mapping needs
// its final form, and last the rows are changed one at a time.
int32_t paste(const char* dest_path, const TqdPoint* pos, const TqdBmpDesc& src_in, const RowFn& src_row,
              const TqdPoint* from, const TqdPoint* to, const TqdRgbQuad* transparent, const TqdRgbQuad* table,
              int32_t table_count, const Codes& codes) {
  TqdBmpDesc dst;
  int32_t rc = TqdBmp_ReadDesc(dest_path, &dst);
  if (rc != 0) return rc;
  if ((rc = TqdBmp_CheckFormat(&dst)) != 0 || (rc = TqdBmp_CheckFormat(&src_in)) != 0) return rc;
  const int32_t D = dst.header.bit_count, S = src_in.header.bit_count;
  if ((rc = pair_code(D, S, codes)) != 0) return rc;

  TqdRect rect{};
  if ((rc = TqdBmp_ClipRect(&src_in, from, to, &rect)) != 0) return rc;
  TqdPoint at{};
  // Scale 1.0 without resolution means one source pixel for each page pixel. The call trims rect
  // to the part that fits on the page and puts the page position of its first pixel in `at`.
  if ((rc = TqdBmp_PasteGeometry(&dst, &src_in, pos, &rect, 1.0, 1.0, 0, &at)) != 0) return rc;

  // Source table, with the caller's entries in front.
  TqdBmpDesc src = src_in;
  const int32_t ns = TqdBmp_TableEntries(&src);
  // At most ns entries are replaced, and a count outside 1 to 256 is ignored. This has to come
  // before the transparent colour is looked up, which must see the caller's colours.
  if (table != nullptr && table_count >= 1 && table_count <= 256)
    std::memcpy(src.table, table, 4 * static_cast<size_t>(std::min(table_count, ns)));
  // Index of the transparent colour. At -1, when it is not in the table, no pixel is skipped,
  // since get_px returns no negative value.
  int32_t t = -1;
  if (transparent != nullptr && S <= 8) t = lookup(src.table, ns, *transparent);
  const bool t24 = transparent != nullptr && S == 24;
  const uint32_t t24v = transparent != nullptr ? bgr(*transparent) : 0;

  // Destination table: grown with the source's colours (or black and
  // white for a 1-bit page), written into the file and read back.
  if (D <= 8) {
    static const TqdRgbQuad kBw[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    const int32_t nd = TqdBmp_TableEntries(&dst);
    const TqdRgbQuad* add = nullptr;
    int32_t nadd = 0;
    // A source whose depth fits the page brings its own colours. A deeper source on a 1-bit page
    // is reduced to dark and light, so there the page needs only black and white.
    if (S <= 8 && D >= S) {
      add = src.table;
      nadd = ns;
    } else if (D == 1) {
      add = kBw;
      nadd = 2;
    }
    // With a null output the merge only counts, so a table that already has each colour is not
    // written. The page's own entries come first and keep their indices, so pixels already on the
    // page keep their colours.
    if (add != nullptr && TqdBmp_MergeTables(nullptr, 0, dst.table, nd, add, nadd) > nd) {
      TqdRgbQuad merged[256];
      TqdBmp_MergeTables(merged, 1 << D, dst.table, nd, add, nadd);
      // The merge returns 0 when it fills a buffer, so the count takes a call of its own. It is
      // cut to what the depth can address, 2 or 256 entries.
      const int32_t n = std::min(TqdBmp_MergeTables(nullptr, 0, dst.table, nd, add, nadd), 1 << D);
      int32_t written = 0;
      if ((rc = TqdBmp_WriteTableToFile(dest_path, merged, n, &written)) != 0) return rc;
      // The write may have taken fewer than n entries when the file has little room before its
      // rows, so the table is taken from the file again and not from `merged`.
      if ((rc = TqdBmp_ReadDesc(dest_path, &dst)) != 0) return rc;
    }
  }
  const int32_t nd = TqdBmp_TableEntries(&dst);

  // Index mapping for indexed sources.
  std::vector<int32_t> map(S <= 8 ? (1u << S) : 0, -1);
  bool identity = false, invert = false;
  int32_t dark = 0, light = 1, leave_class = -1;
  if (D == 1) {
    const auto dk = [&](int32_t i) { return TqdBmp_Darkness(dst.table[i].red, dst.table[i].green, dst.table[i].blue); };
    // dark and light are table indices, not colours. In a table of white, then black, the darkness
    // is 0 and 100, so dark becomes 1 and light 0.
    if (nd >= 2 && dk(1) > dk(0)) {
      dark = 1;
      light = 0;
    }
    // A deeper source on a 1-bit page is made transparent by class, not by exact colour: white has
    // darkness 0, so the whole light class is left out and only dark pixels are drawn. -1 matches
    // neither class.
    if (transparent != nullptr && S > 1)
      leave_class = TqdBmp_Darkness(transparent->red, transparent->green, transparent->blue) > 50 ? dark : light;
  }
  if (S <= 8) {
    for (int32_t i = 0; i < ns && i < static_cast<int32_t>(map.size()); ++i) {
      if (D == 1 && S > 1) {
        // The limit lies in the middle of the greys: 128 gives 100 - 50 = 50 and is light, 127
        // gives 100 - 49 = 51 and is dark.
        const int32_t c = TqdBmp_Darkness(src.table[i].red, src.table[i].green, src.table[i].blue) > 50 ? dark : light;
        map[static_cast<size_t>(i)] = c == leave_class ? -1 : c;
      } else if (D <= 8) {
        // Only the exact colour counts. An entry the page's table does not have stays at -1, and
        // its pixels leave the page as it is.
        map[static_cast<size_t>(i)] = lookup(dst.table, nd, src.table[i]);
      }
    }
    if (D <= 8 && D == S && transparent == nullptr) {
      identity = true;
      // Entries past the source's table are still -1 in the map, so a table shorter than 1 << S is
      // not taken as identical.
      for (size_t i = 0; i < map.size(); ++i) identity = identity && map[i] == static_cast<int32_t>(i);
      invert = S == 1 && map[0] == 1 && map[1] == 0;
    }
  }

  // Rows, bottom first.
  prnbmp::Fd probe(dest_path, O_RDONLY);
  prnbmp::Head head;
  int32_t kc = 0;
  if (prnbmp::read_head(probe, head, kc, true) != 0) return codes.not_opened;
  TqdMapFile* out = TqdMap_Open(dest_path, 2);
  if (out == nullptr) return codes.not_opened;
  std::vector<uint8_t> drow(static_cast<size_t>(head.row_bytes));
  const int32_t w = rect.to.x - rect.from.x + 1;
  rc = 0;
  // Both images store their bottom row first, so r counts upwards in both and no row order is
  // turned round.
  for (int32_t r = 0; r <= rect.to.y - rect.from.y && rc == 0; ++r) {
    const uint8_t* srow = src_row(rect.from.y + r);
    if (srow == nullptr) {
      rc = codes.not_opened;
      break;
    }
    // The row number is widened before the product, which can pass 32 bits in a large page. With
    // rows from 1078, 100 bytes each, at.y = 3 and r = 2 the offset is 1078 + 500 = 1578.
    const int64_t off = head.data_offset + static_cast<int64_t>(at.y + r) * head.row_bytes;
    // The whole stored row is read first, because it is written back whole: pixels beside the
    // rectangle and skipped pixels must come out unchanged.
    if ((rc = TqdMap_Seek(out, off, 0)) != 0 || (rc = TqdMap_Read(out, drow.data(), head.row_bytes)) != 0) break;
    for (int32_t i = 0; i < w; ++i) {
      const int32_t sx = rect.from.x + i, dx = at.x + i;
      const uint32_t v = get_px(srow, S, sx);
      if (S <= 8) {
        if (static_cast<int32_t>(v) == t) continue;
        if (D == 24) {
          if (static_cast<int32_t>(v) < ns) set_px(drow.data(), 24, dx, bgr(src.table[v]));
        } else if (identity) {
          set_px(drow.data(), D, dx, invert ? v ^ 1u : v);
        } else if (v < map.size() && map[v] >= 0) {
          set_px(drow.data(), D, dx, static_cast<uint32_t>(map[v]));
        }
      } else {
        if (t24 && v == t24v) continue;
        if (D == 24) {
          set_px(drow.data(), 24, dx, v);
        } else {
          // Only a 1-bit page gets here, as pair_code lets a 24-bit source through for 24 and 1
          // bits alone; hence the fixed depth in set_px. Red is in the high byte of v, as get_px
          // packs it.
          const int32_t c = TqdBmp_Darkness(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                            static_cast<uint8_t>(v)) > 50
                                ? dark
                                : light;
          if (c != leave_class) set_px(drow.data(), 1, dx, static_cast<uint32_t>(c));
        }
      }
    }
    // Reading moved the position to the next row, so it has to be set back before the write.
    if ((rc = TqdMap_Seek(out, off, 0)) != 0 || (rc = TqdMap_Write(out, drow.data(), head.row_bytes)) != 0) break;
  }
  // Errors in the loop break instead of returning, so that the file is closed here on each way
  // out.
  TqdMap_Close(out);
  return rc;
}

}  // namespace

extern "C" {

// Runs from 0 for white to 100 for black, with weights that add up to 100. Pure red gives 100 - 30
// = 70 and pure green 100 - 59 = 41, so at paste's limit of 50 red is dark and green is light.
int32_t TqdBmp_Darkness(uint8_t red, uint8_t green, uint8_t blue) {
  if (red == 255 && green == 255 && blue == 255) return 0;
  if (red == 0 && green == 0 && blue == 0) return 100;
  if (red == green && green == blue) return 100 - (100 * red) / 255;
  return 100 - (30 * red + 59 * green + 11 * blue) / 255;
}

// The corners are inclusive and may come in any order; a null one stands for the image's own
// corner. For a width of 100, x values of 120 and 30 give 30 to 99. `out` is written only when
// something is left.
int32_t TqdBmp_ClipRect(const TqdBmpDesc* desc, const TqdPoint* from, const TqdPoint* to, TqdRect* out) {
  if (desc == nullptr || out == nullptr) return -9128;
  const int32_t w = desc->header.width, h = desc->header.height;
  TqdPoint a = from ? *from : TqdPoint{0, 0};
  TqdPoint b = to ? *to : TqdPoint{w - 1, h - 1};
  TqdRect r{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  r.from.x = std::max(r.from.x, 0);
  r.from.y = std::max(r.from.y, 0);
  r.to.x = std::min(r.to.x, w - 1);
  r.to.y = std::min(r.to.y, h - 1);
  if (r.from.x > r.to.x || r.from.y > r.to.y) return -9309;
  *out = r;
  return 0;
}

// `rect` goes in as the wanted source part and comes back as the part that lands on the page; it
// and out_pos are set only on success. On a page 100 wide, 0 to 49 placed at -10 becomes 10 to 49
// at 0, and placed at 80 it becomes 0 to 19.
int32_t TqdBmp_PasteGeometry(const TqdBmpDesc* dest, const TqdBmpDesc* source, const TqdPoint* pos, TqdRect* rect,
                             double scale_x, double scale_y, int32_t use_resolution, TqdPoint* out_pos) {
  if (dest == nullptr || source == nullptr || rect == nullptr || out_pos == nullptr) return -9129;
  // The factors divide further down, so values near 0 and negative ones are refused here.
  if (scale_x <= 0.00001 || scale_y <= 0.00001) return -9472;
  TqdRect r{};
  if (TqdBmp_ClipRect(source, &rect->from, &rect->to, &r) != 0) return -9309;
  // All four resolutions must be known, otherwise the caller's scale stands alone. A page with
  // twice the source's resolution doubles the factor, which keeps the printed size.
  if (use_resolution && dest->header.x_ppm && dest->header.y_ppm && source->header.x_ppm && source->header.y_ppm) {
    scale_x *= static_cast<double>(dest->header.x_ppm) / source->header.x_ppm;
    scale_y *= static_cast<double>(dest->header.y_ppm) / source->header.y_ppm;
  }
  // Factors this close to 1 take no part in the arithmetic, so rounding cannot move the edges of a
  // one-to-one paste.
  const bool unit = std::fabs(scale_x - 1.0) <= 0.00001 && std::fabs(scale_y - 1.0) <= 0.00001;
  // Work in destination pixels, then map back.
  int64_t fx = r.from.x, fy = r.from.y, tx = r.to.x, ty = r.to.y;
  if (!unit) {
    fx = static_cast<int64_t>(r.from.x * scale_x);
    fy = static_cast<int64_t>(r.from.y * scale_y);
    // The far edge is rounded up so that a pixel covered in part is kept: 11 * 1.5 = 16.5 becomes
    // 17, while 10 * 1.5 = 15 stays 15.
    tx = static_cast<int64_t>(r.to.x * scale_x + 0.99999);
    ty = static_cast<int64_t>(r.to.y * scale_y + 0.99999);
  }
  int64_t px = pos ? pos->x : 0, py = pos ? pos->y : 0;
  const int64_t dw = dest->header.width, dh = dest->header.height;
  if (px >= dw || py >= dh) return -9130;
  if (px < 0) {
    fx -= px;
    px = 0;
  }
  if (py < 0) {
    fy -= py;
    py = 0;
  }
  if (px + (tx - fx) >= dw) tx = fx + (dw - 1 - px);
  if (py + (ty - fy) >= dh) ty = fy + (dh - 1 - py);
  // A source that lies wholly left of or below the page has had its start moved past its end by
  // the steps for negative positions.
  if (tx < fx || ty < fy) return -9131;
  if (!unit) {
    fx = static_cast<int64_t>(fx / scale_x);
    fy = static_cast<int64_t>(fy / scale_y);
    tx = static_cast<int64_t>(tx / scale_x);
    ty = static_cast<int64_t>(ty / scale_y);
  }
  *rect = TqdRect{{static_cast<int32_t>(fx), static_cast<int32_t>(fy)}, {static_cast<int32_t>(tx), static_cast<int32_t>(ty)}};
  *out_pos = TqdPoint{static_cast<int32_t>(px), static_cast<int32_t>(py)};
  return 0;
}

// Narrow pixels are moved one by one because x0 need not start a byte. Only the bytes that hold
// pixels are written, 2 for 10 pixels of 1 bit; padding up to the stored row size is the caller's
// part.
void TqdBmp_PackRow(const uint8_t* row, int32_t bits, int32_t x0, int32_t w, uint8_t* out) {
  if (bits == 8 || bits == 24) {
    std::memcpy(out, row + static_cast<size_t>(x0) * (bits / 8), static_cast<size_t>(w) * (bits / 8));
    return;
  }
  std::memset(out, 0, (static_cast<size_t>(w) * bits + 7) / 8);
  for (int32_t i = 0; i < w; ++i) set_px(out, bits, i, get_px(row, bits, x0 + i));
}

// The result has two meanings: the merged count when `out` is null, otherwise 0 once up to
// `capacity` entries are copied. Table a is kept as it is; colours of b follow in order, each
// once, because the search covers those already added.
int32_t TqdBmp_MergeTables(TqdRgbQuad* out, int32_t capacity, const TqdRgbQuad* a, int32_t count_a,
                           const TqdRgbQuad* b, int32_t count_b) {
  if ((a == nullptr && count_a > 0) || (b == nullptr && count_b > 0)) return -9084;
  std::vector<TqdRgbQuad> m(a, a + std::max(count_a, 0));
  for (int32_t i = 0; i < count_b; ++i)
    if (lookup(m.data(), static_cast<int32_t>(m.size()), b[i]) < 0) m.push_back({b[i].blue, b[i].green, b[i].red, 0});
  if (out == nullptr) return static_cast<int32_t>(m.size());
  std::memcpy(out, m.data(), 4 * std::min<size_t>(m.size(), static_cast<size_t>(std::max(capacity, 0))));
  return 0;
}

// The table and its counts are written at the fixed places of the Windows header, so the other
// kinds are refused, each with its own code.
int32_t TqdBmp_WriteTableToFile(const char* path, const TqdRgbQuad* table, int32_t count, int32_t* out_count) {
  if (path == nullptr || *path == 0 || table == nullptr) return -9105;
  const int32_t kind = TqdBmp_HeaderKind(path);
  if (kind == -9003) return -9102;
  if (kind == kTqdBmpNotBitmap) return -9101;
  if (kind == kTqdBmpOtherHeader) return -9100;
  if (kind != kTqdBmpWindows) return -9104;
  TqdBmpDesc d;
  int32_t rc = TqdBmp_ReadDesc(path, &d);
  if (rc != 0) return rc;
  if (d.header.bit_count > 8) return -9106;
  uint8_t fh[14];
  if (TqdBmp_ReadFileHeader(path, fh) != 0) return -9103;
  const int64_t p = fh[10] | (fh[11] << 8) | (fh[12] << 16) | (static_cast<int64_t>(fh[13]) << 24);
  // The gap between header and rows bounds the count, so the table cannot run into the pixels:
  // rows from 118 leave (118 - 54) / 4 = 16 entries, however many the caller passes.
  const int32_t n = static_cast<int32_t>(std::min<int64_t>({count, (p - 54) / 4, 1 << d.header.bit_count}));
  if (n < 0) return -9105;
  prnbmp::Fd fd(path, O_RDWR);
  if (fd.get() < 0) return -9103;
  uint8_t counts[8];
  prnbmp::put32(counts, static_cast<uint32_t>(n));
  prnbmp::put32(counts + 4, static_cast<uint32_t>(n));
  // Offsets 46 and 50 hold the header's numbers of used and of important colours; both get n, to
  // agree with the table just written at 54.
  if (::pwrite(fd.get(), table, 4 * static_cast<size_t>(n), 54) != 4 * n || ::pwrite(fd.get(), counts, 8, 46) != 8)
    return -9103;
  if (out_count) *out_count = n;
  return 0;
}

int32_t TqdBmp_PasteFile(const char* dest_path, const TqdPoint* pos, const char* source_path, const TqdPoint* from,
                         const TqdPoint* to, const TqdRgbQuad* transparent, const TqdRgbQuad* table,
                         int32_t table_count) {
  TqdBmpDesc src;
  int32_t rc = TqdBmp_ReadDesc(source_path, &src);
  if (rc != 0) return rc;
  prnbmp::Fd fd(source_path, O_RDONLY);
  prnbmp::Head head;
  int32_t kc = 0;
  if (prnbmp::read_head(fd, head, kc, true) != 0) return -9094;
  std::vector<uint8_t> row(static_cast<size_t>(head.row_bytes));
  // All rows share one buffer, so a returned pointer holds only until the next call. That is
  // enough for paste, which finishes a row before it asks for another.
  RowFn rows = [&](int32_t y) -> const uint8_t* {
    return fd.read_at(head.data_offset + static_cast<int64_t>(y) * head.row_bytes, row.data(), row.size()) ? row.data()
                                                                                                            : nullptr;
  };
  return paste(dest_path, pos, src, rows, from, to, transparent, table, table_count,
               Codes{-9094, -9095, -9096, -9097, -9098});
}

int32_t TqdBmp_PasteMem(const char* dest_path, const TqdPoint* pos, const TqdMemBitmap* source, const TqdPoint* from,
                        const TqdPoint* to, const TqdRgbQuad* transparent, const TqdRgbQuad* table,
                        int32_t table_count) {
  if (source == nullptr || source->bits == nullptr) return -9110;
  // Rows are used where they lie in the caller's memory. y is not checked here: paste clips it to
  // the height in source->desc, so `bits` must hold that many rows of row_bytes each.
  RowFn rows = [&](int32_t y) -> const uint8_t* { return source->bits + static_cast<int64_t>(y) * source->row_bytes; };
  return paste(dest_path, pos, source->desc, rows, from, to, transparent, table, table_count,
               Codes{-9110, -9111, -9112, -9113, -9114});
}

// Copies the clipped rectangle with the source's depth and colour table. The source is checked
// before the output is begun, and commit comes only after the last row, so each earlier return
// leaves without it.
int32_t TqdBmp_Crop(const char* new_path, const TqdPoint* from, const TqdPoint* to, const char* source_path) {
  TqdBmpDesc src;
  int32_t rc = TqdBmp_ReadDesc(source_path, &src);
  if (rc != 0) return rc;
  if ((rc = TqdBmp_CheckFormat(&src)) != 0) return rc;
  TqdRect r{};
  if (TqdBmp_ClipRect(&src, from, to, &r) != 0) return -9041;
  prnbmp::Fd fd(source_path, O_RDONLY);
  prnbmp::Head head;
  int32_t kc = 0;
  if (prnbmp::read_head(fd, head, kc, true) != 0) return -9043;
  TqdBmpDesc nd = src;
  nd.header.width = r.to.x - r.from.x + 1;
  nd.header.height = r.to.y - r.from.y + 1;
  const int64_t out_row = TqdBmp_RowBytes(nd.header.width, nd.header.bit_count);
  nd.header.image_size = static_cast<uint32_t>(out_row * nd.header.height);
  std::string h = prnbmp::host(new_path);
  qor::FileReplacement out;
  if (h.empty() || !out.begin(h, ".bmp")) return -9042;
  const auto hb = prnbmp::head_bytes(nd);
  if (!qor::write_all(out.fd(), hb.data(), hb.size())) return -9045;
  std::vector<uint8_t> in(static_cast<size_t>(head.row_bytes)), packed(static_cast<size_t>(out_row));
  for (int32_t y = r.from.y; y <= r.to.y; ++y) {
    if (!fd.read_at(head.data_offset + static_cast<int64_t>(y) * head.row_bytes, in.data(), in.size())) return -9043;
    // Clears the bytes that fill up the stored row, which PackRow does not touch: 10 pixels of 24
    // bits take 30 bytes in a row of 32.
    std::fill(packed.begin(), packed.end(), 0);
    TqdBmp_PackRow(in.data(), nd.header.bit_count, r.from.x, nd.header.width, packed.data());
    if (!qor::write_all(out.fd(), packed.data(), packed.size())) return -9045;
  }
  return out.commit() ? 0 : -9045;
}

}  // extern "C"
