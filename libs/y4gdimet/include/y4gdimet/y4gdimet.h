// Y4GDIMET, the GDI metafile drawing library: draws one drawing into an
// enhanced metafile file, or through one into a placeable Windows-metafile
// file, for the drawing-to-metafile converter.
//
// Drawing units are 0.01 mm with y up; angles of strings tenths of a
// degree. Every colour is a pair (layer, colour number): the colour number
// names an entry of the pen table (lines, strings, markers) or the paint
// table (fills), the layer selects the overrides of the drawing
// conditions (jken_ini_read). Names are zero-terminated code page 932
// texts, files suite paths. One metafile is made at a time per process,
// on the caller's thread.
#pragma once

#include <cstdint>

#include "metafile/lineattr.h"

extern "C" {

using metafile::LINEATTR;

// _CLIPBOARDPUTINIT2@36: starts the metafile of a drawing `width` x
// `height`. `direct` (low byte) set: the enhanced metafile goes straight
// to `out`; clear: `out` gets a placeable Windows metafile at the finish.
// `switch16` (low byte) set scales a drawing above 32000 units down to
// 16-bit coordinates. `second`, `work`, `unused1` and `unused2` are not
// read (the recording is kept in memory, no work file is made). 1 when
// open, 0 when `out` cannot be a file (no name, or no such folder).
int32_t CLIPBOARDPUTINIT2(const char* out, const char* second, const char* work, int32_t direct, int32_t switch16,
                          int32_t unused1, int32_t unused2, int32_t width, int32_t height);
// _CLIPBOARDPUTFINISH2@4: ends the metafile and writes the output file
// (whole or not at all). Always 0.
int32_t CLIPBOARDPUTFINISH2(int32_t direct);

// _GDISETPALETTECOLORCNT@8: the colour count (1 to 256; other values are
// ignored) of the pen table (table 0) or the paint table. Answers the
// table's count.
int32_t GDISETPALETTECOLORCNT(int32_t table, int32_t count);
// _GDISETPALETTECOLOR@12: entry `index` (0 <= index < count) as 0x00BBGGRR.
int32_t GDISETPALETTECOLOR(int32_t table, int32_t index, uint32_t color);

// Drawing operations (all answer 0). `t` is a line-type number; `r1`..`r3`
// are not read.
int32_t GDILINE(int32_t layer, int32_t color, int32_t t, int32_t r1, int32_t r2, int32_t r3, int32_t x1, int32_t y1,
                int32_t x2, int32_t y2);
int32_t GDILINE_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2);
int32_t GDIPOINTARC(int32_t layer, int32_t color, int32_t t, int32_t r1, int32_t r2, int32_t r3, int32_t cx,
                    int32_t cy, int32_t r, int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir);
int32_t GDIPOINTARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r,
                       int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir);
int32_t GDIRECTARC(int32_t layer, int32_t color, int32_t t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                   int32_t sy, int32_t ex, int32_t ey, int32_t dir);
int32_t GDIRECTARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t x, int32_t y, int32_t w, int32_t h,
                      int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t dir);
int32_t GDIFULLARC(int32_t layer, int32_t color, int32_t t, int32_t r1, int32_t r2, int32_t r3, int32_t cx,
                   int32_t cy, int32_t r);
int32_t GDIFULLARC_EX(int32_t layer, int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r);
int32_t GDIPOLYLINES(int32_t layer, int32_t color, int32_t t, int32_t r1, int32_t r2, int32_t r3);
int32_t GDIPOLYLINES_EX(int32_t layer, int32_t color, const LINEATTR* attr);
int32_t GDIPOLYLINEM(int32_t x, int32_t y);
int32_t GDIPOLYLINEM_EX(int32_t x, int32_t y);
int32_t GDIPOLYLINEE();
int32_t GDIPOLYLINEE_EX();
int32_t GDISTRING(int32_t layer, int32_t color, const char* face, int32_t height, int32_t angle, int32_t x,
                  int32_t y, const char* text);
int32_t GDISTRING_EX(int32_t layer, int32_t color, const char* face, int32_t height, int32_t ratio, int32_t italic,
                     int32_t angle, int32_t x, int32_t y, const char* text);
int32_t GDIMARKER(int32_t layer, int32_t color, int32_t x, int32_t y);
int32_t GDIPAINTSTART(int32_t layer, int32_t color, int32_t pattern);
int32_t GDIPAINTSTART_POINT(int32_t layer, int32_t pen_color, int32_t pattern);
int32_t GDIPAINTEND();

// _jken_ini_read@4: reads the drawing conditions (null: resets them).
int32_t jken_ini_read(const char* file);
int32_t jken_color_mode();
int32_t jken_style_mode();
int32_t jken_width_mode();

}  // extern "C"
