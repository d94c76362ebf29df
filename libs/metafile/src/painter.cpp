// The drawing primitives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "metafile/painter.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace metafile {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFF;

// The private comment block: kind, the tag, then the kind's data.
std::string extend_comment(uint16_t kind) {
  // Zeroed, so unused bytes read as 0. The kind is at 0, the tag at 2, and the kind's own data
  // starts at 34, where dump_emf() looks for it.
  std::string c(66, '\0');
  qor::st_u16(c.data(), kind);
  std::memcpy(c.data() + 2, "TESSARA_EXTEND", 14);
  return c;
}

// Code page 932 text cut to at most `max` bytes, never inside a character.
std::string cut(const char* s, size_t max) {
  // A null pointer gives an empty string. With a limit of 3, two double-byte characters are cut to
  // the first one, 2 bytes. A lead byte right before the end counts as one byte, so the scan does
  // not step over the terminator.
  if (!s) return {};
  size_t n = 0;
  while (n < max && s[n]) {
    const size_t len = qor::is_lead(uint8_t(s[n]), qor::LeadSet::Cp932) && s[n + 1] ? 2 : 1;
    if (n + len > max) break;
    n += len;
  }
  return std::string(s, n);
}

}  // namespace

// Works out the scales first, since the frame and the window extents need them, then creates the
// writer, hands it to the resources, and writes the mapping before anything is drawn.
Painter::Painter(const PainterSetup& setup) : set_(setup) {
  const RefDevice& d = set_.device;
  kx_ = d.kx(), ky_ = d.ky();
  const bool put = set_.form == Form::PutFace;
  const int64_t w = put ? std::abs(int64_t(set_.right) - set_.left) : set_.width;
  const int64_t h = put ? std::abs(int64_t(set_.bottom) - set_.top) : set_.height;
  flag16_ = set_.switch16 && (w > 32000 || h > 32000);
  // Shrinks the larger side to 32000: a width of 64000 gives 0.5.
  s_ = flag16_ ? 32000.0 / double(std::max(w, h)) : 1.0;
  // The middle height, about which map() turns y over.
  c_ = put ? (double(set_.top) + set_.bottom) / 2 : set_.height / 2.0;
  // The number of points at which a polyline is written out in a piece.
  cap_ = put ? 2000 : 500;
  buf_.reserve(cap_);
  int32_t fl = 0, ft = 0, fr = round_half(set_.width * kx_), fb = round_half(set_.height * ky_);
  if (put) {
    // The put face gets a margin of 100 units on each side.
    fl = round_half((set_.left - 100.0) * kx_), ft = round_half((set_.top - 100.0) * ky_);
    fr = round_half((set_.right + 100.0) * kx_), fb = round_half((set_.bottom + 100.0) * ky_);
  }
  w_ = std::make_unique<EmfWriter>(d, fl, ft, fr, fb, u"Tessara:GDIMeta");
  // The resources use the writer through a plain pointer, so it must exist before this and stay
  // until they are released.
  res_.reset(w_.get(), set_.pen, set_.paint, set_.patterns);
  const double sp = flag16_ ? s_ : 1.0;
  w_->set_map_mode(gdi::MM_ISOTROPIC);
  // Makes one logical unit a hundredth of a millimetre: at 4 pixels a millimetre the window is 250
  // for a viewport of 10, or 25 units a pixel. The reduction shrinks the window too, so reduced
  // coordinates still cover the same size on the device.
  w_->set_window_ext(round_half(10 * 100 / d.px_per_mm_x() * sp), round_half(10 * 100 / d.px_per_mm_y() * sp));
  w_->set_viewport_ext(10, 10);
  w_->set_bk_mode(gdi::TRANSPARENT);
  w_->set_window_org(0, 0);
  // the put face's origin sits 3 device pixels below the frame's top
  w_->set_viewport_org(0, put ? round_half(ft / 100.0 * d.px_per_mm_y()) + 3 : 0);
}

