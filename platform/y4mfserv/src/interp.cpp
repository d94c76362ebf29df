/*
 * Turns the records of an enhanced metafile, one at a time, into the shapes the get face hands
 * out. A header accepted by read_header() goes to reset(), which sets up the palettes and the
 * scale to drawing units. record() must then see the records in file order, because tools, current
 * position, path, mapping and transform carry over from one to the next. A record that draws
 * leaves its kind and fields in kind_ and f_, and its lists in points_, segments_ or items_, in
 * logical units. emit() then converts them, and encode() lays the fixed part out as bytes.
 */
#include "interp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "colors.h"
#include "metafile/emf.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace mfs {

namespace {

using metafile::round_half;

int32_t i32(const uint8_t* p, size_t o) { return qor::ld_i32(p + o); }
// Sums and sizes of record coordinates, held to the 32-bit range.
int32_t sat(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
uint32_t u32(const uint8_t* p, size_t o) { return qor::ld_u32(p + o); }

// Record types the interpreter reads beyond those the writer makes.
enum : uint32_t {
  kSetArcDirection = 57, kSaveDc = 33, kRestoreDc = 34, kSetWorldTransform = 35, kModifyWorldTransform = 36,
  kStrokeAndFillPath = 63, kStrokePath = 64, kBitBlt = 76, kStretchBlt = 77, kExtTextOutA = 83,
  kPolyBezier16 = 85, kPolyBezierTo16 = 88, kPolylineTo16 = 89, kCreateDibPatternBrushPt = 94,
};

// The top bit of an object index marks a stock object, which no record in the file creates.
constexpr uint32_t kStock = 0x80000000u;
// Bounds the object list against files that create without deleting; a create record past the
// limit is ignored, and selecting its index then finds no entry.
constexpr int kMaxObjects = 512;
constexpr size_t kMaxTransforms = 256;

// Whether a reference device of this size is one of the screens whose
// metafiles are measured with the screen's own resolution.
bool standard_screen(int32_t w, int32_t h) {
  // Width and height must match as a pair and in this order, so 600 x 800 is not a standard
  // screen.
  static constexpr int32_t sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}, {1600, 1200}};
  for (const auto& s : sizes)
    if (s[0] == w && s[1] == h) return true;
  return false;
}

}  // namespace

// The checks come before the first write to h, so a refused header leaves the caller's structure
// as it was. A bad description is no reason to refuse; it just leaves h.own false.
bool read_header(const std::string& b, MetaHeader& h) {
  const auto* p = reinterpret_cast<const uint8_t*>(b.data());
  if (b.size() < 88 || u32(p, 0) != 1 || u32(p, 40) != 0x464D4520) return false;
  const uint32_t hsize = u32(p, 4);
  if (hsize < 88 || hsize > b.size()) return false;
  h = MetaHeader{};
  for (int i = 0; i < 4; ++i) h.bounds[i] = i32(p, 8 + 4 * size_t(i));
  h.dev_px[0] = i32(p, 72), h.dev_px[1] = i32(p, 76);
  h.dev_mm[0] = i32(p, 80), h.dev_mm[1] = i32(p, 84);
  h.records = u32(p, 52);
  // the description, up to its first terminator, within "Tessara:GDIMeta"
  const uint32_t n = u32(p, 44), off = u32(p, 48);
  std::string desc;
  // n counts 16-bit characters. Doubling it in 64 bits keeps a huge count from wrapping to a small
  // one, and testing off first keeps the subtraction from going below zero.
  if (n > 0 && off >= 88 && off <= b.size() && uint64_t(n) * 2 <= b.size() - off) {
    for (uint32_t i = 0; i < n; ++i) {
      const uint16_t c = qor::ld_u16(p + off + 2 * i);
      if (c == 0) break;
      desc.push_back(c < 128 ? char(c) : '?');
    }
  }
  // The search runs the other way round from usual: the file's description is looked for inside
  // the constant, so a shortened form of it matches too. The empty case needs its own test, since
  // an empty string is found in any string. The flag decides the sign of font angles.
  h.own = !desc.empty() && std::string_view("Tessara:GDIMeta").find(desc) != std::string_view::npos;
  return true;
}

// Everything carried over from an earlier metafile is dropped first, including objects, path and
// saved states. Later calls to record() depend on the palettes, header and scales set here.
void Interp::reset(const metafile::ColorTable& pen, const metafile::ColorTable& paint, const MetaHeader& h,
                   const metafile::RefDevice& screen) {
  *this = Interp{};
  metafile::Resources r;
  r.reset(nullptr, pen, paint, {});
  pen_pal_ = r.palette_entries(true);
  paint_pal_ = r.palette_entries(false);
  if (pen.count <= 0) pen_pal_.clear();
  default_count_[0] = int32_t(pen_pal_.size());
  default_count_[1] = int32_t(paint_pal_.size());
  head_ = h;
  screen_ = screen;
  double rx = 0, ry = 0;
  // Without a usable size in millimetres the division below would fail or give a senseless
  // resolution, so these headers take the screen's values as well.
  if (standard_screen(h.dev_px[0], h.dev_px[1]) || h.dev_mm[0] <= 0 || h.dev_mm[1] <= 0) {
    rx = screen.logpixelsx, ry = screen.logpixelsy;
  } else {
    // Pixels per inch from the device's own size: 3000 pixels over 254 mm give 300.
    rx = h.dev_px[0] * 25.4 / h.dev_mm[0], ry = h.dev_px[1] * 25.4 / h.dev_mm[1];
  }
  // Drawing units per device pixel, at 2540 units to the inch: 100 pixels per inch give 25.4 units
  // a pixel. The factor 1 covers a resolution that is not positive.
  kx_ = rx > 0 ? 2540 / rx : 1;
  ky_ = ry > 0 ? 2540 / ry : 1;
}

