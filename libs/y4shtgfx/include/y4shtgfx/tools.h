// The drawing-tool set: the pen, brush and two fonts every drawing routine
// of the library draws with, made on a port only when their attributes
// change, and where the last text drawn started and ended.
#pragma once

#include <cstdint>
#include <string>

#include "y4shtgfx/port.h"

// A device context of the exports: a drawing port (shtgfx::Port*).
typedef void* SHTDC;

struct DrawTools {
  struct PenSlot {
    bool made = false;
    uint32_t handle = 0;
    int32_t kind = 0, width = 0;
    uint32_t colour = 0;
  } pen;
  struct BrushSlot {
    bool made = false;
    uint32_t handle = 0;
    int32_t kind = 0;  // 0 solid, 1 null, 3 pattern
    uint32_t colour = 0;
    int32_t pattern = 0;
  } brush;
  struct FontSlot {
    bool made = false;
    uint32_t handle = 0;
    char face[33] = {};
    int32_t height = 0, style = 0, direction = 0, vscale = 0, hscale = 0;
    shtgfx::FontSpec spec;
  } font[2];  // most recently used first
  uint32_t pattern_bits[64] = {};  // the pattern of the current pattern brush
  int32_t start_x = 0, start_y = 0, end_x = 0, end_y = 0;  // the last text drawn
  uint64_t port = 0;  // serial of the port the objects were made on
};

namespace shtgfx {

// Pen of a line kind (0 null, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
// any other solid), width in dots and colour, selected.
void use_pen(DrawTools& t, Port& p, int32_t kind, int32_t width, uint32_t colour);
void use_null_brush(DrawTools& t, Port& p);
void use_solid_brush(DrawTools& t, Port& p, uint32_t colour);
// The 8 x 8 pattern brush (patterns 1 to 5; any other is white).
void use_pattern_brush(DrawTools& t, Port& p, int32_t pattern, uint32_t colour);
// The pattern's pixels (0x00BBGGRR, top row first).
void pattern_bitmap(int32_t pattern, uint32_t colour, uint32_t out[64]);
// The font of a face, height (dots, negative: the character height),
// style bits, direction and vertical and horizontal scales; selected.
// Answers the logical font made.
const FontSpec& use_font(DrawTools& t, Port& p, const char* face, int32_t height, int32_t style,
                         int32_t direction, int32_t vscale, int32_t hscale);
// The logical font those attributes make (no port involved).
FontSpec font_spec(const char* face, int32_t height, int32_t style, int32_t direction, int32_t vscale,
                   int32_t hscale);
// Number of bytes of `text` that fit in `extent` dots with the font, one
// fewer when the last one would be a lead byte.
int32_t fit_bytes(const FontSpec& f, const char* text, int32_t extent);
// Deletes the tool set's objects (on the port they were made on).
void free_tools(DrawTools& t);

}  // namespace shtgfx