// Counted from 1, so 0 can mean that there is none.
int32_t Painter::first_bitmap_pattern() const {
  const auto& p = res_.patterns();
  for (size_t k = 0; k < p.size(); ++k)
    if (p[k].kind == 1) return int32_t(k + 1);
  return 0;
}

// Turns y over, so that it grows downwards: with a middle of 100, y = 30 becomes 170. Each step
// rounds, so the order of scaling and reduction matters, and the two forms use opposite orders.
// height_of() keeps the same order for the same form.
Point Painter::map(double x, double y) const {
  double fy = round_half(2 * c_ - y);
  double fx = x;
  if (set_.form == Form::PutFace) {
    fx = round_half(fx * kx_), fy = round_half(fy * ky_);
    if (flag16_) fx = round_half(fx * s_), fy = round_half(fy * s_);
  } else {
    if (flag16_) fx = round_half(fx * s_), fy = round_half(fy * s_);
    fx = round_half(fx * kx_), fy = round_half(fy * ky_);
  }
  return {int32_t(fx), int32_t(fy)};
}

// For pen widths: scaled to the device, but without the reduction that map() applies.
int32_t Painter::length(double l) const { return std::abs(round_half(l * kx_)); }

int32_t Painter::height_of(double h) const {
  double v = h;
  if (set_.form == Form::PutFace) {
    v = round_half(v * ky_);
    if (flag16_) v = round_half(v * s_);
  } else {
    if (flag16_) v = round_half(v * s_);
    v = round_half(v * ky_);
  }
  return int32_t(v);
}

// In monochrome each pen is 0, black. Colour 0 is white on the put face, but is taken as colour 1
// in the other form, where the conditions may then replace the result by layer.
uint32_t Painter::pen_rgb(int32_t layer, int32_t k) const {
  if (set_.monochrome) return 0;
  if (set_.form == Form::PutFace) return k == 0 ? kWhite : res_.lookup(true, k);
  const int32_t kk = k == 0 ? 1 : k;
  const uint32_t c = res_.lookup(true, kk);
  return set_.conditions ? set_.conditions->pen_color(layer, kk, c) : c;
}

// Tells whether the dashes are drawn as separate strokes. A true result means that `a` is not
// null, which callers rely on when they copy it. Inside a paint it is false, so the outline in the
// path has no gaps.
bool Painter::dashed(const LINEATTR* a) const {
  if (!a || painting_) return false;
  if (set_.form == Form::GdiMeta)
    return set_.conditions && set_.conditions->style_mode() == 1 && a->lno > 0;
  const int32_t m = set_.display_mode;
  if (m == 0 || m == 1) return a->lno >= 1;
  if (m == 2) return a->lno >= 2;
  return false;
}