// ------------------------------------------------------------ colours

int32_t Interp::color_number(uint32_t rgb, bool pen) const {
  const std::vector<uint32_t>& pal = pen ? pen_pal_ : paint_pal_;
  // With no palette there is nothing to search, and the fixed number 2 is used.
  if (pal.empty()) return 2;
  int32_t k = nearest_entry(pal, rgb & 0xFFFFFF);
  const int32_t n = default_count_[pen ? 0 : 1];
  // n starts as the palette's size, but a CreatePalette record can replace it with a smaller
  // count. An index above it is folded back: with n = 16, entry 20 becomes 4. The test for n > 0
  // also guards the modulo.
  if (n > 0 && (k < 0 || k > n)) k = std::abs(k) % n;
  return k;
}

// ------------------------------------------------------------ coordinates

Interp::P Interp::rec_point(int32_t x, int32_t y) const {
  // Applies the world transform while the file has it switched on. With m11 = 2, m21 = 0 and dx =
  // 5, an x of 10 becomes 25. The result is still in logical units; the window and viewport
  // mapping follows in emit().
  if (!apply_xf_) return {x, y};
  return {round_half(xf_.m11 * x + xf_.m21 * y + xf_.dx), round_half(xf_.m12 * x + xf_.m22 * y + xf_.dy)};
}

