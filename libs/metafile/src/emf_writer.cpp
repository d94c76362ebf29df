// The enhanced-metafile writer.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include <unistd.h>

#include "metafile/emf.h"
#include "qcore/file_replace.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace metafile {

namespace {

// The header record with both of its extensions; the description starts right after it.
constexpr size_t kHeaderFixed = 108;
// Text alignment bits besides TA_BOTTOM and TA_LEFT.
constexpr uint32_t kTaRight = 2, kTaCentre = 6, kTaBaseline = 24;

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t pad4(size_t n) { return (n + 3) & ~size_t(3); }

}  // namespace

// Writes the header record with what is known at the start. The bounds, total size, record count
// and handle count stay zero until fill_header() sets them.
EmfWriter::EmfWriter(const RefDevice& dev, int32_t l, int32_t t, int32_t r, int32_t b,
                     std::u16string_view description)
    : dev_(dev) {
  // The description ends in two zeros (application, then an empty title).
  const size_t chars = description.size() + 2;
  // A description of 15 units becomes 17 with its zeros, 34 bytes, padded to 36, so the record
  // takes 144 bytes.
  const size_t size = kHeaderFixed + pad4(chars * 2);
  buf_.assign(size, '\0');
  char* h = buf_.data();
  qor::st_u32(h, emr::Header);
  qor::st_u32(h + 4, uint32_t(size));
  qor::st_i32(h + 24, l), qor::st_i32(h + 28, t), qor::st_i32(h + 32, r), qor::st_i32(h + 36, b);
  qor::st_u32(h + 40, 0x464D4520);  // " EMF"
  qor::st_u32(h + 44, 0x10000);
  qor::st_u32(h + 60, uint32_t(chars));
  qor::st_u32(h + 64, uint32_t(kHeaderFixed));
  qor::st_i32(h + 72, dev.horzres), qor::st_i32(h + 76, dev.vertres);
  qor::st_i32(h + 80, dev.horzsize), qor::st_i32(h + 84, dev.vertsize);
  // The device size once more, in micrometres, from the millimetres above.
  qor::st_i32(h + 100, dev.horzsize * 1000), qor::st_i32(h + 104, dev.vertsize * 1000);
  for (size_t k = 0; k < description.size(); ++k) qor::st_u16(h + kHeaderFixed + 2 * k, description[k]);
  // The header counts as a record.
  records_ = 1;
}

// Starts a record. `size` is the whole record with these 8 bytes, and the caller must append
// exactly the rest, or each later record is read from the wrong place. The flush comes before the
// new record begins, so a piece handed to the file ends on a record boundary, and the header is
// whole in the first piece.
std::string& EmfWriter::rec(uint32_t type, size_t size) {
  if (fd_ >= 0 && buf_.size() >= kStreamPiece) flush();
  put_u32(type);
  put_u32(uint32_t(size));
  ++records_;
  return buf_;
}

void EmfWriter::put_u32(uint32_t v) {
  char b[4];
  qor::st_u32(b, v);
  buf_.append(b, 4);
}

// Logical to device units, with the window and viewport last set. With zero origins, a window
// extent of 100 and a viewport extent of 10, x = 250 gives 25. A window extent of 0 is taken as 1
// to avoid dividing by zero, and 64 bits hold the product.
int64_t EmfWriter::dev_x(int64_t x) const { return (x - wox_) * vex_ / (wex_ ? wex_ : 1) + vox_; }
int64_t EmfWriter::dev_y(int64_t y) const { return (y - woy_) * vey_ / (wey_ ? wey_ : 1) + voy_; }

void EmfWriter::bound(Point p) { bound_device(dev_x(p.x), dev_y(p.y)); }

// The first point sets all four edges, so the box does not take in the origin by mistake. While
// any_ is false the picture counts as empty.
void EmfWriter::bound_device(int64_t x, int64_t y) {
  if (!any_) bl_ = br_ = x, bt_ = bb_ = y, any_ = true;
  bl_ = std::min(bl_, x), br_ = std::max(br_, x), bt_ = std::min(bt_, y), bb_ = std::max(bb_, y);
}

