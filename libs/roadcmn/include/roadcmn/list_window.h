// The list display window: a frame of rows composed in memory (the console
// area's ncon_text and ncon_colours, 1560 characters each, indexed from 1;
// row r, column c at stride * r + c + 1, stride = width + 2, every row
// ending in CR LF) with a colour digit per character, shown row ranges at a
// time, and the hit boxes of the window.
//
// Colour codes 0..7 of the placing routines give the digits "4", "5",
// "1", "2", "1", "3", "1", "1"; another code places nothing. A position
// outside the frame (a row outside 0..rows - 1, a column outside
// 0..width - 1) places nothing; a text reaching past the row's end is cut
// there; a range to show outside the frame shows nothing. A frame is at
// most 1560 characters: NCON_DSP_WAKU keeps the rows that fit.
#pragma once

#include <cstdint>

namespace road {

void N_START();
void NCON_DSP_WAKU(int32_t width, int32_t rows);
void NCON_DSP_MOJ_SET(uint8_t kind, int32_t row, int32_t column, const uint8_t* text);
void NCON_DSP_INT_SET(uint8_t kind, int32_t row, int32_t column, int32_t width, int32_t value);
// FMPR(value, places, decimals, mode 0), its first places + decimals + 1
// characters.
void NCON_DSP_REA_SET(uint8_t kind, int32_t row, int32_t column, int32_t places, int32_t decimals,
                      double value);
// `length` characters from index `start` at the console position.
void NCON_HYOJI(int32_t row, int32_t column, int32_t start, int32_t length);
// Rows first..last (CR LF included) at column 0 of console row first.
void NCON_DSP_HYOJI(int32_t first, int32_t last);
// A text shown directly with a console attribute (the buffers untouched).
void NCON_DSP_MOJ_ATTR(uint8_t colour, int32_t attribute, int32_t row, int32_t column, const uint8_t* text);
void NCON_SEL_GET(int32_t& id);
// The text is cut to 20 bytes.
void NCON_SEL_SET(int32_t id, int32_t row1, int32_t column1, int32_t row2, int32_t column2,
                  const uint8_t* text, int32_t code);
void NCON_SEL_ON(int32_t id);
void NCON_SEL_OFF(int32_t id);
void NCON_SEL_CLEAR(int32_t id);
void NCON_END();

}  // namespace road