// Logical to device units with the mapping the records set.
void Interp::device(double x, double y, double& dx, double& dy) const {
  const Mapping& m = map_;
  double sx = 1, sy = 1;
  switch (m.mode) {
    case 2: case 3: case 4: case 5: case 6: {
      // metric and English modes: fixed units, y up
      static constexpr double mm_per_unit[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
      sx = mm_per_unit[m.mode] * screen_.px_per_mm_x();
      sy = -mm_per_unit[m.mode] * screen_.px_per_mm_y();
      break;
    }
    case 7: case 8:
      // A window extent of zero would divide by zero, so that axis falls back to a scale of 1.
      sx = m.wex ? double(m.vex) / m.wex : 1;
      sy = m.wey ? double(m.vey) / m.wey : 1;
      if (m.mode == 7) {  // isotropic: one unit as long both ways
        // The smaller scale serves both axes and each keeps its own sign: 0.5 and -0.25 become
        // 0.25 and -0.25, so a flipped axis stays flipped.
        const double s = std::min(std::fabs(sx), std::fabs(sy));
        sx = std::copysign(s, sx), sy = std::copysign(s, sy);
      }
      break;
    default:
      break;
  }
  dx = (x - m.wox) * sx + m.vox;
  dy = (y - m.woy) * sy + m.voy;
}

// Device units, turned y up about the middle of the header's bounds, then
// drawing units.
Interp::P Interp::convert(P p) const {
  double dx = 0, dy = 0;
  device(p[0], p[1], dx, dy);
  // Mirroring about the middle keeps the picture within the same bounds: with a top of 0 and a
  // bottom of 100 the middle is 50, and y = 20 becomes 80.
  const double mid = (double(head_.bounds[1]) + head_.bounds[3]) / 2;
  dy = 2 * mid - dy;
  return {round_half(dx * kx_), round_half(dy * ky_)};
}

// Maps the length and zero and measures the distance between them, so the origins cancel and a
// flipped axis cannot make the result negative. With a mapping scale of 0.5 and kx_ = 25.4, a
// length of 100 becomes 1270.
int32_t Interp::length(int32_t l) const {
  double ax = 0, ay = 0, bx = 0, by = 0;
  device(l, 0, ax, ay);
  device(0, 0, bx, by);
  return round_half(std::hypot((ax - bx) * kx_, (ay - by) * ky_));
}

// ------------------------------------------------------------ shapes

void Interp::add_item(const FillItem& f) {
  // empty_items_ says that the items were already handed over by CloseFigure. They are thrown away
  // only when the next item arrives, which starts a new figure. Items beyond kMaxItems are dropped
  // without notice.
  if (empty_items_) items_.clear(), empty_items_ = false;
  if (items_.size() < kMaxItems) items_.push_back(f);
}

void Interp::clear_items() {
  items_.clear();
  empty_items_ = false;
}

// The first three fields are colour, type and width in the pen shapes, and the coordinates start
// at f_[3]. emit() and encode() address the fields by these positions, so a change of order must
// be made in all three places.
void Interp::line_shape(P a, P b) {
  kind_ = 2;
  const int32_t v[] = {pen_.color, pen_.type, pen_.width, a[0], a[1], b[0], b[1]};
  std::copy(std::begin(v), std::end(v), f_);
}

void Interp::polyline_shape(const std::vector<P>& pts) {
  points_.assign(pts.begin(), pts.begin() + std::ptrdiff_t(std::min(pts.size(), kMaxItems)));
  kind_ = 6;
  // The count is taken from the shortened list, so it agrees with the points the caller can pull.
  const int32_t v[] = {pen_.color, pen_.type, pen_.width, int32_t(points_.size())};
  std::copy(std::begin(v), std::end(v), f_);
}

// The mode is 0 for a fill alone, 1 for an outline alone and 2 for both. The items must be
// complete before the call, because their number goes into the shape here.
void Interp::fill_shape(int16_t mode, int32_t fill, int32_t pattern, int32_t outline) {
  if (empty_items_) items_.clear(), empty_items_ = false;
  kind_ = 16;
  fill_mode_ = mode;
  const int32_t v[] = {fill, pattern, outline, int32_t(items_.size())};
  std::copy(std::begin(v), std::end(v), f_);
}

// A "to" record starts at the current position and moves it to its last point, inside a path as
// well; the other form leaves the position alone.
void Interp::bezier(const std::vector<P>& pts, bool to) {
  std::vector<P> p;
  if (to) p.push_back(pos_);
  p.insert(p.end(), pts.begin(), pts.end());
  if (to && !pts.empty()) pos_ = pts.back();
  if (p.empty()) return;
  std::vector<std::array<int32_t, 8>> segs;
  P prev = p[0];
  // One start point, then three points a segment, each segment starting where the last one ended:
  // 7 points give 2 segments. One or two points left over at the end are ignored.
  for (size_t i = 1; i + 2 < p.size(); i += 3) {
    segs.push_back({prev[0], prev[1], p[i][0], p[i][1], p[i + 1][0], p[i + 1][1], p[i + 2][0], p[i + 2][1]});
    prev = p[i + 2];
  }
  // Inside a path the curves are only collected. kind_ stays 0, and the shape comes with a later
  // record that closes, fills or strokes the path.
  if (path_) {
    for (const auto& s : segs) {
      FillItem f;
      f.kind = 31;
      std::copy(s.begin(), s.end(), f.v);
      add_item(f);
    }
    return;
  }
  segments_.assign(segs.begin(), segs.begin() + std::ptrdiff_t(std::min(segs.size(), kMaxItems)));
  kind_ = 31;
  const int32_t v[] = {pen_.color, pen_.type, pen_.width, int32_t(segments_.size())};
  std::copy(std::begin(v), std::end(v), f_);
}

void Interp::polygon(const std::vector<P>& pts, bool sixteen) {
  if (pts.empty()) return;
  auto as_items = [&] {
    clear_items();
    // One place is kept for the closing point, so a polygon cut to the limit is still closed. The
    // index i % n returns to 0 at the end: 3 points give 4 items, the last equal to the first.
    const size_t n = std::min(pts.size(), kMaxItems - 1);
    for (size_t i = 0; i <= n; ++i) {
      FillItem f;
      f.kind = 6;
      f.v[0] = pts[i % n][0], f.v[1] = pts[i % n][1];
      add_item(f);
    }
  };
  // The 16-bit record becomes a fill shape even with a hollow brush, then with the outline mode;
  // the 32-bit record with a hollow brush becomes a closed polyline.
  if (sixteen) {
    as_items();
    fill_shape(hollow() ? 1 : 0, brush_.color, brush_.pattern, pen_.color);
    return;
  }
  if (hollow()) {
    std::vector<P> closed(pts);
    closed.push_back(pts.front());
    polyline_shape(closed);
    return;
  }
  as_items();
  fill_shape(no_pen() ? 0 : 2, brush_.color, brush_.pattern, no_pen() ? 0 : pen_.color);
}

void Interp::polyline(const std::vector<P>& pts, bool sixteen, bool to) {
  if (!path_) {
    std::vector<P> p;
    if (to) p.push_back(pos_);
    p.insert(p.end(), pts.begin(), pts.end());
    polyline_shape(p);
  } else if (sixteen && to) {
    for (const P& q : std::vector<P>{pos_}) {
      FillItem f;
      f.kind = 6, f.v[0] = q[0], f.v[1] = q[1];
      add_item(f);
    }
    for (const P& q : pts) {
      FillItem f;
      f.kind = 6, f.v[0] = q[0], f.v[1] = q[1];
      add_item(f);
    }
  } else if (sixteen) {
    // Separate lines, one fewer than the points: 4 points give 3 lines. Writing the test as i + 1
    // < size keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      FillItem f;
      f.kind = 2;
      f.v[0] = pts[i][0], f.v[1] = pts[i][1], f.v[2] = pts[i + 1][0], f.v[3] = pts[i + 1][1];
      add_item(f);
    }
  }
  if (to && !pts.empty()) pos_ = pts.back();
}

// Ends any open path and replaces its items with the four sides. The corners are transformed one
// by one, since a rotation or shear would be lost if just two opposite corners were.
void Interp::rect_fill(int32_t l, int32_t t, int32_t r, int32_t b, int16_t mode, int32_t fill, int32_t outline) {
  path_ = false;
  clear_items();
  const P c[] = {rec_point(l, t), rec_point(l, b), rec_point(r, b), rec_point(r, t)};
  for (int i = 0; i < 4; ++i) {
    FillItem f;
    f.kind = 2;
    f.v[0] = c[i][0], f.v[1] = c[i][1], f.v[2] = c[(i + 1) % 4][0], f.v[3] = c[(i + 1) % 4][1];
    add_item(f);
  }
  fill_shape(mode, fill, 1, outline);
}

void Interp::ellipse(const uint8_t* rec) {
  const P a = rec_point(i32(rec, 8), i32(rec, 12)), b = rec_point(i32(rec, 16), i32(rec, 20));
  // Corners at opposite ends of the 32-bit range differ by more than 32 bits hold, hence the
  // 64-bit difference and the clamp.
  const int32_t w = sat(std::abs(int64_t(b[0]) - a[0])), h = sat(std::abs(int64_t(b[1]) - a[1]));
  if (w == 0 || h == 0) return;
  const int32_t cx = round_half((double(a[0]) + b[0]) / 2), cy = round_half((double(a[1]) + b[1]) / 2);
  if (path_ || !hollow()) {
    // A filled ellipse is a fill shape with one item of kind 17, holding centre and full width and
    // height, not radii: a box from (10, 20) to (50, 40) gives 30, 30, 40, 20.
    clear_items();
    FillItem f;
    f.kind = 17;
    f.v[0] = cx, f.v[1] = cy, f.v[2] = w, f.v[3] = h;
    add_item(f);
    fill_shape(no_pen() ? 0 : 2, brush_.color, brush_.pattern, no_pen() ? 0 : pen_.color);
    return;
  }
  kind_ = 17;
  const int32_t v[] = {pen_.color, pen_.type, pen_.width, cx, cy, w, h, 0};
  std::copy(std::begin(v), std::end(v), f_);
}