void EmfWriter::set_map_mode(uint32_t mode) { rec(emr::SetMapMode, 12), put_u32(mode); }
// The mapping setters also keep their values for dev_x() and dev_y(). Bounds are worked out as
// each shape is written, so the mapping must be set before the shapes that use it.
void EmfWriter::set_window_ext(int32_t x, int32_t y) { rec(emr::SetWindowExtEx, 16), put_i32(x), put_i32(y), wex_ = x, wey_ = y; }
void EmfWriter::set_window_org(int32_t x, int32_t y) { rec(emr::SetWindowOrgEx, 16), put_i32(x), put_i32(y), wox_ = x, woy_ = y; }
void EmfWriter::set_viewport_ext(int32_t x, int32_t y) { rec(emr::SetViewportExtEx, 16), put_i32(x), put_i32(y), vex_ = x, vey_ = y; }
void EmfWriter::set_viewport_org(int32_t x, int32_t y) { rec(emr::SetViewportOrgEx, 16), put_i32(x), put_i32(y), vox_ = x, voy_ = y; }
void EmfWriter::set_bk_mode(uint32_t mode) { rec(emr::SetBkMode, 12), put_u32(mode); }
void EmfWriter::set_poly_fill_mode(uint32_t mode) { rec(emr::SetPolyFillMode, 12), put_u32(mode); }
void EmfWriter::set_rop2(uint32_t rop) { rec(emr::SetRop2, 12), put_u32(rop); }
// The alignment is kept because text_out() places its bounds by it.
void EmfWriter::set_text_align(uint32_t align) { rec(emr::SetTextAlign, 12), put_u32(align), align_ = align; }
void EmfWriter::set_text_color(uint32_t color) { rec(emr::SetTextColor, 12), put_u32(color); }
void EmfWriter::set_bk_color(uint32_t color) { rec(emr::SetBkColor, 12), put_u32(color); }

// Gives the lowest free index, so numbers are used again after delete_object(): with 1, 2 and 3
// made and 2 deleted, the next is 2. The search starts at 1, as index 0 stands for the metafile
// itself. The list does not shrink, and its length is the handle count in the header.
uint32_t EmfWriter::new_object() {
  for (size_t k = 1; k < used_.size(); ++k)
    if (!used_[k]) return used_[k] = true, uint32_t(k);
  used_.push_back(true);
  return uint32_t(used_.size() - 1);
}

uint32_t EmfWriter::create_pen(uint32_t style, int32_t width, uint32_t color) {
  const uint32_t ix = new_object();
  // The width is stored as a point; its y part is not used and is 0.
  rec(emr::CreatePen, 28), put_u32(ix), put_u32(style), put_i32(width), put_i32(0), put_u32(color);
  return ix;
}

uint32_t EmfWriter::ext_create_pen(uint32_t style, int32_t width, uint32_t color,
                                   const std::vector<uint32_t>& user_style) {
  const uint32_t ix = new_object();
  // 8 bytes of type and size and eleven 4-byte fields make 52, and each user style entry adds 4.
  rec(emr::ExtCreatePen, 52 + 4 * user_style.size());
  // The index, then the offsets and sizes of a brush bitmap, all zero because the pen has a plain
  // colour.
  put_u32(ix), put_u32(0), put_u32(0), put_u32(0), put_u32(0);
  put_u32(style), put_i32(width), put_u32(gdi::BS_SOLID), put_u32(color), put_u32(0);
  put_u32(uint32_t(user_style.size()));
  for (uint32_t v : user_style) put_u32(v);
  return ix;
}

uint32_t EmfWriter::create_brush(uint32_t style, uint32_t color, uint32_t hatch) {
  const uint32_t ix = new_object();
  rec(emr::CreateBrushIndirect, 24), put_u32(ix), put_u32(style), put_u32(color), put_u32(hatch);
  return ix;
}