void Painter::select_line_pen(int32_t layer, int32_t k, int32_t t, const LINEATTR* a) {
  // Shapes inside a paint only build the path, so no pen is selected between its start and end.
  if (painting_) return;
  if (!set_.monochrome) res_.select_palette(true);
  if (set_.form == Form::PutFace) {
    int32_t w = 1;
    if (a) {
      const int32_t m = set_.display_mode;
      w = m == 0 ? length(10) : m == 1 || m == 2 ? length(round_half(a->widthReal * 100)) : 1;
    }
    if (w == 0) w = 1;
    const uint32_t c = pen_rgb(layer, k);
    if (w >= 2) res_.select_pen(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_FLAT | gdi::PS_JOIN_MITER, w, c);
    else res_.select_pen(gdi::PS_SOLID, 1, c);
    return;
  }
  const int32_t style_mode = set_.conditions ? set_.conditions->style_mode() : 0;
  const int32_t width_mode = set_.conditions ? set_.conditions->width_mode() : 0;
  int32_t w = a ? length(round_half(a->widthReal * 100)) : 0;
  if (a) t = a->lno;
  // The attribute's width counts only in width mode 1; otherwise the line is thin, unless the
  // conditions widen it below.
  if (width_mode != 1) w = 0;
  // In style mode 1 dashed() has the strokes drawn one by one, so the pen itself must be solid. In
  // the other modes the pen's own style makes the pattern.
  if (style_mode == 1) t = 0;
  else if (t == 1) t = gdi::PS_DOT;
  else if (t == 2) t = gdi::PS_DASH;
  if (layer != 0 && set_.conditions) w = set_.conditions->pen_width(layer, k, w);
  if (w <= 0) w = 1;
  if (w >= 2) {
    // Styles from 5 on have no ready-made wide pen and become 4; negative ones become 0.
    const uint32_t st = uint32_t(t >= 5 ? 4 : std::max(t, 0));
    const uint32_t c = k == 0 ? kWhite : pen_rgb(layer, k);
    res_.select_pen(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_FLAT | gdi::PS_JOIN_MITER | st, w, c);
    return;
  }
  const uint32_t c = pen_rgb(layer, k);
  if ((t == 5 || t == 6) && a) {
    std::vector<uint32_t> user;
    if (t == 5) {
      user = {3, 1, 1, 1, 1, 1, 1, 1};
    } else {
      const int32_t n = std::clamp<int32_t>(a->segcnt, 0, 10);
      float segs[10];
      // Copied as bytes, so the field need not be aligned for float.
      std::memcpy(segs, reinterpret_cast<const char*>(a) + offsetof(LINEATTR, segs), sizeof segs);
      float lo = 0, hi = 0;
      bool any = false;
      // Even entries are the dashes and odd ones the gaps; the shortest and longest dash are
      // sought among the even ones only.
      for (int32_t j = 0; j < n; j += 2) {
        if (!any) lo = hi = segs[j], any = true;
        lo = std::min(lo, segs[j]), hi = std::max(hi, segs[j]);
      }
      // Reduces the lengths to 1, 2 or 3: segments 10, 2, 4, 2 have dashes from 4 to 10 and give
      // 3, 1, 1, 1. A gap is always 1, and dashes of equal length all become 1.
      for (int32_t j = 0; j < n; ++j)
        user.push_back(j % 2 ? 1 : segs[j] == lo ? 1 : segs[j] == hi ? 3 : 2);
    }
    if (!user.empty()) {
      res_.select_pen(gdi::PS_USERSTYLE, 1, c, user);
      return;
    }
  }
  // Also reached by style 6 without segments, which is then drawn solid.
  if (t < 0 || t > 4) t = 0;
  res_.select_pen(uint32_t(t), 1, c);
}

// Inside a paint only the first shape moves. A further move would begin a new figure, while the
// outline has to run on through all its shapes.
void Painter::move_start(Point p) {
  if (!painting_) {
    w_->move_to(p);
  } else if (path_start_) {
    w_->move_to(p);
    path_start_ = false;
  }
}

void Painter::line(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
  select_line_pen(layer, k, t, a);
  const Point p1 = map(x1, y1), p2 = map(x2, y2);
  if (dashed(a)) {
    // A line that starts where the last one of the same pattern ended
    // carries its dash on.
    const bool same = ex_current_ && std::memcmp(&attr_, a, sizeof attr_) == 0 && dash_.pen() == p1;
    // A new pattern, a gap between the lines or other drawing in between starts the dash afresh.
    // The other drawing calls clear ex_current_ for this reason.
    if (!same) {
      std::memcpy(&attr_, a, sizeof attr_);
      dash_.prepare(attr_, kx_);
      dash_.move(*w_, p1);
      ex_current_ = true;
    }
    dash_.line_to(*w_, p2);
    return;
  }
  ex_current_ = false;
  move_start(p1);
  w_->line_to(p2);
}