// The arc is handed over as part of a circle whose radius is half the width of the box. The
// record's two end points give directions only and may lie off the curve, so they are moved onto
// the circle: with centre (50, 50) and radius 50, (150, 50) becomes (100, 50).
void Interp::arc(const uint8_t* rec) {
  if (path_) return;
  const P a = rec_point(i32(rec, 8), i32(rec, 12)), b = rec_point(i32(rec, 16), i32(rec, 20));
  const double cx = (double(a[0]) + b[0]) / 2, cy = (double(a[1]) + b[1]) / 2;
  const double r = std::fabs(double(b[0]) - a[0]) / 2;
  auto project = [&](P p) -> P {
    const double dx = p[0] - cx, dy = p[1] - cy, d = std::hypot(dx, dy);
    // A point at the centre has no direction and would divide by zero; it is put at the right end
    // of the circle.
    if (!(d > 0)) return {round_half(cx + r), round_half(cy)};
    return {round_half(cx + dx / d * r), round_half(cy + dy / d * r)};
  };
  const P s = project(rec_point(i32(rec, 24), i32(rec, 28))), e = project(rec_point(i32(rec, 32), i32(rec, 36)));
  const int32_t icx = round_half(cx), icy = round_half(cy), ir = round_half(r);
  // The ends are compared after projection and rounding. Equal ends mean a whole circle, whose
  // shape takes the diameter twice instead of the radius.
  if (s != e) {
    kind_ = 3;
    const int32_t v[] = {pen_.color, pen_.type, pen_.width, icx, icy, ir, s[0], s[1], e[0], e[1], arc_ccw_};
    std::copy(std::begin(v), std::end(v), f_);
  } else {
    kind_ = 17;
    const int32_t v[] = {pen_.color, pen_.type, pen_.width, icx, icy, sat(2 * int64_t(ir)), sat(2 * int64_t(ir)), 0};
    std::copy(std::begin(v), std::end(v), f_);
  }
}

void Interp::text(const uint8_t* rec, uint32_t size, bool wide) {
  if (size < 76) return;
  const P ref = rec_point(i32(rec, 36), i32(rec, 40));
  const uint32_t n = u32(rec, 44), off = u32(rec, 48);
  std::string s;
  if (off <= size) {
    if (wide) {
      // The count is the file's claim, so it is held to what the record has left after off; off <=
      // size was tested first, or the subtraction would wrap.
      const uint32_t chars = std::min<uint32_t>({n, 128, (size - off) / 2});
      std::u16string u;
      for (uint32_t i = 0; i < chars; ++i) u.push_back(char16_t(qor::ld_u16(rec + off + 2 * i)));
      s = metafile::utf16_to_cp932(u);
    } else {
      s.assign(reinterpret_cast<const char*>(rec + off), std::min<uint32_t>({n, 257, size - off}));
    }
  }
  // never more than 256 bytes, and never half a character
  s.resize(qor::safe_cut(s, 256));
  const P b0 = rec_point(i32(rec, 56), i32(rec, 60)), b1 = rec_point(i32(rec, 64), i32(rec, 68));
  double y1 = font_.height, y0 = 0;
  if (apply_xf_) y1 = xf_.m22 * font_.height + xf_.dy, y0 = xf_.dy;
  const int32_t height = round_half(std::sqrt(std::fabs(y1 * y1 - y0 * y0)));
  kind_ = 7;
  // encode() reads these copies for a text shape, not the current font.
  s_font_ = font_;
  s_text_ = s;
  // The mask 6 keeps the horizontal part of the alignment and 24 the vertical part. The angle is
  // negated in 64 bits, because the smallest 32-bit value has no positive counterpart.
  const int32_t v[] = {text_color_, height, font_.ratio, font_.italic, sat(-int64_t(font_.angle)), ref[0], ref[1],
                       b0[0], b0[1], b1[0], b1[1], int32_t(text_align_ & 6), int32_t(text_align_ & 24)};
  std::copy(std::begin(v), std::end(v), f_);
}

// Reads the private comments that carry what the standard records cannot: a font's face name, or a
// brush's colour number and pattern. They change the current tools directly, so they take effect
// for the shapes after them.
void Interp::comment(const uint8_t* rec, uint32_t size) {
  if (size < 12) return;
  const uint32_t n = std::min(u32(rec, 8), size - 12);
  const uint8_t* d = rec + 12;
  // 66 bytes cover the last field read below, the 32-byte face name at offset 34.
  if (n < 66) return;
  static constexpr std::string_view tag = "TESSARA_EXTEND";
  const std::string_view body(reinterpret_cast<const char*>(d + 2), n - 2);
  if (body.find(tag) == std::string_view::npos) return;
  const uint16_t kind = qor::ld_u16(d);
  if (kind == 7) {
    font_.face.assign(reinterpret_cast<const char*>(d + 34), strnlen(reinterpret_cast<const char*>(d + 34), 32));
  } else if (kind == 16) {
    brush_.color = qor::ld_i16(d + 34);
    brush_.pattern = qor::ld_i16(d + 36);
    // Kept apart from the current brush, because brushes created later by CreateBrushIndirect take
    // this pattern too.
    last_paint_pattern_ = brush_.pattern;
    paint_comment_ = true;
  }
}

