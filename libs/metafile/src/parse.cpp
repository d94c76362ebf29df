// Metafile files into shapes: enhanced metafiles record by record, Windows
// metafiles behind their optional placeable header. Every record size and
// point count is checked against the file; a record that runs past the
// end ends the reading.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "metafile/player.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "metafile/device.h"

namespace metafile {

namespace {

// Turns the bytes of a metafile into a Meta: shapes in logical units, the logical rectangle to
// play, and an 88-byte enhanced header. parse_emf copies that header out of the file, while
// parse_wmf has make_header build one from the frame it works out. Both walk the records front to
// back by byte offset, carry the current position in cx and cy, and count record types without a
// case of their own in skipped. The read helpers check no bounds, so the parsers compare offsets
// with the file or record size before they read.
int32_t i32(const std::string& b, size_t o) { return qor::ld_i32(b.data() + o); }
uint32_t u32(const std::string& b, size_t o) { return qor::ld_u32(b.data() + o); }
int16_t i16(const std::string& b, size_t o) { return qor::ld_i16(b.data() + o); }
uint16_t u16(const std::string& b, size_t o) { return qor::ld_u16(b.data() + o); }

// The enhanced-metafile header of a metafile whose frame is (fw, fh)
// hundredths of a millimetre, made on the reference screen.
void make_header(Meta& m, int32_t fw, int32_t fh, uint32_t bytes, uint32_t records) {
  uint8_t* h = m.header;
  // Fields not set below stay zero, so the bounds and the frame both have their left top corner at
  // (0, 0).
  std::memset(h, 0, 88);
  qor::st_u32(h + 0, 1);
  qor::st_u32(h + 4, 88);
  const RefDevice dev = RefDevice::current();
  const double px_mm_x = dev.px_per_mm_x(), px_mm_y = dev.px_per_mm_y();
  // Adding 0.5 before the truncating cast rounds to nearest, which holds because the caller passes
  // absolute values. A frame of 2540 at 4 pixels per millimetre gives 101.6 + 0.5, cut to 102.
  qor::st_i32(h + 16, int32_t(fw / 100.0 * px_mm_x + 0.5));
  qor::st_i32(h + 20, int32_t(fh / 100.0 * px_mm_y + 0.5));
  qor::st_i32(h + 32, fw);
  qor::st_i32(h + 36, fh);
  qor::st_u32(h + 40, 0x464D4520);
  qor::st_u32(h + 44, 0x10000);
  qor::st_u32(h + 48, bytes);
  qor::st_u32(h + 52, records);
  qor::st_i32(h + 72, dev.horzres);
  qor::st_i32(h + 76, dev.vertres);
  qor::st_i32(h + 80, dev.horzsize);
  qor::st_i32(h + 84, dev.vertsize);
}

void bounds_of(const Meta& m, double& x0, double& y0, double& x1, double& y1) {
  bool any = false;
  for (const Shape& s : m.shapes)
    for (auto [x, y] : s.pts) {
      // The first point seeds all four edges, so whatever the caller's variables held before has
      // no influence.
      if (!any) x0 = x1 = x, y0 = y1 = y;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      any = true;
    }
  if (!any) x0 = y0 = x1 = y1 = 0;
}

}  // namespace

bool read_file(const char* name, std::string& bytes) {
  if (!name) return false;
  qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  // The error code keeps a missing path from throwing. On failure bytes is left as it was; an
  // empty regular file succeeds and is left for the parsers to reject.
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return false;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

bool parse_emf(const std::string& b, Meta& m) {
  if (b.size() < 88 || u32(b, 0) != 1 || u32(b, 40) != 0x464D4520) return false;
  const uint32_t hsize = u32(b, 4);
  if (hsize < 88 || hsize > b.size()) return false;
  // m is replaced only after the header checks, so a false return leaves it untouched. A bad
  // record further on still returns true, with the shapes read up to there.
  m = Meta{};
  std::memcpy(m.header, b.data(), 88);
  double cx = 0, cy = 0;
  size_t at = hsize;
  while (at + 8 <= b.size()) {
    const uint32_t type = u32(b, at), size = u32(b, at + 4);
    // A size of 0 would loop forever. The subtraction cannot wrap, because the loop condition
    // keeps at below the file size.
    if (size < 8 || size % 4 != 0 || size > b.size() - at) break;
    const size_t p = at + 8;
    auto has = [&](size_t n) { return 8 + n <= size; };
    auto poly = [&](bool wide, Shape::Kind kind) {
      if (!has(20)) return ++m.skipped, void();
      const uint32_t n = u32(b, p + 16), each = wide ? 8 : 4;
      // 28 bytes come before the points: type and size, 16 bytes passed over, and the count.
      // Dividing avoids an overflow in n * each: a size of 60 with 8-byte points allows at most 4.
      if (n > (size - 28) / each) return ++m.skipped, void();
      Shape s{kind, {}};
      for (uint32_t k = 0; k < n; ++k) {
        const size_t q = p + 20 + size_t(k) * each;
        if (wide) s.pts.emplace_back(i32(b, q), i32(b, q + 4));
        else s.pts.emplace_back(i16(b, q), i16(b, q + 2));
      }
      m.shapes.push_back(std::move(s));
    };
    switch (type) {
      // The continue belongs to the loop, not the switch, so size is not added and the loop
      // condition fails.
      case 14: at = b.size(); continue;  // end of file
      case 27:                            // move to
        if (has(8)) cx = i32(b, p), cy = i32(b, p + 4);
        break;
      case 54:                            // line to
        if (!has(8)) { ++m.skipped; break; }
        m.shapes.push_back(Shape{Shape::Line, {{cx, cy}, {double(i32(b, p)), double(i32(b, p + 4))}}});
        cx = i32(b, p), cy = i32(b, p + 4);
        break;
      case 43: case 42:                   // rectangle, ellipse
        if (!has(16)) { ++m.skipped; break; }
        m.shapes.push_back(Shape{type == 43 ? Shape::Rect : Shape::Ellipse,
                                 {{double(i32(b, p)), double(i32(b, p + 4))},
                                  {double(i32(b, p + 8)), double(i32(b, p + 12))}}});
        break;
      case 4: poly(true, Shape::Polyline); break;
      case 3: poly(true, Shape::Polygon); break;
      case 87: poly(false, Shape::Polyline); break;
      case 86: poly(false, Shape::Polygon); break;
      default: ++m.skipped; break;
    }
    at += size;
  }
  // Records are in the reference device's pixels: the frame (hundredths
  // of a millimetre) in those pixels is the rectangle played.
  const int32_t dpx = i32(b, 72), dpy = i32(b, 76), dmx = i32(b, 80), dmy = i32(b, 84);
  if (dpx > 0 && dpy > 0 && dmx > 0 && dmy > 0) {
    // A frame edge at 2540 on a device of 1000 pixels over 250 mm lands at 25.4 * 1000 / 250 =
    // 101.6 pixels.
    m.lx0 = i32(b, 24) / 100.0 * dpx / dmx;
    m.ly0 = i32(b, 28) / 100.0 * dpy / dmy;
    m.lx1 = i32(b, 32) / 100.0 * dpx / dmx;
    m.ly1 = i32(b, 36) / 100.0 * dpy / dmy;
  } else {
    // Without usable device sizes the bounds serve instead, which are already in device units.
    m.lx0 = i32(b, 8), m.ly0 = i32(b, 12), m.lx1 = i32(b, 16), m.ly1 = i32(b, 20);
  }
  return true;
}

bool parse_wmf(const std::string& b, Meta& m) {
  // The reset comes before the checks, so here a false return leaves m empty.
  m = Meta{};
  size_t at = 0;
  bool placeable = false;
  int16_t bl = 0, bt = 0, br = 0, bb = 0;
  uint16_t inch = 0;
  if (b.size() >= 22 && u32(b, 0) == 0x9AC6CDD7u) {
    placeable = true;
    bl = i16(b, 6), bt = i16(b, 8), br = i16(b, 10), bb = i16(b, 12);
    inch = u16(b, 14);
    // The units per inch divide the frame size below, so zero has to be refused.
    if (inch == 0) return false;
    at = 22;
  }
  if (b.size() < at + 18) return false;
  const uint16_t mtype = u16(b, at), hwords = u16(b, at + 2);
  if ((mtype != 1 && mtype != 2) || hwords != 9) return false;
  at += 18;
  double cx = 0, cy = 0;
  bool ext = false;
  double wox = 0, woy = 0, wex = 0, wey = 0;
  // Starts at 1 to count the header.
  uint32_t records = 1;
  while (at + 6 <= b.size()) {
    const uint32_t words = u32(b, at);
    const uint16_t fn = u16(b, at + 4);
    // The size counts 16-bit words, including three for the size itself and the function number.
    // Halving the bytes left, rather than doubling words, keeps the 32-bit value from overflowing.
    if (words < 3 || words > (b.size() - at) / 2) break;
    const size_t size = size_t(words) * 2, p = at + 6;
    const size_t np = (size - 6) / 2;  // 16-bit parameters
    // Parameters of the fixed-size records come in reverse, so x has the higher index: a move with
    // parameters 20, 10 goes to (10, 20).
    auto par = [&](size_t k) { return double(i16(b, p + 2 * k)); };
    ++records;
    if (fn == 0x0000) break;
    switch (fn) {
      case 0x0214:  // move to (y, x)
        if (np >= 2) cx = par(1), cy = par(0);
        break;
      case 0x0213:  // line to (y, x)
        if (np < 2) { ++m.skipped; break; }
        m.shapes.push_back(Shape{Shape::Line, {{cx, cy}, {par(1), par(0)}}});
        cx = par(1), cy = par(0);
        break;
      case 0x041B: case 0x0418:  // rectangle, ellipse (bottom, right, top, left)
        if (np < 4) { ++m.skipped; break; }
        m.shapes.push_back(Shape{fn == 0x041B ? Shape::Rect : Shape::Ellipse, {{par(3), par(2)}, {par(1), par(0)}}});
        break;
      case 0x0324: case 0x0325: {  // polygon, polyline (count, x, y, ...)
        const size_t n = np >= 1 ? size_t(uint16_t(i16(b, p))) : 0;
        // One parameter is the count and each point takes two, so 9 parameters hold at most 4
        // points.
        if (np < 1 || n > (np - 1) / 2) { ++m.skipped; break; }
        Shape s{fn == 0x0324 ? Shape::Polygon : Shape::Polyline, {}};
        for (size_t k = 0; k < n; ++k) s.pts.emplace_back(par(1 + 2 * k), par(2 + 2 * k));
        m.shapes.push_back(std::move(s));
        break;
      }
      case 0x020B:  // window origin (y, x): not drawn, but it places the rest
        if (np >= 2) wox = par(1), woy = par(0);
        ++m.skipped;
        break;
      case 0x020C:  // window extent (y, x)
        if (np >= 2) wex = par(1), wey = par(0), ext = true;
        ++m.skipped;
        break;
      default: ++m.skipped; break;
    }
    at += size;
  }
  int32_t fw, fh;
  if (placeable) {
    m.lx0 = bl, m.ly0 = bt, m.lx1 = br, m.ly1 = bb;
    // An inch is 2540 hundredths of a millimetre: a box 720 units wide at 1440 units per inch
    // becomes 1270.
    fw = int32_t(std::lround((double(br) - bl) * 2540.0 / inch));
    fh = int32_t(std::lround((double(bb) - bt) * 2540.0 / inch));
  } else {
    // A window with a zero extent would span nothing, so the box around the shapes is used then,
    // as it is when no extent was set.
    if (ext && wex != 0 && wey != 0) m.lx0 = wox, m.ly0 = woy, m.lx1 = wox + wex, m.ly1 = woy + wey;
    else bounds_of(m, m.lx0, m.ly0, m.lx1, m.ly1);
    // logical units taken as pixels of the reference screen
    const RefDevice dev = RefDevice::current();
    fw = int32_t(std::lround((m.lx1 - m.lx0) * dev.horzsize * 100.0 / dev.horzres));
    fh = int32_t(std::lround((m.ly1 - m.ly0) * dev.vertsize * 100.0 / dev.vertres));
  }
  // A right edge left of the left one gives a negative size; the header takes its magnitude, while
  // the logical rectangle in m keeps its direction.
  make_header(m, std::abs(fw), std::abs(fh), uint32_t(b.size()), records);
  return true;
}

}  // namespace metafile