// Only the low 8 bits of each row are used. A 0 bit picks the first colour entry and a 1 bit the
// second.
uint32_t EmfWriter::create_mono_brush(const uint16_t rows[8]) {
  const uint32_t ix = new_object();
  // A 1-bit device-independent bitmap of 8 x 8, rows bottom up, each row
  // padded to 4 bytes, with a two-entry colour table (black, white).
  constexpr uint32_t kBmi = 40 + 8, kBits = 32;
  rec(emr::CreateMonoBrush, 32 + kBmi + kBits);
  // Offsets count from the record's start: the bitmap header and colour table at 32, the bits at
  // 32 + 48 = 80.
  put_u32(ix), put_u32(0), put_u32(32), put_u32(kBmi), put_u32(32 + kBmi), put_u32(kBits);
  put_u32(40), put_i32(8), put_i32(8);
  put_u32(1 | 1u << 16);  // planes 1, 1 bit a pixel
  put_u32(0), put_u32(kBits), put_u32(0), put_u32(0), put_u32(2), put_u32(2);
  put_u32(0x000000), put_u32(0xFFFFFF);
  // The pattern byte comes first in each 4-byte row and the other three are padding.
  for (int r = 7; r >= 0; --r) put_u32(rows[r] & 0xFF);
  return ix;
}

uint32_t EmfWriter::create_pattern_brush(const uint32_t rgb[64]) {
  const uint32_t ih = new_object();
  // Eight rows of 8 pixels at 3 bytes are 24 bytes each, already a multiple of 4, so 192 bytes
  // need no row padding.
  rec(emr::CreateDibPatternBrushPt, 32 + 40 + 192);
  put_u32(ih), put_u32(0), put_u32(32), put_u32(40), put_u32(72), put_u32(192);
  put_u32(40), put_i32(8), put_i32(8), put_u32(0x00180001), put_u32(0), put_u32(192);
  put_u32(0), put_u32(0), put_u32(0), put_u32(0);
  for (int y = 7; y >= 0; --y)  // bottom-up rows
    for (int x = 0; x < 8; ++x) {
      const uint32_t c = rgb[y * 8 + x];
      // A 24-bit row holds blue first, so these colours carry red in the low byte and blue in bits
      // 16 to 23. stretch_dib() takes its pixels the other way round.
      buf_ += char(c >> 16 & 0xFF), buf_ += char(c >> 8 & 0xFF), buf_ += char(c & 0xFF);
    }
  return ih;
}

uint32_t EmfWriter::create_font(const Font& f) {
  const uint32_t ix = new_object();
  // 8 bytes of type and size, 4 for the index and 92 for the font description.
  rec(emr::ExtCreateFontIndirectW, 104);
  put_u32(ix), put_i32(f.height), put_i32(f.width), put_i32(f.escapement), put_i32(f.orientation),
      put_i32(f.weight);
  const uint8_t b[8] = {f.italic, f.underline, f.strike_out, f.charset,
                        f.out_precision, f.clip_precision, f.quality, f.pitch_family};
  buf_.append(reinterpret_cast<const char*>(b), 8);
  char face[64] = {};
  // At most 31 units are copied into the zeroed 32, so the name always ends in a zero.
  for (size_t k = 0; k < f.face.size() && k < 31; ++k) qor::st_u16(face + 2 * k, f.face[k]);
  buf_.append(face, 64);
  // Height and escapement are kept by index, so that select_object() can make them the current
  // ones for text_out().
  fonts_[ix] = CellFont{f.height, f.escapement};
  return ix;
}

uint32_t EmfWriter::create_palette(const std::vector<uint32_t>& colors, uint8_t flags) {
  const uint32_t ix = new_object();
  rec(emr::CreatePalette, 16 + 4 * colors.size());
  put_u32(ix);
  // The version in the low half and the entry count in the high half of one word.
  put_u32(0x300 | uint32_t(colors.size()) << 16);
  for (uint32_t c : colors) put_u32((c & 0xFFFFFF) | uint32_t(flags) << 24);
  return ix;
}

void EmfWriter::select_object(uint32_t index) {
  rec(emr::SelectObject, 12), put_u32(index);
  // The index may also name a pen or a brush; those are not in fonts_ and leave the current font's
  // measures alone.
  if (auto f = fonts_.find(index); f != fonts_.end()) font_ = f->second;
}
void EmfWriter::select_palette(uint32_t index) { rec(emr::SelectPalette, 12), put_u32(index); }
void EmfWriter::realize_palette() { rec(emr::RealizePalette, 8); }