// Converts f_ in place, so it must run just once for a shape; record() sees to that. Points go
// through convert(), but radii, sizes and text height through length(), which neither shifts nor
// mirrors them.
void Interp::emit() {
  auto conv = [&](int at) {
    const P p = convert({f_[at], f_[at + 1]});
    f_[at] = p[0], f_[at + 1] = p[1];
  };
  switch (kind_) {
    case 2: conv(3), conv(5); break;
    case 3: conv(3), f_[5] = length(f_[5]), conv(6), conv(8); break;
    case 7: conv(5), conv(7), conv(9), f_[1] = length(f_[1]); break;
    case 17: conv(3), f_[5] = length(f_[5]), f_[6] = length(f_[6]); break;
    default: break;
  }
  // The lists are converted into copies and the sources stay in logical units. A path can
  // therefore be handed over by FillPath and again by StrokePath without being converted twice.
  out_points_.clear(), out_segments_.clear(), out_items_.clear();
  if (kind_ == 6)
    for (const P& p : points_) out_points_.push_back(convert(p));
  if (kind_ == 31)
    for (const auto& s : segments_) {
      std::array<int32_t, 8> o{};
      for (int i = 0; i < 4; ++i) {
        const P p = convert({s[2 * i], s[2 * i + 1]});
        o[2 * i] = p[0], o[2 * i + 1] = p[1];
      }
      out_segments_.push_back(o);
    }
  if (kind_ == 16)
    for (const FillItem& f : items_) {
      FillItem o = f;
      // Coordinate pairs by item kind: a line has 2, a polygon point or an ellipse centre 1, a
      // curve 4. Values after these pairs are not positions.
      const int points = f.kind == 2 ? 2 : f.kind == 6 || f.kind == 17 ? 1 : f.kind == 31 ? 4 : 0;
      for (int i = 0; i < points; ++i) {
        const P p = convert({f.v[2 * i], f.v[2 * i + 1]});
        o.v[2 * i] = p[0], o.v[2 * i + 1] = p[1];
      }
      if (f.kind == 17) o.v[2] = length(f.v[2]), o.v[3] = length(f.v[3]), o.v[4] = 0;
      out_items_.push_back(o);
    }
}

// ------------------------------------------------------------ records

// The records that draw: lines, curves, shapes, paths, blocks, texts and
// comments; false for a record of another kind.
bool Interp::shape_record(uint32_t type, const uint8_t* rec, uint32_t size) {
  auto has = [&](uint32_t n) { return size >= n; };
  // points of a poly record: 32-bit or 16-bit pairs after bounds and count
  auto points = [&](bool sixteen, std::vector<P>& out) {
    out.clear();
    if (!has(28)) return false;
    const uint32_t n = u32(rec, 24), each = sixteen ? 4 : 8;
    // The product needs 64 bits: 0x40000001 points of 4 bytes would wrap to 4 and pass. has(28)
    // came first, so size - 28 cannot wrap either.
    if (uint64_t(n) * each > size - 28) return false;
    out.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* q = rec + 28 + size_t(i) * each;
      out.push_back(sixteen ? rec_point(qor::ld_i16(q), qor::ld_i16(q + 2)) : rec_point(i32(q, 0), i32(q, 4)));
    }
    return true;
  };
  std::vector<P> pts;
  namespace emr = metafile::emr;
  switch (type) {
    case emr::PolyBezier: case kPolyBezier16:
      if (points(type == kPolyBezier16, pts)) bezier(pts, false);
      break;
    case emr::PolyBezierTo: case kPolyBezierTo16:
      if (points(type == kPolyBezierTo16, pts)) bezier(pts, true);
      break;
    case emr::Polygon: case emr::Polygon16:
      if (points(type == emr::Polygon16, pts)) polygon(pts, type == emr::Polygon16);
      break;
    case emr::Polyline: case emr::Polyline16:
      if (points(type == emr::Polyline16, pts)) polyline(pts, type == emr::Polyline16, false);
      break;
    case emr::PolylineTo: case kPolylineTo16:
      if (points(type == kPolylineTo16, pts)) polyline(pts, type == kPolylineTo16, true);
      break;
    case emr::MoveToEx:
      if (!has(16)) break;
      pos_ = rec_point(i32(rec, 8), i32(rec, 12));
      // Remembers where the figure starts, which CloseFigure needs for its closing line.
      if (path_) figure_ = pos_;
      points_.clear();
      break;
    case emr::LineTo: {
      if (!has(16)) break;
      const P p = rec_point(i32(rec, 8), i32(rec, 12));
      if (path_) {
        FillItem f;
        f.kind = 2, f.v[0] = pos_[0], f.v[1] = pos_[1], f.v[2] = p[0], f.v[3] = p[1];
        add_item(f);
      } else {
        line_shape(pos_, p);
      }
      // Moved only after the line was built, since the old position is its start.
      pos_ = p;
      break;
    }
    case emr::Rectangle: {
      if (!has(24)) break;
      const int32_t l = i32(rec, 8), t = i32(rec, 12), r = i32(rec, 16), b = i32(rec, 20);
      if (hollow()) {
        polyline_shape({rec_point(l, t), rec_point(l, b), rec_point(r, b), rec_point(r, t), rec_point(l, t)});
      } else {
        rect_fill(l, t, r, b, no_pen() ? 0 : 2, brush_.color, no_pen() ? 0 : pen_.color);
      }
      break;
    }
    case emr::Ellipse:
      if (has(24)) ellipse(rec);
      break;
    case emr::Arc:
      if (has(40)) arc(rec);
      break;
    case emr::BeginPath:
      path_ = true;
      clear_items();
      figure_ = pos_;
      break;
    case emr::EndPath:
      // The items are kept, because the fill and stroke records that use them are accepted after
      // the path has ended.
      path_ = false;
      break;
    case emr::CloseFigure:
      if (!path_) break;
      {
        FillItem f;
        f.kind = 2, f.v[0] = pos_[0], f.v[1] = pos_[1], f.v[2] = figure_[0], f.v[3] = figure_[1];
        add_item(f);
      }
      // The closing line counts too, so two drawn lines and the closing one, a triangle, are the
      // least that makes a shape.
      if (items_.size() >= 3) {
        if (hollow()) fill_shape(1, brush_.color, brush_.pattern, pen_.color);
        else if (no_pen()) fill_shape(0, brush_.color, brush_.pattern, 0);
        else fill_shape(2, brush_.color, brush_.pattern, 0);
        // Set after fill_shape(), which would otherwise drop the items before emit() copies them.
        // From here on the fill and stroke records skip this figure, so it is not handed over
        // twice.
        empty_items_ = true;
      }
      break;
    case emr::FillPath:
      if (items_.size() > 1 && !empty_items_) fill_shape(0, brush_.color, brush_.pattern, 0);
      break;
    case kStrokeAndFillPath:
      if (!items_.empty() && !empty_items_) fill_shape(2, brush_.color, brush_.pattern, 0);
      break;
    case kStrokePath:
      // A stroked path goes out in the outline mode, with the pen's colour and type in the places
      // of fill colour and pattern.
      if (!items_.empty() && !empty_items_) fill_shape(1, pen_.color, pen_.type, 0);
      break;
    case kBitBlt: case kStretchBlt: {
      if (!has(100)) break;
      const bool no_source = u32(rec, 88) == 0;
      // Without a source bitmap the record paints a plain rectangle with the brush, and that is
      // the one case taken over. For BitBlt the mix mode must also be the plain copy.
      if (!no_source || (type == kBitBlt && rop2_ != metafile::gdi::R2_COPYPEN)) break;
      const int32_t x = i32(rec, 24), y = i32(rec, 28), w = i32(rec, 32), h = i32(rec, 36);
      rect_fill(x, y, sat(int64_t(x) + w), sat(int64_t(y) + h), 0, brush_.color, 0);
      break;
    }
    case emr::ExtTextOutW: case kExtTextOutA:
      text(rec, size, type == emr::ExtTextOutW);
      break;
    case emr::GdiComment:
      comment(rec, size);
      break;
    default:
      return false;
  }
  return true;
}

