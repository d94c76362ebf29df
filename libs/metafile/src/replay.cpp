// Replaying enhanced-metafile records onto a drawing target. Sizes and
// counts are checked against each record; a record that runs past the
// end of the file ends the replay.
#include "metafile/replay.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "metafile/wmf.h"
#include "qcore/record.h"

namespace metafile {

namespace {

// Replays the records of a metafile as calls on a ReplayTarget, fitting the frame into the
// caller's rectangle. replay converts anything that does not begin as an enhanced metafile, then a
// Player walks the records in run. The mapping, current position, object table, font and open path
// live in the Player between records, so each record acts on the state left by those before it.
// Lines and curves outside a path are mapped and drawn at once; inside one they gather in path_ in
// logical units and are mapped when a fill or stroke record arrives.
constexpr double kPi = 3.14159265358979323846;

// An entry of the object table, filled by a create record and used by select. The kind decides
// which fields count: width is for pens, pattern for pattern brushes, font for fonts.
struct Obj {
  enum Kind { Pen, Brush, Font } kind = Pen;
  uint32_t style = 0;
  int32_t width = 0;
  uint32_t colour = 0;
  // 8 by 8 pixels, top row first, with red in the low byte and blue in the third.
  uint32_t pattern[64] = {};
  metafile::Font font;
};

// Keeps references to the bytes and the target, so both must outlive it. run does not reset the
// mapping or the objects, so each replay takes a new Player.
class Player {
 public:
  Player(const std::string& b, double l, double t, double r, double bt, ReplayTarget& out)
      : b_(b), out_(out), l_(l), t_(t), r_(r), bt_(bt) {}

  bool run(ReplayStats& st);

 private:
  int32_t i32(size_t o) const { return qor::ld_i32(b_.data() + o); }
  uint32_t u32(size_t o) const { return qor::ld_u32(b_.data() + o); }
  int16_t i16(size_t o) const { return qor::ld_i16(b_.data() + o); }
  uint16_t u16(size_t o) const { return qor::ld_u16(b_.data() + o); }

  // logical to device (the reference pixels), then to the target
  PointF map(double x, double y) const {
    double dx = x, dy = y;
    // Outside the two scalable map modes, or with a zero window extent that could not be divided
    // by, logical units count as reference pixels. With origins at 0, a window extent of 1000 and
    // a viewport extent of 200, x = 500 becomes 100; a frame starting at 0, sx_ of 2 and l_ of 10
    // then give 210.
    if (mapped_ && wex_ != 0 && wey_ != 0) {
      dx = (x - wox_) * vex_ / wex_ + vox_;
      dy = (y - woy_) * vey_ / wey_ + voy_;
    }
    return {l_ + (dx - fx0_) * sx_, t_ + (dy - fy0_) * sy_};
  }
  // Factors for lengths such as pen widths and font sizes: origins play no part, and a flipped
  // axis still gives a positive factor.
  double scale_x() const { return std::fabs(sx_ * (mapped_ && wex_ ? vex_ / wex_ : 1)); }
  double scale_y() const { return std::fabs(sy_ * (mapped_ && wey_ ? vey_ / wey_ : 1)); }

  void select(uint32_t ih);
  // The low four bits of the style hold the line pattern; the higher ones carry type, cap and join
  // flags. The floor of 1 keeps a pen of width 0 visible.
  void apply_pen(const Obj& o) { out_.pen(o.style & 0xF, std::max(1.0, o.width * scale_x()), o.colour); }
  void points(size_t p, uint32_t size, bool wide, std::vector<PointF>& pts, size_t first);
  void bezier(std::vector<PointF>& pts);
  void arc(size_t p, bool to);
  void text(size_t at, size_t p, uint32_t size);
  void dib(size_t at, size_t p, uint32_t size);
  void emit_poly(std::vector<PointF> pts, bool closed);

