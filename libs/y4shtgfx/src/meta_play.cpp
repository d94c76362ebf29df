/*
 * Plays a metafile by handing the library a target that turns each callback into port calls, with
 * coordinates rounded to whole dots. The target holds at most one pen, one brush and one font of
 * its own, and zero means none. A new object takes the place of the old one as the replay goes on,
 * and the last ones are deleted when the target goes out of scope after the replay.
 */
#include "meta_play.h"

#include <algorithm>
#include <cmath>

#include "metafile/replay.h"

namespace shtgfx {

namespace {

// Infinite and NaN values become 0, and the clamp keeps the result within 32 bits.
int32_t rnd(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::lround(std::clamp(v, -1e9, 1e9)));
}

// Keeps only a reference to the port, which must outlive it because the destructor still deletes
// objects there.
class PortTarget : public metafile::ReplayTarget {
 public:
  explicit PortTarget(Port& p) : p_(p) {}
  ~PortTarget() override {
    for (uint32_t* h : {&pen_, &brush_, &font_})
      if (*h) p_.delete_object(*h);
  }

  void pen(uint32_t style, double width, uint32_t colour) override {
    replace(pen_, p_.create_pen(int32_t(style > 5 ? 0 : style), rnd(std::min(width, 4096.0)), colour));
  }
  void brush(uint32_t style, uint32_t colour, const uint32_t* pattern) override {
    // The port's null brush is not put in brush_, because replace and the destructor delete what
    // they find there.
    if (style == metafile::gdi::BS_NULL) {
      replace(brush_, 0);
      p_.select(p_.null_brush());
      return;
    }
    // Without pattern data this style falls through to a solid brush.
    if (style == metafile::gdi::BS_PATTERN && pattern) {
      replace(brush_, p_.create_pattern_brush(pattern));
      return;
    }
    if (style == metafile::gdi::BS_HATCHED) {
      uint32_t px[64];
      // Coloured where row plus column is a multiple of 4, such as row 1, column 3; the rest is
      // white. All hatch styles share this pattern.
      for (int k = 0; k < 64; ++k) px[k] = (k / 8 + k % 8) % 4 == 0 ? colour : 0xFFFFFF;  // diagonals
      replace(brush_, p_.create_pattern_brush(px));
      return;
    }
    replace(brush_, p_.create_solid_brush(colour));
  }
  void font(const metafile::Font& f) override {
    FontSpec s;
    s.face = metafile::utf16_to_cp932(f.face);
    s.height = f.height, s.width = std::abs(f.width), s.escapement = f.escapement, s.weight = f.weight;
    s.italic = f.italic, s.underline = f.underline, s.strike = f.strike_out;
    replace(font_, p_.create_font(s));
  }
  void text_colour(uint32_t c) override { p_.set_text_colour(c); }
  void polyline(const std::vector<metafile::PointF>& pts) override {
    if (pts.size() < 2) return;
    p_.move_to(rnd(pts[0].first), rnd(pts[0].second));
    for (size_t i = 1; i < pts.size(); ++i) p_.line_to(rnd(pts[i].first), rnd(pts[i].second));
  }
  void polygon(const std::vector<metafile::PointF>& pts, bool fill_only) override {
    std::vector<int32_t> xy;
    for (auto& q : pts) xy.push_back(rnd(q.first)), xy.push_back(rnd(q.second));
    if (fill_only) {
      // A temporary null pen suppresses the outline; the current pen is selected again before the
      // temporary one is deleted.
      uint32_t none = p_.create_pen(kPsNull, 0, 0);
      p_.select(none);
      p_.polygon(xy.data(), pts.size());
      if (pen_) p_.select(pen_);
      p_.delete_object(none);
    } else {
      p_.polygon(xy.data(), pts.size());
    }
  }
  void rectangle(double l, double t, double r, double b) override { p_.rectangle(rnd(l), rnd(t), rnd(r), rnd(b)); }
  void ellipse(double l, double t, double r, double b) override { p_.ellipse(rnd(l), rnd(t), rnd(r), rnd(b)); }
  void text(double x, double y, std::u16string_view ch) override {
    p_.text(rnd(x), rnd(y), metafile::utf16_to_cp932(ch));
  }
  void image(double l, double t, double r, double b, const std::vector<uint32_t>& argb, int32_t w,
             int32_t h) override {
    p_.stretch_image(rnd(l), rnd(t), rnd(r), rnd(b), argb.data(), w, h);
  }

 private:
  // Selects the new object before deleting the old, so the old one is no longer in use by then. A
  // zero handle only empties the slot.
  void replace(uint32_t& slot, uint32_t h) {
    if (h) p_.select(h);
    if (slot) p_.delete_object(slot);
    slot = h;
  }
  Port& p_;
  uint32_t pen_ = 0, brush_ = 0, font_ = 0;
};

}  // namespace

void play_on_port(Port& port, int32_t l, int32_t t, int32_t r, int32_t b, const std::string& bytes) {
  PortTarget target(port);
  port.set_bk_transparent(true);
  metafile::replay(bytes, l, t, r, b, target);
}

}  // namespace shtgfx
