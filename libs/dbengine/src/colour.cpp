// Colours of drawn elements: pens turned into colour codes through the pen
// and colour tables, the forced colour that overrides them (highlight,
// erase, lock, marking), the special codes of the window's colour type,
// the contrast against the window background, and the pen and
// direct-colour palettes of the open drawing.
#include <cstring>

#include "engine.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {
constexpr double kArrowAngle = 0.2617993877991494;  // 15 degrees
}

int Palette::index_of(uint8_t r, uint8_t g, uint8_t b) const {
  if (!made) return -2;
  if (rgb.empty()) return -1;
  int best = 0;
  long best_d = -1;
  for (size_t i = 0; i < rgb.size(); ++i) {
    long dr = long(rgb[i][0]) - r, dg = long(rgb[i][1]) - g, db = long(rgb[i][2]) - b;
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = int(i);
    }
  }
  return best + 1;
}

// The window's colour type decides the erase, plain and lock codes.
void Engine::colour_window_type_refresh() {
  colour_.window_type = GETWINDOWCOLORTYPE();
  bool dark = colour_.window_type == 1 || colour_.window_type == 2;
  colour_.erase = dark ? -18 : -19;
  colour_.plain = colour_.lock = dark ? -19 : -18;
}

// VO_COLOR_LOAD.
void Engine::colour_load() {
  colour_.source = qor::ld_i16(mode_ + 12) == 1 ? 2 : 1;
  colour_.hidden_flag = qor::ld_i16(mode_ + 14) != 0;
  colour_.last_id = dir_.count;
  double a = qor::ld_f64(mode_ + 896);
  colour_.arrow_angle = a == 0.0 ? kArrowAngle : a;
  OSG_ARROW_ANG(colour_.arrow_angle);
  cols_per_row_set(qor::ld_i16(mode_ + 1536));
  colour_.contrast = exmode_.contrast;
  colour_window_type_refresh();
  colour_.loaded = true;
}

// VO_COLOR_RESET.
void Engine::colour_reset() {
  colour_.forced = 0;
  colour_.saved = 0;
  colour_.locked = false;
  colour_load();
}

// The colour code of an element: its layer-like element pen number e and
// the pen of its attribute a.
int16_t Engine::vo_color_get(int16_t e, int16_t a) {
  const ColourState& c = colour_;
  if (c.window_type == 2) return c.forced != 0 ? c.forced : c.plain;
  if (c.forced != 0) return c.forced;
  if (e == 0) return kColourPenZero;
  if (e == 32767) return kColourPenMark;
  const int32_t r = cols_per_row_;
  if (e > 1000 && e < 2000) return int16_t(-(a % r));
  int32_t pen = c.source == 1 ? a : e;
  int16_t colour = 0, width = 0;
  int32_t n = pen_decode(pen, colour, width) ? colour : pen % r;
  if (n == 0) n = r;
  // Keep the colour readable against the window background.
  uint8_t rgb[4];
  if (c.contrast && colour_get(n, rgb)) {
    int sum = rgb[0] + rgb[1] + rgb[2];
    if (c.window_type == 0 ? sum < 10 : sum > 755) return c.plain;
  }
  return int16_t(n);
}

// A fill or image in a direct colour (1..255, colour number c + 257).
int16_t Engine::vo_color_raw_get(int16_t direct, int16_t e) {
  const ColourState& c = colour_;
  if (c.window_type == 2) return c.forced != 0 ? c.forced : c.plain;
  if (c.forced != 0) return c.forced;
  if (e == 0) return kColourPenZero;
  if (e == 32767) return kColourPenMark;
  uint8_t rgb[4];
  if (c.contrast && colour_get(direct + 257, rgb)) {
    int sum = rgb[0] + rgb[1] + rgb[2];
    if (c.window_type == 0 ? sum < 10 : sum > 755) return c.plain;
  }
  return direct;
}

// 903 highlight, 904 end highlight, 905 erase on, 906 erase off, 907 lock
// on, 908 lock off.
void Engine::colour_forced(int16_t code) {
  ColourState& c = colour_;
  switch (code) {
    case 903: if (c.forced != c.erase) c.forced = c.plain; break;
    case 904: if (c.forced != c.erase) c.forced = 0; break;
    case 905:
      if (!c.locked) {
        c.saved = c.forced;
        c.forced = c.erase;
      }
      break;
    case 906: if (!c.locked) c.forced = c.saved; break;
    case 907:
      c.saved = c.forced;
      c.forced = c.lock;
      c.locked = true;
      break;
    case 908:
      c.forced = c.saved;
      c.locked = false;
      break;
    default: break;
  }
}

void Engine::colour_mark() {
  if (colour_.forced != colour_.plain) colour_.forced = kColourPenMark;
}
void Engine::colour_unmark() {
  if (colour_.forced != colour_.plain) colour_.forced = 0;
}
int16_t Engine::colour_take_and_mark() {
  int16_t f = colour_.forced;
  if (f == 0) colour_.forced = kColourPenMark;
  return f;
}

// The pen palette (one entry a pen of the first row, black where a pen has
// no colour) and the direct-colour palette (colours 258..512).
void Engine::pen_palette_make() {
  const int32_t r = cols_per_row_;
  pen_palette_.rgb.assign(size_t(r), {0, 0, 0});
  for (int32_t k = 1; k <= r; ++k) {
    int16_t colour = 0, width = 0;
    uint8_t rgb[4];
    if (pen_decode(k, colour, width) && colour_get(colour, rgb))
      pen_palette_.rgb[size_t(k - 1)] = {rgb[0], rgb[1], rgb[2]};
  }
  pen_palette_.made = true;
  direct_palette_.rgb.assign(255, {0, 0, 0});
  for (int k = 1; k <= 255; ++k) {
    uint8_t rgb[4];
    if (colour_get(k + 257, rgb)) direct_palette_.rgb[size_t(k - 1)] = {rgb[0], rgb[1], rgb[2]};
  }
  direct_palette_.made = true;
}

void Engine::pen_palette_free() {
  pen_palette_ = Palette{};
  direct_palette_ = Palette{};
}

int Engine::palette_index(bool direct, uint8_t r, uint8_t g, uint8_t b) const {
  return (direct ? direct_palette_ : pen_palette_).index_of(r, g, b);
}

}  // namespace dbeng
