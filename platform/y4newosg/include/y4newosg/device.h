// The device contexts of the window side: a bitmap and a log of the lines
// drawn on it, both in a named shared block of the session, so every
// process of the session that holds the context's number draws on (and
// reads) the same bitmap. The calls stand in for the few pen calls the
// suite's rubber band makes: raster mode, pens, move and line.
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// Raster modes (SetROP2).
enum : int32_t { OSGDC_R2_NOTXORPEN = 10, OSGDC_R2_COPYPEN = 13 };
// The pen every new context holds (black, solid, width 0); never deleted.
enum : int32_t { OSGDC_STOCK_BLACK_PEN = 0x00800000 };

// One logged line: ends, the raster mode and the pen colour (0x00BBGGRR)
// it was drawn with.
struct QOR_PACKED OsgDcLine {
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
  int32_t rop2;
  uint32_t colour;
};
QOR_RECORD(OsgDcLine, 24);

// Makes a context of width x height pixels (1..4096 each), painted white,
// mode copy, the stock pen selected. Answers its number (positive, unique
// in the session) or 0.
int32_t osgdc_create(int32_t width, int32_t height);
// Width and height of a context (false when there is none of that number).
bool osgdc_size(int32_t dc, int32_t* width, int32_t* height);

// SetROP2: 10 or 13; answers the previous mode, 0 (and no change) for any
// other mode or an unknown context.
int32_t osgdc_set_rop2(int32_t dc, int32_t mode);
int32_t osgdc_rop2(int32_t dc);
// CreatePen: a pen of the session (style kept, every pen draws solid one
// pixel wide); 0 when the pen table is full.
int32_t osgdc_create_pen(int32_t style, int32_t width, uint32_t colour);
// SelectObject for pens: answers the pen it replaces, 0 (no change) for an
// unknown context or pen.
int32_t osgdc_select_pen(int32_t dc, int32_t pen);
// DeleteObject for pens: false for the stock pen, an unknown pen or a pen
// selected into a context.
bool osgdc_delete_pen(int32_t pen);
bool osgdc_pen_exists(int32_t pen);
int32_t osgdc_current_pen(int32_t dc);
// MoveToEx (previous position to *px, *py when given) and LineTo: the line
// runs from the current position to (x, y), its last pixel not drawn, and
// is logged; the position becomes (x, y).
bool osgdc_move_to(int32_t dc, int32_t x, int32_t y, int32_t* px, int32_t* py);
bool osgdc_line_to(int32_t dc, int32_t x, int32_t y);

// Pixel (0x00BBGGRR; 0xFFFFFFFF outside or without a context).
uint32_t osgdc_pixel(int32_t dc, int32_t x, int32_t y);
// Copies the bitmap, top row first, into `pixels` (width x height words).
bool osgdc_get_pixels(int32_t dc, uint32_t* pixels);
// Paints the whole bitmap in one colour and empties the log.
bool osgdc_clear(int32_t dc, uint32_t colour);
// Lines logged since the context was made or cleared (also those past the
// log's capacity of 65536, which are counted but not kept).
int32_t osgdc_log_count(int32_t dc);
bool osgdc_log_get(int32_t dc, int32_t index, OsgDcLine* line);
bool osgdc_log_clear(int32_t dc);

}  // extern "C"