  const std::string& b_;
  ReplayTarget& out_;
  double l_, t_, r_, bt_;
  // The frame's left top corner in reference pixels and the target units per reference pixel, set
  // by run before the first record.
  double fx0_ = 0, fy0_ = 0, sx_ = 1, sy_ = 1;
  bool mapped_ = false;
  double wex_ = 1, wey_ = 1, wox_ = 0, woy_ = 0, vex_ = 1, vey_ = 1, vox_ = 0, voy_ = 0;
  double cx_ = 0, cy_ = 0;  // current position (logical)
  uint32_t align_ = 0;
  std::map<uint32_t, Obj> objs_;
  // A copy, so deleting or replacing the table entry does not disturb the font in use.
  Obj font_;
  bool has_font_ = false;
  bool in_path_ = false;
  // The figures of the path, each a list of points in logical units.
  std::vector<std::vector<PointF>> path_;
};

void Player::select(uint32_t ih) {
  // The high bit marks a stock object, whose number is in the low byte. Numbers above 8 change
  // nothing.
  if (ih & 0x80000000u) {
    switch (ih & 0xFF) {
      case 0: return out_.brush(0, 0xFFFFFF, nullptr);
      case 1: return out_.brush(0, 0xC0C0C0, nullptr);
      case 2: return out_.brush(0, 0x808080, nullptr);
      case 3: return out_.brush(0, 0x404040, nullptr);
      case 4: return out_.brush(0, 0, nullptr);
      case 5: return out_.brush(gdi::BS_NULL, 0, nullptr);
      case 6: return out_.pen(0, 1, 0xFFFFFF);
      case 7: return out_.pen(0, 1, 0);
      case 8: return out_.pen(gdi::PS_NULL, 1, 0);
      default: return;
    }
  }
  auto it = objs_.find(ih);
  // An unknown handle leaves the current pen, brush and font as they are.
  if (it == objs_.end()) return;
  const Obj& o = it->second;
  if (o.kind == Obj::Pen) apply_pen(o);
  else if (o.kind == Obj::Brush) out_.brush(o.style, o.colour, o.style == gdi::BS_PATTERN ? o.pattern : nullptr);
  else {
    font_ = o, has_font_ = true;
    // font_ keeps the logical sizes, because text lays characters out in logical units; only this
    // copy for the target is scaled. The sign of the height survives: -24 at a scale of 0.5
    // becomes -12.
    metafile::Font f = o.font;
    f.height = int32_t(std::lround(f.height * scale_y()));
    f.width = int32_t(std::lround(f.width * scale_x()));
    out_.font(f);
  }
}

void Player::points(size_t p, uint32_t size, bool wide, std::vector<PointF>& pts, size_t first) {
  if (size < 28) return;
  const uint32_t n = u32(p + 16), each = wide ? 8 : 4;
  // A count that does not fit adds no points at all. The caller is left with an empty list or just
  // its start point, which emit_poly ignores.
  if (n > (size - 28) / each) return;
  (void)first;
  for (uint32_t k = 0; k < n; ++k) {
    const size_t q = p + 20 + size_t(k) * each;
    if (wide) pts.emplace_back(i32(q), i32(q + 4));
    else pts.emplace_back(i16(q), i16(q + 2));
  }
}

// Cubic Bezier segments (start, then three points each) sampled.
void Player::bezier(std::vector<PointF>& pts) {
  std::vector<PointF> out;
  if (pts.empty()) return;
  out.push_back(pts[0]);
  // Each segment starts at the end point of the one before, so 7 points make two segments, at i =
  // 1 and i = 4. Points left over that do not fill a segment are dropped.
  for (size_t i = 1; i + 2 < pts.size(); i += 3) {
    const PointF a = pts[i - 1], c1 = pts[i], c2 = pts[i + 1], e = pts[i + 2];
    // Starts at 1 because the segment's start is already in out; at k = 16 the formula gives the
    // end point itself. Two segments therefore yield 33 points.
    for (int k = 1; k <= 16; ++k) {
      const double s = k / 16.0, u = 1 - s;
      out.emplace_back(u * u * u * a.first + 3 * u * u * s * c1.first + 3 * u * s * s * c2.first + s * s * s * e.first,
                       u * u * u * a.second + 3 * u * u * s * c1.second + 3 * u * s * s * c2.second +
                           s * s * s * e.second);
    }
  }
  pts.swap(out);
}

void Player::emit_poly(std::vector<PointF> pts, bool closed) {
  if (pts.size() < 2) return;
  // Inside a path the points become a figure of their own, still unmapped; closed matters only
  // outside one.
  if (in_path_) {
    path_.push_back(std::move(pts));
    return;
  }
  for (auto& q : pts) q = map(q.first, q.second);
  if (closed) out_.polygon(pts, false);
  else out_.polyline(pts);
}

void Player::arc(size_t p, bool to) {
  const double l = i32(p), t = i32(p + 4), r = i32(p + 8), bb = i32(p + 12);
  const double cx = (l + r) / 2, cy = (t + bb) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(bb - t) / 2;
  // A flat box has no arc, and its zero radius would be a divisor below.
  if (rx <= 0 || ry <= 0) return;
  // Dividing by the radii turns the two ray points into angles on the unit circle. The minus sign
  // is there because y grows downwards while the angles run counter-clockwise.
  const double a0 = std::atan2(-(i32(p + 20) - cy) / ry, (i32(p + 16) - cx) / rx);
  double a1 = std::atan2(-(i32(p + 28) - cy) / ry, (i32(p + 24) - cx) / rx);
  // A start of 90 degrees and an end of 0 becomes 90 to 360, a sweep of 270. Equal angles give the
  // whole ellipse.
  if (a1 <= a0) a1 += 2 * kPi;  // counter-clockwise on the page
  std::vector<PointF> pts;
  if (to) pts.emplace_back(cx_, cy_);
  const int n = 32;
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + (a1 - a0) * k / n;
    pts.emplace_back(cx + rx * std::cos(a), cy - ry * std::sin(a));
  }
  // The position is read before pts is moved away on the next line, and stays in logical units.
  if (to) cx_ = pts.back().first, cy_ = pts.back().second;
  emit_poly(std::move(pts), false);
}

void Player::text(size_t at, size_t p, uint32_t size) {
  // 76 bytes reach to the end of the last fixed field, read at p + 64. Without a selected font
  // there is no height to lay the text out with.
  if (size < 76 || !has_font_) return;
  const double x = i32(p + 28), y = i32(p + 32);
  const uint32_t n = u32(p + 36), off = u32(p + 40), dx_off = u32(p + 64);
  // Offsets count from the start of the record, not from its parameters. The limit on n is tested
  // first and keeps n * 2 and n * 4 far from overflowing.
  if (n > 4096 || off > size || n * 2 > size - off) return;
  // A missing or short advance array does not drop the text; the advances are then estimated.
  const bool have_dx = dx_off != 0 && dx_off <= size && n * 4 <= size - dx_off;
  const metafile::Font& f = font_.font;
  const double em = std::fabs(double(f.height));
  // the reference point to the top left of the cells
  double down = 0;
  // Base line is 24 and includes the bottom bit 8, so it has to be tested first. Neither bit set
  // means the point is already at the top.
  if ((align_ & 24) == 24) down = em * 0.86;  // base line
  else if (align_ & 8) down = em;             // bottom
  // Escapement is in tenths of a degree: 900 makes the text run up the page, along (0, -1), with
  // down the glyphs pointing right, (1, 0).
  const double esc = f.escapement / 10.0 * kPi / 180;
  const double ux = std::cos(esc), uy = -std::sin(esc);   // along the text
  const double vx = std::sin(esc), vy = std::cos(esc);    // down the glyphs
  double px = x - vx * down, py = y - vy * down;
  for (uint32_t k = 0; k < n; ++k) {
    // Characters go out one at a time, so that their spacing follows the record and not the
    // target's own font.
    char16_t ch = char16_t(u16(at + off + 2 * k));
    PointF q = map(px, py);
    out_.text(q.first, q.second, std::u16string_view(&ch, 1));
    // Without given advances, a height of 20 moves 10 units for a character below 0x100 and 20 for
    // others.
    const double adv = have_dx ? i32(at + dx_off + 4 * k) : em * (ch < 0x100 ? 0.5 : 1.0);
    px += ux * adv, py += uy * adv;
  }
}

// A device-independent bitmap of 24 or 32 bits without compression
// stretched into its rectangle (the whole source).
void Player::dib(size_t at, size_t p, uint32_t size) {
  if (size < 80) return;
  const int32_t x = i32(p + 16), y = i32(p + 20);
  const uint32_t off_bmi = u32(p + 40), cb_bmi = u32(p + 44), off_bits = u32(p + 48), cb_bits = u32(p + 52);
  const int32_t cx = i32(p + 64), cy = i32(p + 68);
  // Comparing with what is left after the offset avoids adding two 32-bit values that could wrap.
  if (cb_bmi < 40 || off_bmi > size || cb_bmi > size - off_bmi || off_bits > size || cb_bits > size - off_bits) return;
  const size_t h = at + off_bmi;
  const int32_t w = i32(h + 4), hh = i32(h + 8);
  const uint16_t bpp = u16(h + 14);
  const uint32_t comp = u32(h + 16);
  // The limit on negative heights also makes std::abs below well defined; tall positive ones are
  // caught by the pixel limit.
  if (w < 1 || hh == 0 || hh < -32767 || w > 32767 || (bpp != 24 && bpp != 32) || comp != 0) return;
  const int32_t rows = std::abs(hh);
  // Bounds the buffer to 16777216 pixels, whatever the header claims.
  if (int64_t(w) * rows > (int64_t(1) << 24)) return;
  // Stored rows are padded to four bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
  const size_t row = (size_t(w) * (bpp / 8) + 3) & ~size_t(3);
  if (row * size_t(rows) > cb_bits) return;
  std::vector<uint32_t> px(size_t(w) * size_t(rows));
  for (int32_t r = 0; r < rows; ++r) {
    // A positive height means the rows are stored bottom up, so of 3 rows the top one is read from
    // stored row 2.
    const size_t src = at + off_bits + size_t(hh > 0 ? rows - 1 - r : r) * row;
    for (int32_t c = 0; c < w; ++c) {
      const size_t q = src + size_t(c) * (bpp / 8);
      // Bytes are stored blue, green, red and become opaque pixels with red above blue; the fourth
      // byte of a 32-bit pixel is ignored.
      px[size_t(r) * size_t(w) + size_t(c)] =
          0xFF000000u | uint32_t(uint8_t(b_[q + 2])) << 16 | uint32_t(uint8_t(b_[q + 1])) << 8 | uint8_t(b_[q]);
    }
  }
  const PointF a = map(x, y), e = map(double(x) + cx, double(y) + cy);
  out_.image(a.first, a.second, e.first, e.second, px, w, rows);
}

bool Player::run(ReplayStats& st) {
  const std::string& b = b_;
  // Passing this makes the fixed header offsets below readable. False is returned for a bad header
  // alone; a damaged record ends the loop and still returns true.
  if (b.size() < 88 || u32(0) != 1 || u32(40) != 0x464D4520) return false;
  const uint32_t hsize = u32(4);
  if (hsize < 88 || hsize > b.size()) return false;
  // the frame in reference pixels onto the target rectangle
  const int32_t dpx = i32(72), dpy = i32(76), dmx = i32(80), dmy = i32(84);
  double fx1, fy1;
  if (dpx > 0 && dpy > 0 && dmx > 0 && dmy > 0) {
    fx0_ = i32(24) / 100.0 * dpx / dmx, fy0_ = i32(28) / 100.0 * dpy / dmy;
    fx1 = i32(32) / 100.0 * dpx / dmx, fy1 = i32(36) / 100.0 * dpy / dmy;
  } else {
    fx0_ = i32(8), fy0_ = i32(12), fx1 = i32(16), fy1 = i32(20);
  }
  // An empty frame has no size to divide by, so that axis keeps a scale of 1.
  sx_ = fx1 != fx0_ ? (r_ - l_) / (fx1 - fx0_) : 1;
  sy_ = fy1 != fy0_ ? (bt_ - t_) / (fy1 - fy0_) : 1;
  // The target starts with a device context's defaults: black pen, white brush, black text.
  // Records may draw before they select anything.
  out_.pen(0, 1, 0);
  out_.brush(0, 0xFFFFFF, nullptr);
  out_.text_colour(0);
  size_t at = hsize;
  while (at + 8 <= b.size()) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8 || size % 4 != 0 || size > b.size() - at) break;
    const size_t p = at + 8;
    auto has = [&](size_t n) { return 8 + n <= size; };
    ++st.records;
    bool known = true;
    switch (type) {
      // Counted in st.records already, since the count is raised before the switch.
      case emr::Eof: at = b.size(); continue;
      case emr::SetMapMode: if (has(4)) mapped_ = u32(p) == gdi::MM_ANISOTROPIC || u32(p) == gdi::MM_ISOTROPIC; break;
      case emr::SetWindowExtEx: if (has(8)) wex_ = i32(p), wey_ = i32(p + 4); break;
      case emr::SetWindowOrgEx: if (has(8)) wox_ = i32(p), woy_ = i32(p + 4); break;
      case emr::SetViewportExtEx: if (has(8)) vex_ = i32(p), vey_ = i32(p + 4); break;
      case emr::SetViewportOrgEx: if (has(8)) vox_ = i32(p), voy_ = i32(p + 4); break;
      case emr::SetTextAlign: if (has(4)) align_ = u32(p); break;
      case emr::SetTextColor: if (has(4)) out_.text_colour(u32(p)); break;
      // Recognised but without effect here, so they do not count as skipped.
      case emr::SetBkMode: case emr::SetBkColor: case emr::SetPolyFillMode: case emr::SetRop2:
      case emr::SelectPalette: case emr::CreatePalette: case emr::RealizePalette: case emr::GdiComment:
        break;
      case emr::CreatePen:
        if (has(20)) {
          Obj o;
          o.kind = Obj::Pen, o.style = u32(p + 4), o.width = i32(p + 8), o.colour = u32(p + 16);
          // Creating an object under a handle already in use replaces the entry.
          objs_[u32(p)] = o;
        }
        break;
      case emr::ExtCreatePen:
        if (has(44)) {
          Obj o;
          o.kind = Obj::Pen, o.style = u32(p + 20), o.width = i32(p + 24), o.colour = u32(p + 32);
          objs_[u32(p)] = o;
        }
        break;
      case emr::CreateBrushIndirect:
        if (has(16)) {
          Obj o;
          o.kind = Obj::Brush, o.style = u32(p + 4), o.colour = u32(p + 8);
          objs_[u32(p)] = o;
        }
        break;
      case emr::CreateMonoBrush:
        if (has(24)) {
          Obj o;
          o.kind = Obj::Brush, o.style = gdi::BS_PATTERN;
          const uint32_t off = u32(p + 16), cb = u32(p + 20);
          // a set bit takes the background (white), a clear one the text colour (black)
          for (uint32_t& px : o.pattern) px = 0xFFFFFF;
          // Eight rows of one byte each, padded to four, take 32 bytes. If they do not fit, the
          // pattern stays white.
          if (off <= size && cb >= 32 && cb <= size - off)
            for (int k = 0; k < 8; ++k) {
              const uint8_t bits = uint8_t(b[at + off + size_t(k) * 4]);  // bottom-up rows
              // The highest bit is the leftmost pixel: 0x80 makes only x = 0 white.
              for (int x = 0; x < 8; ++x) o.pattern[(7 - k) * 8 + x] = bits & (0x80 >> x) ? 0xFFFFFF : 0;
            }
          objs_[u32(p)] = o;
        }
        break;
      case emr::CreateDibPatternBrushPt:
        if (has(24)) {
          Obj o;
          o.kind = Obj::Brush, o.style = gdi::BS_PATTERN;
          for (uint32_t& px : o.pattern) px = 0xFFFFFF;
          const uint32_t off_bmi = u32(p + 8), off_bits = u32(p + 16), cb_bits = u32(p + 20);
          // A bitmap that fails these checks or the ones below still gives a brush, plain white,
          // so a later select finds its handle.
          if (off_bmi <= size && size - off_bmi >= 40 && off_bits <= size && cb_bits <= size - off_bits) {
            const size_t h = at + off_bmi;
            const int32_t w = i32(h + 4), hh = i32(h + 8);
            const uint16_t bpp = u16(h + 14);
            const size_t row = (size_t(std::max(w, 0)) * (bpp / 8) + 3) & ~size_t(3);
            if (w >= 8 && std::abs(hh) >= 8 && (bpp == 24 || bpp == 32) && u32(h + 16) == 0 &&
                row * size_t(std::abs(hh)) <= cb_bits)
              for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                  // Takes the 8 by 8 corner at the top left of a larger bitmap.
                  const size_t q = at + off_bits + size_t(hh > 0 ? std::abs(hh) - 1 - y : y) * row + size_t(x) * (bpp / 8);
                  // Blue goes into the high byte here, matching the colours of pens and solid
                  // brushes, not the pixels that dib builds.
                  o.pattern[y * 8 + x] = uint32_t(uint8_t(b[q])) << 16 | uint32_t(uint8_t(b[q + 1])) << 8 | uint8_t(b[q + 2]);
                }
          }
          objs_[u32(p)] = o;
        }
        break;
      case emr::ExtCreateFontIndirectW:
        // The handle, 28 bytes of fixed fields and a face name of 32 UTF-16 units, which may fill
        // its space without a terminating zero.
        if (has(4 + 28 + 64)) {
          Obj o;
          o.kind = Obj::Font;
          const size_t f = p + 4;
          o.font.height = i32(f), o.font.width = i32(f + 4), o.font.escapement = i32(f + 8);
          o.font.orientation = i32(f + 12), o.font.weight = i32(f + 16);
          o.font.italic = uint8_t(b[f + 20]), o.font.underline = uint8_t(b[f + 21]), o.font.strike_out = uint8_t(b[f + 22]);
          o.font.charset = uint8_t(b[f + 23]);
          for (int k = 0; k < 32; ++k) {
            char16_t c = char16_t(u16(f + 28 + 2 * size_t(k)));
            if (!c) break;
            o.font.face += c;
          }
          objs_[u32(p)] = o;
        }
        break;
      case emr::SelectObject: if (has(4)) select(u32(p)); break;
      case emr::DeleteObject: if (has(4)) objs_.erase(u32(p)); break;
      case emr::MoveToEx:
        if (has(8)) {
          cx_ = i32(p), cy_ = i32(p + 4);
          // A move inside a path opens a new figure, which the line records after it extend.
          if (in_path_) path_.push_back({{cx_, cy_}});
        }
        break;
      case emr::LineTo:
        if (has(8)) {
          // With no figure open yet, emit_poly starts one from the current position.
          if (in_path_ && !path_.empty()) path_.back().emplace_back(i32(p), i32(p + 4));
          else emit_poly({{cx_, cy_}, {double(i32(p)), double(i32(p + 4))}}, false);
          cx_ = i32(p), cy_ = i32(p + 4);
        }
        break;
      case emr::Polyline: case emr::Polygon: case emr::Polyline16: case emr::Polygon16: case emr::PolyBezier: {
        std::vector<PointF> pts;
        points(p, size, type == emr::Polyline || type == emr::Polygon || type == emr::PolyBezier, pts, 0);
        if (type == emr::PolyBezier) bezier(pts);
        emit_poly(std::move(pts), type == emr::Polygon || type == emr::Polygon16);
        break;
      }
      case emr::PolylineTo: case emr::PolyBezierTo: {
        // The current position comes first, as the start that bezier needs for its first segment.
        std::vector<PointF> pts{{cx_, cy_}};
        points(p, size, true, pts, 1);
        if (type == emr::PolyBezierTo) bezier(pts);
        // Only the start point is left when the count did not fit, and the position then stays
        // put.
        if (pts.size() > 1) cx_ = pts.back().first, cy_ = pts.back().second;
        // The open figure already ends at the start point, so that one is left out.
        if (in_path_ && !path_.empty()) path_.back().insert(path_.back().end(), pts.begin() + 1, pts.end());
        else emit_poly(std::move(pts), false);
        break;
      }
      case emr::Rectangle: case emr::Ellipse:
        if (has(16)) {
          PointF a = map(i32(p), i32(p + 4)), c = map(i32(p + 8), i32(p + 12));
          if (type == emr::Rectangle) out_.rectangle(a.first, a.second, c.first, c.second);
          else out_.ellipse(a.first, a.second, c.first, c.second);
        }
        break;
      case emr::Arc: case emr::ArcTo: if (has(32)) arc(p, type == emr::ArcTo); break;
      case emr::SetPixelV:
        if (has(12)) {
          PointF a = map(i32(p), i32(p + 4));
          out_.pen(0, 1, u32(p + 8));
          out_.polyline({a, {a.first + 1, a.second}});
        }
        break;
      case emr::ExtTextOutW: text(at, p, size); break;
      case emr::StretchDIBits: dib(at, p, size); break;
      case emr::BeginPath: in_path_ = true, path_.clear(); break;
      // Only ends the collecting; the figures wait in path_ for a fill or stroke record, which
      // clears them.
      case emr::EndPath: in_path_ = false; break;
      case emr::CloseFigure: break;
      case emr::FillPath:
      case 63:  // stroke and fill
      case 64:  // stroke
        for (auto& fig : path_) {
          // The mapping in force now applies, not the one at the time the points were recorded.
          for (auto& q : fig) q = map(q.first, q.second);
          if (type == 64) out_.polyline(fig);
          else out_.polygon(fig, type == emr::FillPath);
        }
        path_.clear();
        break;
      default: known = false; break;
    }
    if (!known) ++st.skipped;
    at += size;
  }
  return true;
}

}  // namespace

bool replay(const std::string& bytes, double l, double t, double r, double b, ReplayTarget& target,
            ReplayStats* stats) {
  ReplayStats st;
  bool ok;
  // A plain Windows metafile begins with 16-bit type and header size, such as 1 and 9, which read
  // together as 0x90001, so it is not taken for an enhanced one.
  if (bytes.size() >= 4 && qor::ld_u32(bytes.data()) == 1) {
    ok = Player(bytes, l, t, r, b, target).run(st);
  } else {
    const std::string emf = wmf_to_emf(bytes);
    // An empty conversion fails before the target receives any call. emf has to live through run,
    // as the Player only refers to it.
    ok = !emf.empty() && Player(emf, l, t, r, b, target).run(st);
  }
  // Written on failure too, so the caller's old figures never remain.
  if (stats) *stats = st;
  return ok;
}

}  // namespace metafile