void Painter::point_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t cx, int32_t cy, int32_t r,
                        int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  select_line_pen(layer, k, t, a);
  ex_current_ = false;
  const Point ps = map(sx, sy), pe = map(ex, ey);
  move_start(ps);
  const int64_t rr = std::abs(int64_t(r));
  // The corner with the larger y is passed first, because map() turns y over and it then becomes
  // the top.
  const Point b0 = map(double(cx) - rr, double(cy) + rr), b1 = map(double(cx) + rr, double(cy) - rr);
  if (!painting_) res_.select_hollow_brush();
  // An arc runs in one direction from its first point to its second, so the opposite direction is
  // had by swapping the ends.
  const Point first = dir ? ps : pe, second = dir ? pe : ps;
  if (dashed(a)) {
    std::memcpy(&attr_, a, sizeof attr_);
    dash_.prepare(attr_, kx_);
    dash_.arc(*w_, b0.x, b0.y, b1.x, b1.y, first, second);
  } else if (painting_) {
    // Inside a path the arc is joined to the current point; outside, it is a shape of its own.
    w_->arc_to(b0.x, b0.y, b1.x, b1.y, first, second);
  } else {
    w_->arc(b0.x, b0.y, b1.x, b1.y, first, second);
  }
}

void Painter::rect_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t x, int32_t y, int32_t w,
                       int32_t h, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir) {
  select_line_pen(layer, k, t, a);
  ex_current_ = false;
  const Point ps = map(sx, sy), pe = map(ex, ey);
  // the box (x, y - |h|, x + |w|, y) after the flip
  const double fy = round_half(2 * c_ - y);
  // Turned over once here so that map() turns it back: with a middle of 100, y = 30 and h = 40, fy
  // is 170, the arguments are 70 and 30, and the box runs from 130 to 170.
  const Point b0 = map(x, 2 * c_ - (fy - std::abs(double(h)))), b1 = map(double(x) + std::abs(double(w)), 2 * c_ - fy);
  if (!painting_) res_.select_hollow_brush();
  const Point first = dir ? ps : pe, second = dir ? pe : ps;
  if (dashed(a)) {
    std::memcpy(&attr_, a, sizeof attr_);
    dash_.prepare(attr_, kx_);
    dash_.arc(*w_, b0.x, b0.y, b1.x, b1.y, first, second);
  } else if (painting_) {
    w_->arc_to(b0.x, b0.y, b1.x, b1.y, first, second);
  } else {
    w_->arc(b0.x, b0.y, b1.x, b1.y, first, second);
  }
}

void Painter::full_arc(int32_t layer, int32_t k, int32_t t, const LINEATTR* a, int32_t cx, int32_t cy, int32_t r) {
  ex_current_ = false;
  const int64_t rr = std::abs(int64_t(r));
  int32_t l, tp, rt, bt;
  if (set_.form == Form::PutFace) {
    const Point b0 = map(double(cx) - rr, double(cy) - rr), b1 = map(double(cx) + rr, double(cy) + rr);
    // b0 holds the larger y after the turn, so adding 25 on the right and taking 23 from bt both
    // make the box larger.
    l = b0.x, tp = b0.y, rt = b1.x + 25, bt = b1.y - 23;
  } else {
    const Point c = map(cx, cy);
    double rx = double(rr), ry = double(rr);
    if (flag16_) rx = round_half(rx * s_), ry = round_half(ry * s_);
    // One radius for both axes, the larger, so the circle stays round where the two scales differ.
    const int32_t R = std::max(round_half(rx * kx_), round_half(ry * ky_));
    l = round_half(double(c.x) - R), tp = round_half(double(c.y) - R), rt = round_half(double(c.x) + R),
    bt = round_half(double(c.y) + R);
  }
  select_line_pen(layer, k, t, a);
  if (!painting_) res_.select_hollow_brush();
  if (dashed(a)) {
    std::memcpy(&attr_, a, sizeof attr_);
    dash_.prepare(attr_, kx_);
    dash_.ellipse(*w_, l, tp, rt, bt);
  } else {
    w_->ellipse(l, tp, rt, bt);
  }
}

