// Texts laid out in a rectangle: font, size, spacing, style, five writing
// directions, alignment, wrapping and tagged runs; chart cell texts.
#pragma once

#include <cstdint>

#include "y4cdocio/records.h"
#include "y4shtgfx/tools.h"

// Writing directions.
enum : uint8_t { kDirVertical = 0, kDirHorizontal = 1, kDirRightToLeft = 2, kDirTurnedDown = 3, kDirTurnedUp = 4 };
// Draw modes: 0 screen, 4 screen with guides, 1 printing; the header and
// footer also take 2 (screen, 5 mm offset) and 3 (printer).
enum : int32_t { kModeScreen = 0, kModePrint = 1, kModeScreenOffset = 2, kModePrinter = 3, kModeGuides = 4 };

extern "C" {

// Lays out and draws a tagged text in the rectangle (0.1 mm, already at the
// page origin and inside the margins). Mode 1 is printing.
void Text_Out_Ap(DrawTools* tools, SHTDC dc, int32_t mode, double zoom, const char* face, uint16_t spacing,
                 uint16_t size, uint32_t colour, uint8_t style, uint8_t direction, uint8_t h_align,
                 uint8_t v_align, uint8_t wrap, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char* text);
// A chart cell's text: a centred alignment drops the margins of its axis,
// margins apply only where they leave room; colour 0 when monochrome.
void DrwCellStr(DrawTools* tools, SHTDC dc, CdaDoc* doc, int32_t mode, double zoom, int32_t monochrome,
                int32_t left, int32_t top, int32_t right, int32_t bottom, const CdaCellAttr* attr,
                const char* text);
}

namespace shtgfx {

// The cell-display setting: 1 shows unwrapped numbers that do not fit in
// red, struck out. Read by the page drawing; in force until read again.
void set_cell_display(bool on);
bool cell_display();

// Shrinks (l, t, r, b) by margins where they leave room (normalised first).
void apply_margins(int32_t& l, int32_t& t, int32_t& r, int32_t& b, int32_t ml, int32_t mt, int32_t mr,
                   int32_t mb);

}  // namespace shtgfx