// Frees the index for new_object(). The font entry must go as well: a pen that got the same index
// would otherwise be taken for the font when it is selected.
void EmfWriter::delete_object(uint32_t index) {
  rec(emr::DeleteObject, 12), put_u32(index);
  if (index < used_.size()) used_[index] = false;
  fonts_.erase(index);
}

void EmfWriter::move_to(Point p) { rec(emr::MoveToEx, 16), put_i32(p.x), put_i32(p.y), bound(p); }
void EmfWriter::line_to(Point p) { rec(emr::LineTo, 16), put_i32(p.x), put_i32(p.y), bound(p); }

// Shared by the polylines and polygons. Zero points write no record. The points stay in logical
// units, while the record's own bounds, which come first, are in device units.
void EmfWriter::points(uint32_t type, const Point* p, size_t n) {
  if (n == 0) return;
  int32_t l = p[0].x, t = p[0].y, r = l, b = t;
  for (size_t k = 0; k < n; ++k)
    l = std::min(l, p[k].x), r = std::max(r, p[k].x), t = std::min(t, p[k].y), b = std::max(b, p[k].y);
  // 8 bytes of type and size, 16 of bounds and 4 for the count, then 8 a point.
  rec(type, 28 + 8 * n);
  put_i32(int32_t(dev_x(l))), put_i32(int32_t(dev_y(t))), put_i32(int32_t(dev_x(r))), put_i32(int32_t(dev_y(b)));
  put_u32(uint32_t(n));
  for (size_t k = 0; k < n; ++k) put_i32(p[k].x), put_i32(p[k].y);
  bound_box(l, t, r, b);
}

void EmfWriter::polyline_to(const Point* p, size_t n) { points(emr::PolylineTo, p, n); }
void EmfWriter::polyline(const Point* p, size_t n) { points(emr::Polyline, p, n); }
void EmfWriter::polygon(const Point* p, size_t n) { points(emr::Polygon, p, n); }

void EmfWriter::ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  rec(emr::Ellipse, 24), put_i32(l), put_i32(t), put_i32(r), put_i32(b);
  bound_box(l, t, r, b);
}

// The box is that of the full ellipse, and s and e only fix the directions where the arc starts
// and ends. The whole box goes into the picture's bounds, even for a short arc.
void EmfWriter::arc(int32_t l, int32_t t, int32_t r, int32_t b, Point s, Point e) {
  rec(emr::Arc, 40), put_i32(l), put_i32(t), put_i32(r), put_i32(b);
  put_i32(s.x), put_i32(s.y), put_i32(e.x), put_i32(e.y);
  bound_box(l, t, r, b);
}

void EmfWriter::arc_to(int32_t l, int32_t t, int32_t r, int32_t b, Point s, Point e) {
  rec(emr::ArcTo, 40), put_i32(l), put_i32(t), put_i32(r), put_i32(b);
  put_i32(s.x), put_i32(s.y), put_i32(e.x), put_i32(e.y);
  bound_box(l, t, r, b);
}

void EmfWriter::set_pixel(Point p, uint32_t color) {
  rec(emr::SetPixelV, 20), put_i32(p.x), put_i32(p.y), put_u32(color), bound(p);
}