void Painter::polyline_start(int32_t layer, int32_t k, int32_t t, const LINEATTR* a) {
  buf_.clear();
  started_ = false;
  poly_open_ = true;
  select_line_pen(layer, k, t, a);
  // Settled once for the whole polyline; the attributes are copied too, so later points need only
  // their coordinates.
  poly_dashed_ = dashed(a);
  ex_current_ = false;
  if (poly_dashed_) {
    std::memcpy(&attr_, a, sizeof attr_);
    dash_.prepare(attr_, kx_);
  }
}

void Painter::flush_polyline(bool at_end) {
  if (buf_.empty()) return;
  if (poly_dashed_) dash_.polyline_to(*w_, buf_.data(), buf_.size());
  else if (at_end && buf_.size() == 1) w_->line_to(buf_[0]);
  else w_->polyline_to(buf_.data(), buf_.size());
}

void Painter::polyline_point(int32_t x, int32_t y) {
  if (!poly_open_) return;  // no start: the point belongs to nothing
  const Point p = map(x, y);
  if (!started_) {
    if (poly_dashed_) dash_.move(*w_, p);
    else move_start(p);
    started_ = true;
  }
  buf_.push_back(p);
  if (buf_.size() >= cap_) {
    // The full buffer is drawn and starts again from its last point, so
    // the line runs on without a gap.
    flush_polyline(false);
    // The kept point takes up a place: with a limit of 500, 499 new points fill the buffer again.
    const Point last = buf_.back();
    buf_.clear();
    buf_.push_back(last);
  }
}

void Painter::polyline_end() {
  if (!poly_open_) return;
  flush_polyline(true);
  buf_.clear();
  started_ = false;
  poly_open_ = false;
}

// Builds the font, selects it, sets alignment and colour, and writes the text with an advance for
// each unit, so the spacing does not depend on the font the player finds.
void Painter::string(int32_t layer, int32_t k, const char* face, int32_t height, int32_t ratio, bool italic,
                     int32_t angle, int32_t x, int32_t y, const char* text, bool ex_form) {
  if (!set_.monochrome) res_.select_palette(true);
  ex_current_ = false;
  const Point p = map(x, y);
  const int32_t h = std::abs(height_of(height));
  std::string name = cut(face, ex_form ? 31 : 255);
  bool numbered = false;
  if (set_.form == Form::PutFace) {
    const size_t at = name.find("QOR-FONT");
    if (at != std::string::npos) {
      numbered = true;
      // Base 0 also reads hexadecimal and octal numbers. 2, 12 and 101 pick the first face; other
      // numbers, or none, pick the second.
      const long n = std::strtol(name.c_str() + at + 8, nullptr, 0);
      name = n == 2 || n == 12 || n == 101 ? "ＭＳ ゴシック" : "ＭＳ 明朝";
    }
  }
  Font f;
  f.height = h;
  // The ratio is in thousandths of half the height: a height of 400 and a ratio of 800 give 160.
  // The put face cuts off the fraction, the other form rounds.
  const double wd = h / 2.0 * ratio / 1000.0;
  f.width = std::abs(set_.form == Form::PutFace ? int32_t(wd) : round_half(wd));
  f.escapement = f.orientation = angle;
  f.italic = italic ? 1 : 0;
  f.charset = gdi::SHIFTJIS_CHARSET;
  f.face = cp932_to_utf16(cut(name.c_str(), 31));
  if (f.face.size() > 31) f.face.resize(31);
  res_.select_font(f);
  w_->set_text_align(gdi::TA_BOTTOM | gdi::TA_LEFT);
  w_->set_text_color(pen_rgb(layer, k));
  if (set_.form == Form::PutFace && (ex_form || numbered)) {
    // Keeps the face name as the caller gave it, since a numbered font has been replaced above. At
    // most 31 bytes from byte 34 on leave the block's last byte zero.
    std::string c = extend_comment(7);
    const std::string fname = cut(face, 31);
    std::memcpy(c.data() + 34, fname.data(), fname.size());
    w_->comment(c.data(), c.size());
  }
  const std::string s = cut(text, kMaxText);
  const std::u16string u = cp932_to_utf16(s);
  // advances: a half-width character is half the height wide
  const int32_t half = f.width ? f.width : h / 2;
  std::vector<int32_t> adv;
  // ASCII and half-width katakana take one half, others two: with a height of 400 and a ratio of
  // 1000, 200 and 400.
  for (char16_t ch : u) adv.push_back(ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? half : 2 * half);
  w_->text_out(p, u, adv);
}