// The records that make, select and delete pens, brushes, fonts and
// palettes; false for a record of another kind.
bool Interp::object_record(uint32_t type, const uint8_t* rec, uint32_t size) {
  auto has = [&](uint32_t n) { return size >= n; };
  namespace emr = metafile::emr;
  switch (type) {
    case emr::CreatePen: {
      if (!has(28) || objects_.size() >= kMaxObjects) break;
      Object o;
      o.index = u32(rec, 8), o.kind = 2;
      const uint32_t style = u32(rec, 12);
      // A null pen gets colour -1, a number color_number() does not return. Dash becomes 2 and dot
      // 1, the reverse of their GDI numbers.
      o.pen.color = style == metafile::gdi::PS_NULL ? -1 : color_number(u32(rec, 24), true);
      o.pen.type = style == metafile::gdi::PS_DASH ? 2 : style == metafile::gdi::PS_DOT ? 1 : int32_t(style);
      o.pen.width = 1;
      objects_.push_back(o);
      break;
    }
    case emr::ExtCreatePen: {
      if (!has(48) || objects_.size() >= kMaxObjects) break;
      Object o;
      o.index = u32(rec, 8), o.kind = 2;
      // The low four bits hold the line style; the cap, join and pen type bits above them are
      // dropped.
      const uint32_t style = u32(rec, 28) & 15;
      o.pen.color = style == metafile::gdi::PS_NULL ? -1 : color_number(u32(rec, 40), true);
      o.pen.type = style == metafile::gdi::PS_DASH ? 2 : style == metafile::gdi::PS_DOT ? 1 : style > 4 ? 0 : int32_t(style);
      // Whole-number division: a width of 100 gives 4, and anything below 25 gives 0.
      o.pen.width = int32_t(u32(rec, 32) / 25);
      objects_.push_back(o);
      break;
    }
    case emr::CreateBrushIndirect: {
      if (!has(24) || objects_.size() >= kMaxObjects) break;
      Object o;
      o.index = u32(rec, 8), o.kind = 1;
      o.brush.color = u32(rec, 12) == metafile::gdi::BS_NULL ? -1 : color_number(u32(rec, 16), false);
      o.brush.pattern = paint_comment_ ? last_paint_pattern_ : 1;
      objects_.push_back(o);
      break;
    }
    case kCreateDibPatternBrushPt: {
      if (!has(32) || objects_.size() >= kMaxObjects) break;
      const uint32_t off = u32(rec, 16), cb = u32(rec, 20);
      if (off > size || cb > size - off || cb < 40) break;
      const uint8_t* bmi = rec + off;
      const uint32_t bsize = u32(bmi, 0);
      // Takes one-bit patterns only, and makes sure that a whole four-byte colour entry follows
      // the bitmap header, since the brush takes its colour from the first entry.
      if (qor::ld_u16(bmi + 14) != 1 || bsize > cb || cb - bsize < 4) break;
      Object o;
      o.index = u32(rec, 8), o.kind = 1;
      const uint8_t* q = bmi + bsize;
      o.brush.color = color_number(metafile::rgb(q[2], q[1], q[0]), false);
      o.brush.pattern = 1;
      objects_.push_back(o);
      break;
    }
    case emr::CreateMonoBrush:
      // No object is made here. The flag lets the next SetBkColor record colour the current brush
      // and is cleared there, so later background colours leave the brush alone.
      mono_brush_ = true;
      break;
    case emr::ExtCreateFontIndirectW: {
      if (!has(104) || objects_.size() >= kMaxObjects) break;
      Object o;
      o.index = u32(rec, 8), o.kind = 3;
      const int32_t h = i32(rec, 12), w = i32(rec, 16), esc = i32(rec, 20);
      std::u16string face;
      for (int i = 0; i < 32; ++i) {
        const char16_t c = char16_t(qor::ld_u16(rec + 40 + 2 * i));
        if (!c) break;
        face.push_back(c);
      }
      o.font.face = metafile::utf16_to_cp932(face);
      if (o.font.face.size() > 32) o.font.face.resize(32);
      o.font.height = sat(std::abs(int64_t(h)));
      // Twice the width over the height, in thousandths: width 5 with height -20 gives 500. A
      // width or height of zero gives no ratio, and 1000 is used.
      const int64_t ratio = h ? int64_t(std::fabs(double(w)) / std::fabs(double(h)) * 2 * 1000) : 0;
      o.font.ratio = ratio ? int32_t(std::min<int64_t>(ratio, INT32_MAX)) : 1000;
      o.font.italic = rec[32];
      // text() negates the angle once more, so an escapement of 900 goes out as -900 for a
      // metafile marked as own and as 900 for others.
      o.font.angle = head_.own ? esc : sat(-int64_t(esc));
      objects_.push_back(o);
      break;
    }
    case emr::SelectObject: {
      if (!has(12)) break;
      const uint32_t idx = u32(rec, 8);
      if (idx & kStock) {
        static constexpr uint32_t greys[] = {0xFFFFFF, 0xC0C0C0, 0x7F7F7F, 0x404040, 0x000000};
        const uint32_t s = idx & ~kStock;
        // Stock numbers 0 to 4 are the brushes from white to black, 5 the null brush. Only the
        // colour changes; the pattern stays.
        if (s <= 4) brush_.color = color_number(greys[s], false);
        else if (s == 5) brush_.color = -1;
        break;
      }
      // The tool is copied, so deleting the object afterwards does not disturb the current pen,
      // brush or font.
      for (const Object& o : objects_)
        if (o.index == idx) {
          if (o.kind == 1) brush_ = o.brush;
          else if (o.kind == 2) pen_ = o.pen;
          else font_ = o.font;
          break;
        }
      break;
    }
    case emr::DeleteObject: {
      if (!has(12)) break;
      const uint32_t idx = u32(rec, 8);
      auto it = std::find_if(objects_.begin(), objects_.end(), [&](const Object& o) { return o.index == idx; });
      // Files reuse freed indices, and SelectObject takes the first entry that matches, so an
      // entry left here would hide its successor.
      if (it != objects_.end()) objects_.erase(it);
      break;
    }
    case emr::CreatePalette:
      if (has(16)) default_count_[0] = default_count_[1] = qor::ld_u16(rec + 14);
      break;
    default:
      return false;
  }
  return true;
}