// Lays the record out as 76 fixed bytes, the padded text, then one advance a unit. Three units
// take 6 bytes padded to 8, so the advances start at 84 and the record is 96 bytes long.
void EmfWriter::text_out(Point p, std::u16string_view text, const std::vector<int32_t>& advance) {
  const size_t n = text.size();
  const size_t str = pad4(2 * n);
  rec(emr::ExtTextOutW, 76 + str + 4 * n);
  // bounds: the character cells on the device, from the reference point
  // along the baseline (turned by the font's escapement, counter-clockwise
  // on the device) and across it by the font's height
  int64_t w = 0;
  for (size_t k = 0; k < n && k < advance.size(); ++k) w += advance[k];
  // Device units per logical unit. The sign is dropped because only lengths are scaled here;
  // dev_x() and dev_y() deal with direction.
  const double sx = std::fabs(double(vex_) / (wex_ ? wex_ : 1)), sy = std::fabs(double(vey_) / (wey_ ? wey_ : 1));
  const double len = double(w) * sx, h = std::fabs(double(font_.height)) * sy;
  // The escapement is in tenths of a degree, so 900 gives a quarter turn.
  const double a = font_.escapement * 3.14159265358979323846 / 1800.0;
  // (bx, by) points along the baseline and (ux, uy) up from it, with y growing downwards on the
  // device. At 900 the baseline is (0, -1), straight up, and the upward side is (-1, 0), to the
  // left.
  const double bx = std::cos(a), by = -std::sin(a), ux = -std::sin(a), uy = -std::cos(a);
  // The baseline value contains the bottom bit, so both are masked together and compared whole: 0
  // is top alignment.
  const uint32_t across = align_ & (gdi::TA_BOTTOM | kTaBaseline), along = align_ & kTaCentre;
  const double x0 = along == kTaCentre ? -len / 2 : along == kTaRight ? -len : 0, x1 = x0 + len;
  // Bottom alignment puts the cell above the reference point and top alignment below it. For
  // baseline alignment a full height is taken on both sides, as the font's ascent is not known
  // here.
  const double y0 = across == gdi::TA_BOTTOM ? 0 : -h, y1 = across == 0 ? 0 : h;
  const double px = double(dev_x(p.x)), py = double(dev_y(p.y));
  double l = px, t = py, r = px, b = py;
  for (double along_at : {x0, x1})
    for (double across_at : {y0, y1}) {
      const double cx = px + along_at * bx + across_at * ux, cy = py + along_at * by + across_at * uy;
      l = std::min(l, cx), r = std::max(r, cx), t = std::min(t, cy), b = std::max(b, cy);
    }
  // Clamped first, because converting a double outside the range of int32_t is undefined.
  auto dev = [](double v) { return int32_t(std::clamp<double>(v, INT32_MIN, INT32_MAX)); };
  // Rounded outwards, so the box does not cut off part of a cell.
  const int32_t bl = dev(std::floor(l)), bt = dev(std::floor(t)), br = dev(std::ceil(r)), bb = dev(std::ceil(b));
  put_i32(bl), put_i32(bt), put_i32(br), put_i32(bb);
  // graphics mode GM_COMPATIBLE, scales
  put_u32(1), put_u32(0), put_u32(0);
  put_i32(p.x), put_i32(p.y), put_u32(uint32_t(n)), put_u32(76), put_u32(0);
  put_i32(0), put_i32(0), put_i32(-1), put_i32(-1);  // no clipping rectangle
  put_u32(uint32_t(76 + str));
  std::string s(str, '\0');
  for (size_t k = 0; k < n; ++k) qor::st_u16(s.data() + 2 * k, text[k]);
  buf_ += s;
  // Units past the end of `advance` get 0, so the table has as many entries as the record's size
  // allows for.
  for (size_t k = 0; k < n; ++k) put_i32(k < advance.size() ? advance[k] : 0);
  bound_device(bl, bt), bound_device(br, bb);
}