int32_t Painter::marker(int32_t layer, int32_t k, int32_t x, int32_t y) {
  if (set_.form == Form::GdiMeta) {
    // a filled disc of radius 15 units
    paint_start(layer, k, 1, true);
    // 36 chords of 10 degrees each. As a paint is open, line() selects no pen and only its first
    // call moves, so they join into one outline.
    for (int j = 0; j < 36; ++j) {
      const double a0 = j * 10 * kPi / 180, a1 = (j + 1) * 10 * kPi / 180;
      line(layer, k, 0, nullptr, round_half(x + 15 * std::cos(a0)), round_half(y + 15 * std::sin(a0)),
           round_half(x + 15 * std::cos(a1)), round_half(y + 15 * std::sin(a1)));
    }
    paint_end();
    return 0;
  }
  select_line_pen(layer, k, 0, nullptr);
  const Point p = map(x, y);
  const auto& t = res_.pen_table();
  const int32_t entry = color_entry(k, t.count, t.count + 1);
  // A high byte of 1 marks a palette index in place of a colour: entry 5 gives 0x01000005.
  const uint32_t c = 0x01000000u | uint32_t(entry & 0xFFFF);
  w_->set_pixel(p, c);
  return int32_t(res_.entry_rgb(true, entry));
}

// Opens a path that the following shapes add to until paint_end() fills it. The palette, colours
// and brush are set before the path begins.
void Painter::paint_start(int32_t layer, int32_t k, int32_t pattern, bool pen_color) {
  ex_current_ = false;
  std::string c = extend_comment(16);
  qor::st_i16(c.data() + 34, int16_t(k));
  qor::st_i16(c.data() + 36, int16_t(pattern));
  w_->comment(c.data(), c.size());
  if (!set_.monochrome) res_.select_palette(pen_color);
  // From here on pens and dashes are off, and the next shape may move once.
  painting_ = true, path_start_ = true;
  paint_layer_ = layer;
  uint32_t color = 0;
  if (!set_.monochrome) {
    if (pen_color) {
      color = pen_rgb(layer, k);
    } else {
      const int32_t kk = set_.form == Form::GdiMeta && k == 0 ? 1 : k;
      color = res_.lookup(false, kk);
      if (set_.form == Form::GdiMeta && set_.conditions) color = set_.conditions->paint_color(layer, kk, color);
    }
  }
  w_->set_bk_color(color);
  if (res_.select_paint_brush(pattern, color, set_.pattern_source) == BrushKind::Bitmap) {
    w_->set_text_color(kWhite);
    // Combines brush and picture with a bitwise and, so white parts of the bitmap leave what lies
    // beneath as it was. paint_end() sets the normal mode again.
    w_->set_rop2(gdi::R2_MASKPEN);
  }
  w_->begin_path();
  if (set_.form == Form::PutFace) w_->set_poly_fill_mode(gdi::WINDING);
}

void Painter::paint_end() {
  if (!painting_) return;
  // Cleared before the pen is selected below, as select_line_pen() does nothing while a paint is
  // open.
  painting_ = false, path_start_ = true;
  if (set_.form == Form::GdiMeta) w_->close_figure();
  w_->end_path();
  w_->fill_path();
  w_->set_rop2(gdi::R2_COPYPEN);
  select_line_pen(paint_layer_, 0, 0, nullptr);
}

std::string Painter::finish() {
  // An open polyline may be part of the open paint, so its points must reach the path before that
  // is filled. The resources are released next, while the writer can still take records; its
  // finish() writes the Eof record.
  if (poly_open_) polyline_end();
  if (painting_) paint_end();
  res_.release();
  return w_->finish();
}

}  // namespace metafile
