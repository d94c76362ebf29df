// The resolution of an EXIF block: the first image directory's X and Y
// resolutions (rationals) and their unit (2 inches, the default, or 3
// centimetres). Every offset is checked against the block.
#include <y4imginf/image_header.h>

#include <cstring>

namespace y4img {

namespace {

// Walks the first directory of a TIFF-style block in memory and hands back dots per inch only when
// both axes and a usable unit are found. exif_resolution fixes the byte order from the block's
// first two letters, and Reader then does each further read with it. Offsets count from those
// letters, not from the "Exif" prefix.
struct Reader {
  const uint8_t* p;
  size_t size;
  bool big;
  bool u16(size_t at, uint32_t& v) const {
    // Testing `at` first keeps size - at from wrapping round.
    if (at > size || size - at < 2) return false;
    v = big ? (uint32_t(p[at]) << 8 | p[at + 1]) : (uint32_t(p[at + 1]) << 8 | p[at]);
    return true;
  }
  bool u32(size_t at, uint32_t& v) const {
    if (at > size || size - at < 4) return false;
    v = big ? (uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3])
            : (uint32_t(p[at + 3]) << 24 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 1]) << 8 | p[at]);
    return true;
  }
  // A rational whose offset is at `at`.
  bool rational(size_t at, double& v) const {
    uint32_t where = 0, num = 0, den = 0;
    if (!u32(at, where) || !u32(where, num) || !u32(size_t(where) + 4, den) || den == 0) return false;
    v = double(num) / double(den);
    return true;
  }
};

}  // namespace

bool exif_resolution(const uint8_t* data, size_t size, double& xdpi, double& ydpi) {
  if (!data || size < 6 + 8 || std::memcmp(data, "Exif\0\0", 6) != 0) return false;
  Reader r{data + 6, size - 6, false};
  if (r.p[0] == 'M' && r.p[1] == 'M') r.big = true;
  else if (r.p[0] != 'I' || r.p[1] != 'I') return false;
  uint32_t magic = 0, ifd = 0, count = 0;
  if (!r.u16(2, magic) || magic != 42 || !r.u32(4, ifd) || !r.u16(ifd, count)) return false;
  double x = 0, y = 0;
  uint32_t unit = 2;
  for (uint32_t k = 0; k < count; ++k) {
    // Entries are 12 bytes after a 2-byte count: with ifd 8, entry 1 starts at 22.
    const size_t entry = size_t(ifd) + 2 + size_t(k) * 12;
    uint32_t tag = 0, type = 0;
    if (!r.u16(entry, tag) || !r.u16(entry + 2, type)) return false;
    if (tag == 0x011A && type == 5) r.rational(entry + 8, x);
    else if (tag == 0x011B && type == 5) r.rational(entry + 8, y);
    else if (tag == 0x0128 && type == 3) r.u16(entry + 8, unit);
  }
  // A missing or unreadable resolution is still 0 here, so the caller's values stay untouched.
  if (x <= 0 || y <= 0 || (unit != 2 && unit != 3)) return false;
  const double per_inch = unit == 3 ? 2.54 : 1.0;
  xdpi = x * per_inch;
  ydpi = y * per_inch;
  return true;
}

}  // namespace y4img
