// The fill type and colour picker of the paint kind: a small console
// window ("カラーとタイプを選択") beside a temporary viewer that shows a copy
// of the palette drawing "COLORPIC.TBL" of folder 3. The type (pattern
// 0..200) and the colour (0..255) are typed, stepped, or picked from the
// palette's cells; the type cells are drawn into the copy in the current
// colour, with a sample of the current fill and a frame round each
// current cell.
#pragma once

#include <cstdint>
#include <vector>

namespace attrchng {

inline constexpr int32_t kPaletteTypeMax = 200;
inline constexpr int32_t kPaletteColourMax = 255;

// The top-left corner of cell n of the colour table (colour true) or of
// the type table; a cell is 15 wide and 10 high.
struct PaletteCorner {
  double x, y;
};
PaletteCorner palette_cell(int32_t n, bool colour);
// The table a palette point lies in: 1 the colour table (x below 210), 0
// the type table.
int32_t palette_table_of(double x);

// The stored record of a fill (kind 16) over the rectangle (x1, y1)-(x2,
// y2): the head (kind, layer, view field, pen), the face attribute number,
// then 50-byte parts: the bounding circle (kind 4: centre and radius) and
// the four sides (kind 2).
std::vector<uint8_t> rect_fill_record(int16_t layer, int16_t vfno, int16_t pen, int16_t face, double x1,
                                      double y1, double x2, double y2);
// Appends stored bytes to the drawing as a new element; its number.
int32_t append_record(uint8_t* dbcb, const std::vector<uint8_t>& bytes);

}  // namespace attrchng

extern "C" {

// The picker with the given colour and type (mode 1: both numbers and the
// confirmation in use). The numbers are written back whenever the user
// changed either, also on a cancel; true when the user confirmed (5, 8).
bool COLORPICK(int32_t mode, int32_t* colour, int32_t* type);
// Closes the picker when it is open (the command's end).
void COLORPICKFINISH(void);

}  // extern "C"