// The records that set the drawing state: colours, text alignment, mix
// mode, mapping, arc direction, saved states and transforms; false for a
// record of another kind.
bool Interp::state_record(uint32_t type, const uint8_t* rec, uint32_t size) {
  auto has = [&](uint32_t n) { return size >= n; };
  namespace emr = metafile::emr;
  switch (type) {
    case emr::SetTextColor:
      if (has(12)) text_color_ = color_number(u32(rec, 8), true);
      break;
    case emr::SetBkColor:
      if (has(12) && mono_brush_) brush_.color = color_number(u32(rec, 8), false), mono_brush_ = false;
      break;
    case emr::SetTextAlign:
      if (has(12)) text_align_ = u32(rec, 8);
      break;
    case emr::SetRop2:
      if (has(12)) rop2_ = u32(rec, 8);
      break;
    case emr::SetMapMode:
      if (has(12)) map_.mode = u32(rec, 8);
      break;
    case emr::SetWindowExtEx:
      if (has(16)) map_.wex = i32(rec, 8), map_.wey = i32(rec, 12);
      break;
    case emr::SetViewportExtEx:
      if (has(16)) map_.vex = i32(rec, 8), map_.vey = i32(rec, 12);
      break;
    case emr::SetWindowOrgEx:
      if (has(16)) map_.wox = i32(rec, 8), map_.woy = i32(rec, 12);
      break;
    case emr::SetViewportOrgEx:
      if (has(16)) map_.vox = i32(rec, 8), map_.voy = i32(rec, 12);
      break;
    case kSetArcDirection:
      if (!has(12)) break;
      arc_ccw_ = u32(rec, 8) == 1 ? 1 : 0;
      // In modes 2 and 3 the y axis points up, which reverses the sense of rotation. The mode in
      // force at this record decides.
      if (map_.mode == 2 || map_.mode == 3) arc_ccw_ ^= 1;
      break;
    case kSaveDc:
      if (xf_stack_.size() < kMaxTransforms) xf_stack_.push_back(xf_);
      map_stack_.push_back(map_);
      break;
    case kRestoreDc: {
      if (!has(12)) break;
      const int32_t n = i32(rec, 8);
      // A negative number counts back from the latest save: with 3 saved, -2 restores the second
      // and leaves 1. A positive number names the level itself, so 2 does the same here. Numbers
      // outside the stack leave the mapping unchanged.
      if (n < 0 && size_t(-int64_t(n)) <= map_stack_.size()) {
        map_stack_.resize(map_stack_.size() - size_t(-int64_t(n)) + 1);
        map_ = map_stack_.back();
        map_stack_.pop_back();
      } else if (n > 0 && size_t(n) <= map_stack_.size()) {
        map_ = map_stack_[size_t(n) - 1];
        map_stack_.resize(size_t(n) - 1);
      }
      if (n == -1 && !xf_stack_.empty()) {
        xf_ = xf_stack_.back();
        xf_stack_.pop_back();
      } else if (n > 0 && size_t(n) <= xf_stack_.size()) {
        xf_stack_.resize(size_t(n));
        xf_ = xf_stack_.back();
        xf_stack_.pop_back();
      }
      break;
    }
    case kSetWorldTransform: case kModifyWorldTransform: {
      if (!has(32)) break;
      float m[6];
      for (int i = 0; i < 6; ++i) {
        const uint32_t bits = u32(rec, 8 + 4 * size_t(i));
        // The record holds the bit patterns of floats, so the bits are copied, not converted as
        // integers.
        std::memcpy(&m[i], &bits, 4);
      }
      xf_ = Xform{m[0], m[1], m[2], m[3], m[4], m[5]};
      // An infinite or undefined factor would spoil every coordinate transformed after it, so the
      // whole transform goes back to its default.
      if (!(std::isfinite(xf_.m11) && std::isfinite(xf_.m12) && std::isfinite(xf_.m21) && std::isfinite(xf_.m22) &&
            std::isfinite(xf_.dx) && std::isfinite(xf_.dy)))
        xf_ = Xform{};
      if (type == kModifyWorldTransform) apply_xf_ = has(36) && u32(rec, 32) != 0;
      break;
    }
    default:
      return false;
  }
  return true;
}

