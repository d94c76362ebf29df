/*
 * Keeps the pen, brush and two fonts last used in a DrawTools and creates a new object only when
 * the requested properties differ from the stored ones. Each use_ function first binds the tools
 * to the port, then reuses or replaces the object, and finally selects it. The tools own the
 * handles they made, apart from the null brush, and free_tools must be called to give them back.
 * Font descriptions are built by font_spec, which use_font shares with code that only measures.
 */
#include "y4shtgfx/tools.h"

#include <cstring>

#include "measure.h"

namespace shtgfx {

namespace {

// Objects made on another port are forgotten (that port owns them).
void bind(DrawTools& t, Port& p) {
  if (t.port == p.serial()) return;
  t.pen.made = t.brush.made = t.font[0].made = t.font[1].made = false;
  t.port = p.serial();
}

int32_t pen_style(int32_t kind) {
  switch (kind) {
    case 0: return kPsNull;
    case 2: return kPsDash;
    case 3: return kPsDot;
    case 4: return kPsDashDot;
    case 5: return kPsDashDotDot;
    default: return kPsSolid;
  }
}

// Kind 1 is the port's own null brush, which was not created here and so is not deleted. Kind 0 is
// solid and 3 is a pattern.
void drop_brush(DrawTools& t, Port& p) {
  if (t.brush.made && t.brush.kind != 1) p.delete_object(t.brush.handle);
  t.brush.made = false;
}

const char* const kFallbackFace = "ＭＳ 明朝";

}  // namespace

void use_pen(DrawTools& t, Port& p, int32_t kind, int32_t width, uint32_t colour) {
  bind(t, p);
  // The comparison uses the requested kind, not the style it maps to.
  if (!t.pen.made || t.pen.kind != kind || t.pen.width != width || t.pen.colour != colour) {
    if (t.pen.made) p.delete_object(t.pen.handle);
    t.pen = {true, p.create_pen(pen_style(kind), width, colour), kind, width, colour};
  }
  p.select(t.pen.handle);
}

void use_null_brush(DrawTools& t, Port& p) {
  bind(t, p);
  if (!t.brush.made || t.brush.kind != 1) {
    drop_brush(t, p);
    t.brush = {true, p.null_brush(), 1, 0, 0};
  }
  p.select(t.brush.handle);
}

void use_solid_brush(DrawTools& t, Port& p, uint32_t colour) {
  bind(t, p);
  if (!t.brush.made || t.brush.kind != 0 || t.brush.colour != colour) {
    drop_brush(t, p);
    t.brush = {true, p.create_solid_brush(colour), 0, colour, 0};
  }
  p.select(t.brush.handle);
}

// Fills an 8 by 8 tile, white where no dot is set; an unknown pattern number leaves it all white.
// Patterns 1 to 5 grow denser, with 1, 4, 8, 16 and 32 dots.
void pattern_bitmap(int32_t pattern, uint32_t colour, uint32_t out[64]) {
  for (int i = 0; i < 64; ++i) out[i] = 0xFFFFFF;
  // a 1-dot line from (x1, y1) to, not including, (x2, y2)
  auto line = [&](int x1, int y1, int x2, int y2) {
    int dx = x2 - x1, dy = y2 - y1;
    // The longer axis sets the number of dots, and dots outside the tile are clipped. With the end
    // point excluded, (3,3) to (3,4) is a single dot.
    int n = std::max(std::abs(dx), std::abs(dy));
    for (int k = 0; k < n; ++k) {
      int x = x1 + (n ? dx * k / n : 0), y = y1 + (n ? dy * k / n : 0);
      if (x >= 0 && x < 8 && y >= 0 && y < 8) out[y * 8 + x] = colour;
    }
  };
  switch (pattern) {
    case 1: line(3, 3, 3, 4); break;
    case 2:
      for (auto [x, y] : {std::pair{2, 2}, {2, 6}, {6, 2}, {6, 6}}) line(x, y, x + 1, y);
      break;
    case 3:
      for (auto [x, y] : {std::pair{2, 2}, {2, 3}, {2, 6}, {2, 7}, {6, 2}, {6, 3}, {6, 6}, {6, 7}})
        line(x, y, x + 1, y);
      break;
    case 4:
      // Odd columns on even rows, 16 dots; the pass with j at 8 falls outside the tile.
      for (int i = 1; i <= 8; i += 2)
        for (int j = 0; j <= 8; j += 2) line(i, j, i + 1, j);
      break;
    case 5:
      // Seven diagonals two dots apart, which together set every dot whose x and y differ by an
      // even number: a checkerboard.
      line(6, 0, 8, 2), line(0, 4, 4, 8), line(2, 0, 8, 6), line(0, 0, 8, 8), line(0, 2, 6, 8), line(4, 0, 8, 4),
          line(0, 6, 2, 8);
      break;
    default: break;
  }
}

void use_pattern_brush(DrawTools& t, Port& p, int32_t pattern, uint32_t colour) {
  bind(t, p);
  if (!t.brush.made || t.brush.kind != 3 || t.brush.pattern != pattern || t.brush.colour != colour) {
    drop_brush(t, p);
    // The bits are kept in the tools, not on the stack, so they outlast this call.
    pattern_bitmap(pattern, colour, t.pattern_bits);
    t.brush = {true, p.create_pattern_brush(t.pattern_bits), 3, colour, pattern};
  }
  p.select(t.brush.handle);
}

FontSpec font_spec(const char* face, int32_t height, int32_t style, int32_t direction, int32_t vscale,
                   int32_t hscale) {
  FontSpec f;
  std::string name(face ? face : "", face ? strnlen(face, 32) : 0);
  // On Windows a leading @ picks the variant of a face with glyphs turned for vertical writing.
  // The escapement is in tenths of a degree, so 2700 runs downwards and 900 upwards.
  f.face = direction == 0 ? "@" + name : name;
  f.escapement = direction == 0 || direction == 3 ? 2700 : direction == 4 ? 900 : 0;
  f.weight = style & 1 ? 700 : 400;
  f.italic = style & 2, f.underline = style & 4, f.strike = style & 8;
  int32_t h = height;
  // A width is the average character width, about half the height for normal text, so the full
  // height doubles it and a quarter halves it. Height -20 gives 20 or 5 once the sign is removed
  // below.
  if (hscale > 0) f.width = h;
  else if (hscale < 0) f.width = h / 4;
  // Scaling the height alone would also scale the width, so without a horizontal scale the width
  // is set explicitly.
  if (vscale < 0) {
    f.height = h / 2;
    if (hscale == 0) f.width = f.height;
  } else if (vscale > 0) {
    f.height = h * 2;
    if (hscale == 0) f.width = h / 2;
  } else {
    f.height = h;
  }
  if (f.width < 0) f.width = -f.width;
  return f;
}

// Slot 0 is the font in use and slot 1 the one before it; a hit in slot 1 swaps them. The returned
// reference points into slot 0, so the next call with another font changes what it shows.
const FontSpec& use_font(DrawTools& t, Port& p, const char* face, int32_t height, int32_t style,
                         int32_t direction, int32_t vscale, int32_t hscale) {
  bind(t, p);
  auto same = [&](const DrawTools::FontSlot& s) {
    return s.made && std::strncmp(s.face, face ? face : "", 32) == 0 && s.height == height && s.style == style &&
           s.direction == direction && s.vscale == vscale && s.hscale == hscale;
  };
  if (same(t.font[1])) std::swap(t.font[0], t.font[1]);
  if (!same(t.font[0])) {
    // a new font in the first unused slot, else in place of the second
    int slot = !t.font[0].made ? 0 : !t.font[1].made ? 1 : 1;
    DrawTools::FontSlot& s = t.font[slot];
    if (s.made) p.delete_object(s.handle);
    s = {};
    s.made = true;
    std::strncpy(s.face, face ? face : "", 32);
    s.height = height, s.style = style, s.direction = direction, s.vscale = vscale, s.hscale = hscale;
    s.spec = font_spec(face, height, style, direction, vscale, hscale);
    s.handle = p.create_font(s.spec);
    // The slot keeps the requested face while spec describes the fallback. A repeated request
    // therefore hits the cache, and callers measure with the font actually selected.
    if (s.handle == 0) {
      s.spec = font_spec(kFallbackFace, height, style, direction, vscale, hscale);
      s.handle = p.create_font(s.spec);
    }
    if (slot == 1) std::swap(t.font[0], t.font[1]);
  }
  p.select(t.font[0].handle);
  return t.font[0].spec;
}

// Returns a byte count that ends on a character boundary. Widths are added unrounded, and a
// character that ends exactly at the extent still fits.
int32_t fit_bytes(const FontSpec& f, const char* text, int32_t extent) {
  std::string_view s(text ? text : "");
  double used = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t n = char_len(s, i);
    used += char_advance(f, s.substr(i, n));
    if (used > extent) break;
    i += n;
  }
  return int32_t(i);
}

void free_tools(DrawTools& t) {
  // Tools hold the port's serial, not a pointer, and it is looked up again here. If the lookup
  // yields null, the handles are forgotten without a delete.
  if (Port* p = t.port ? Port::alive(t.port) : nullptr) {
    if (t.pen.made) p->delete_object(t.pen.handle);
    if (t.brush.made && t.brush.kind != 1) p->delete_object(t.brush.handle);
    for (auto& f : t.font)
      if (f.made) p->delete_object(f.handle);
  }
  t = DrawTools{};
}

}  // namespace shtgfx