bool EmfWriter::stretch_dib(int32_t l, int32_t t, int32_t r, int32_t b, const uint32_t* argb, int32_t w,
                            int32_t h) {
  // A refused image writes no record at all. The limit of 2^24 pixels, such as 4096 by 4096, also
  // keeps the byte counts below within 32 bits.
  if (!argb || w < 1 || h < 1 || int64_t(w) * h > (int64_t(1) << 24)) return false;
  // Rows are padded to 4 bytes: a width of 5 gives 15 bytes, stored as 16.
  const size_t row = (size_t(w) * 3 + 3) & ~size_t(3), bits = row * size_t(h);
  rec(emr::StretchDIBits, 80 + 40 + bits);
  // The bounds are put in order here, while the target extents r - l and b - t further down keep
  // their sign, so a reversed box stays reversed for the player.
  put_i32(int32_t(dev_x(std::min(l, r)))), put_i32(int32_t(dev_y(std::min(t, b))));
  put_i32(int32_t(dev_x(std::max(l, r)))), put_i32(int32_t(dev_y(std::max(t, b))));
  put_i32(l), put_i32(t), put_i32(0), put_i32(0), put_i32(w), put_i32(h);
  put_u32(80), put_u32(40), put_u32(120), put_u32(uint32_t(bits));
  put_u32(0), put_u32(0x00CC0020), put_i32(r - l), put_i32(b - t);
  // the information header: bottom-up rows of 24 bits
  put_u32(40), put_i32(w), put_i32(h), put_u32(0x00180001), put_u32(0), put_u32(uint32_t(bits));
  put_u32(0), put_u32(0), put_u32(0), put_u32(0);
  std::string px(bits, '\0');
  for (int32_t y = 0; y < h; ++y) {
    // The source starts with the top row and the bitmap with the bottom one, so source row 0 lands
    // in the last stored row.
    char* dst = px.data() + size_t(h - 1 - y) * row;
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t c = argb[size_t(y) * size_t(w) + size_t(x)];
      // Blue, green, red; the top byte of the pixel is dropped.
      dst[3 * x] = char(c & 0xFF), dst[3 * x + 1] = char(c >> 8 & 0xFF), dst[3 * x + 2] = char(c >> 16 & 0xFF);
    }
  }
  buf_ += px;
  bound_box(l, t, r, b);
  return true;
}

void EmfWriter::comment(const void* data, size_t n) {
  // The count holds the true length and the record size the padded one: 66 bytes give a count of
  // 66 and a record of 12 + 68 = 80.
  rec(emr::GdiComment, 12 + pad4(n)), put_u32(uint32_t(n));
  buf_.append(static_cast<const char*>(data), n);
  buf_.append(pad4(n) - n, '\0');
}

void EmfWriter::begin_path() { rec(emr::BeginPath, 8); }
void EmfWriter::end_path() { rec(emr::EndPath, 8); }
void EmfWriter::close_figure() { rec(emr::CloseFigure, 8); }
void EmfWriter::fill_path() {
  rec(emr::FillPath, 24);
  // The picture's bounds so far, which already take in the points of the path.
  put_i32(int32_t(bl_)), put_i32(int32_t(bt_)), put_i32(int32_t(br_)), put_i32(int32_t(bb_));
}

// With a negative descriptor the picture stays in memory and finish() returns it. Otherwise
// finish() returns an empty string and stream_ok_ tells whether the writes worked. The descriptor
// is not closed here.
void EmfWriter::stream_to(int fd) {
  fd_ = fd;
  stream_ok_ = fd >= 0;
}

// What the buffer holds goes to the file; the header record (at the start
// of the first piece) is kept for finish().
void EmfWriter::flush() {
  // The first piece starts with the header, whose length stands at its byte 4. The copy must be
  // taken before the buffer is cleared, since finish() has to fill in its totals later.
  if (written_ == 0 && header_.empty()) header_.assign(buf_, 0, qor::ld_u32(buf_.data() + 4));
  // After a failed write no more is written, but written_ goes on counting.
  if (stream_ok_ && !qor::write_all(fd_, buf_.data(), buf_.size())) stream_ok_ = false;
  written_ += buf_.size();
  buf_.clear();
}

// Ends the picture once; a second call returns an empty string. Without a descriptor the whole
// picture is returned. With one, the header is filled in before the only write if nothing has gone
// out yet, or else written over the start of the file.
std::string EmfWriter::finish() {
  if (finished_) return {};
  finished_ = true;
  // No palette entries, and the record's size repeated as its last field.
  rec(emr::Eof, 20), put_u32(0), put_u32(16), put_u32(20);
  // Taken after the Eof record, which belongs to the total, and whose rec() call may itself have
  // flushed the first piece.
  const size_t total = written_ + buf_.size();
  if (fd_ < 0 || written_ == 0) {
    fill_header(buf_.data(), total);
    if (fd_ < 0) return std::move(buf_);
    if (stream_ok_ && !qor::write_all(fd_, buf_.data(), buf_.size())) stream_ok_ = false;
    written_ += buf_.size();
    buf_.clear();
    return {};
  }
  flush();
  fill_header(header_.data(), total);
  // Written at offset 0, so the picture has to begin at the start of a file that allows seeking;
  // the file position stays at the end.
  if (stream_ok_ && ::pwrite(fd_, header_.data(), header_.size(), 0) != ssize_t(header_.size())) stream_ok_ = false;
  return {};
}