void Interp::record(const uint8_t* rec, uint32_t size) {
  // Cleared for every record, so one that draws nothing is encoded as kind 0 and does not repeat
  // the shape before it.
  kind_ = 0;
  if (size < 8) return;
  const uint32_t type = u32(rec, 0);
  if (!shape_record(type, rec, size) && !object_record(type, rec, size)) state_record(type, rec, size);
  if (kind_ != 0) emit();
}

// ------------------------------------------------------------ hand-over forms

int Interp::encode(uint8_t* out) const {
  std::memset(out, 0, kShapeBytes);
  qor::st_i16(out, kind_);
  auto put = [&](int at, std::initializer_list<int32_t> v) {
    for (int32_t x : v) qor::st_i32(out + at, x), at += 4;
  };
  switch (kind_) {
    case 2: put(2, {f_[0], f_[1], f_[2], f_[3], f_[4], f_[5], f_[6]}); return 30;
    case 3: put(2, {f_[0], f_[1], f_[2], f_[3], f_[4], f_[5], f_[6], f_[7], f_[8], f_[9], f_[10]}); return 46;
    case 6: case 31: put(2, {f_[0], f_[1], f_[2], f_[3]}); return 18;
    case 17: put(2, {f_[0], f_[1], f_[2], f_[3], f_[4], f_[5], f_[6], f_[7]}); return 34;
    case 16:
      qor::st_i16(out + 2, fill_mode_);
      put(4, {f_[0], f_[1], f_[2], f_[3]});
      return 20;
    case 7:
      put(2, {f_[0]});
      // The buffer was cleared, so a shorter name is padded with zeros. The text layout runs: name
      // at 6, height and ratio at 38, italic byte at 46, nine numbers from 47, text at 83.
      std::memcpy(out + 6, s_font_.face.data(), std::min<size_t>(s_font_.face.size(), 32));
      put(38, {f_[1], f_[2]});
      out[46] = uint8_t(f_[3]);
      put(47, {f_[4], f_[5], f_[6], f_[7], f_[8], f_[9], f_[10], f_[11], f_[12]});
      std::memcpy(out + 83, s_text_.data(), std::min<size_t>(s_text_.size(), 256));
      return 340;
    default: return 2;
  }
}

// Works from an encoded shape and touches no interpreter state, so it can run while the worker is
// on another record. The two buffers must not overlap, as the parts are copied with memcpy.
int Interp::compact_of(const uint8_t* full, uint8_t* out) {
  const int16_t kind = qor::ld_i16(full);
  switch (kind) {
    case 2: case 3: case 6: case 17: case 31: {
      // the width field (at 10) goes
      const int n = kind == 2 ? 30 : kind == 3 ? 46 : kind == 17 ? 34 : 18;
      std::memcpy(out, full, 10);
      // A line keeps its first 10 bytes and the 16 after the width, 26 of its 30.
      std::memcpy(out + 10, full + 14, size_t(n - 14));
      return n - 4;
    }
    case 7:
      // the width ratio and italic fields (42 .. 46) go
      std::memcpy(out, full, 42);
      std::memcpy(out + 42, full + 47, size_t(kShapeBytes - 47));
      return kShapeBytes - 5;
    case 16:
      std::memcpy(out, full, 20);
      return 20;
    default:
      std::memcpy(out, full, 2);
      return 2;
  }
}

}  // namespace mfs