// The header's bounds, size, record count and handle count, in `h`.
void EmfWriter::fill_header(char* h, size_t total) const {
  auto clamp = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  if (any_) {
    qor::st_i32(h + 8, clamp(bl_)), qor::st_i32(h + 12, clamp(bt_));
    qor::st_i32(h + 16, clamp(br_)), qor::st_i32(h + 20, clamp(bb_));
  } else {
    // an empty picture: the bounds hold nothing
    qor::st_i32(h + 8, 0), qor::st_i32(h + 12, 0), qor::st_i32(h + 16, -1), qor::st_i32(h + 20, -1);
  }
  // Both totals include the header and the Eof record.
  qor::st_u32(h + 48, uint32_t(total));
  qor::st_u32(h + 52, uint32_t(records_));
  qor::st_u16(h + 56, uint16_t(std::min<size_t>(used_.size(), 0xFFFF)));
}

// Converts to UTF-8 first, then decodes that by hand, as 1 to 4 bytes a character.
std::u16string cp932_to_utf16(std::string_view s) {
  const std::string u8 = qor::cp932_to_utf8(s);
  std::u16string out;
  for (size_t k = 0; k < u8.size();) {
    const uint8_t c = uint8_t(u8[k]);
    // A byte that starts no complete sequence keeps these defaults: it becomes U+FFFD and the loop
    // moves on by one byte, so it cannot stall.
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) cp = c;
    else if ((c >> 5) == 6 && k + 1 < u8.size()) cp = (c & 0x1F) << 6 | (u8[k + 1] & 0x3F), len = 2;
    else if ((c >> 4) == 14 && k + 2 < u8.size())
      cp = (c & 0x0F) << 12 | (u8[k + 1] & 0x3F) << 6 | (u8[k + 2] & 0x3F), len = 3;
    else if ((c >> 3) == 30 && k + 3 < u8.size())
      cp = (c & 0x07) << 18 | (u8[k + 1] & 0x3F) << 12 | (u8[k + 2] & 0x3F) << 6 | (u8[k + 3] & 0x3F), len = 4;
    k += len;
    if (cp >= 0x10000) {
      // Characters above U+FFFF need two units: U+20000 becomes 0x10000, then D840 and DC00.
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string utf16_to_cp932(std::u16string_view s) {
  std::string u8;
  for (size_t k = 0; k < s.size(); ++k) {
    uint32_t cp = s[k];
    // A proper pair is joined and its second half stepped over; a lone half of a pair becomes a
    // question mark.
    if (cp >= 0xD800 && cp < 0xDC00 && k + 1 < s.size() && s[k + 1] >= 0xDC00 && s[k + 1] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++k] - 0xDC00);
    else if (cp >= 0xD800 && cp < 0xE000)
      cp = '?';
    // Encodes by size: U+3042 takes the three-byte branch and gives E3 81 82.
    if (cp < 0x80) {
      u8 += char(cp);
    } else if (cp < 0x800) {
      u8 += char(0xC0 | cp >> 6), u8 += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      u8 += char(0xE0 | cp >> 12), u8 += char(0x80 | (cp >> 6 & 0x3F)), u8 += char(0x80 | (cp & 0x3F));
    } else {
      u8 += char(0xF0 | cp >> 18), u8 += char(0x80 | (cp >> 12 & 0x3F)), u8 += char(0x80 | (cp >> 6 & 0x3F)),
          u8 += char(0x80 | (cp & 0x3F));
    }
  }
  return qor::utf8_to_cp932(u8);
}

}  // namespace metafile
