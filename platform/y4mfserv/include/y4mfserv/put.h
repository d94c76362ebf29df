// Y4MFSERV's put face: a drawing drawn into an enhanced metafile that goes
// to the clipboard and, when named, to an ".EMF" or ".WMF" file. Drawing
// units are 0.01 mm with y up; names are zero-terminated code page 932
// suite paths. One put sequence per process at a time.
#pragma once

#include <cstdint>

#include "metafile/lineattr.h"

extern "C" {

using metafile::LINEATTR;

// _CLIPBOARDPUTINIT@36: opens the metafile of the drawing rectangle
// (left, top, right, bottom). `out`: "" for the clipboard only, a name
// holding ".WMF" or ".EMF" (upper case; ".WMF" wins) for that file too.
// `pen_file` (GPALET.FIL form) and `paint_file` (HPCPAINT.CLR form) give
// the colours. 0; -5 for a name without either extension; -3 when a
// colour file cannot be read (the metafile stays open).
int32_t CLIPBOARDPUTINIT(const char* out, const char* pen_file, const char* paint_file, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, int32_t unused1, int32_t unused2);
// _CLIPBOARDPUTINIT_EX@36: the same with colour records (a 16-bit count,
// two bytes not read, then blue, green, red per entry) instead of files.
int32_t CLIPBOARDPUTINIT_EX(const char* out, const uint8_t* pen_colors, const uint8_t* paint_colors, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, int32_t unused1, int32_t unused2);
// _CLIPBOARDPUTWCLRTYPE@4: 2 monochrome, anything else colour. 1.
int32_t CLIPBOARDPUTWCLRTYPE(int32_t type);
// _CLIPBOARD32BITTO16BITSET@4: the 16-bit switch (low byte). The low byte.
int32_t CLIPBOARD32BITTO16BITSET(int32_t on);
// _CLIPBOARDSETCADDISPMODE@4: display mode 0, 1 or 2 of the open metafile. 0.
int32_t CLIPBOARDSETCADDISPMODE(int32_t mode);
// _CLIPBOARDPUTFINISH@4: the file (when named) and the clipboard get the
// metafile. 0; -4 when the file cannot be written (the clipboard is then
// untouched); -1 when the clipboard cannot be opened or written.
int32_t CLIPBOARDPUTFINISH(int32_t owner_choice);
// _CLIPBOARDACCESS@0: 1 when the clipboard (opened by the caller) holds
// an enhanced metafile.
int32_t CLIPBOARDACCESS();

// The drawing operations of the put face (all answer 0 but GDIMARKER).
int32_t GDIPAINTSTART(int32_t color, int32_t pattern);
int32_t GDIPAINTSTART_ARROW(int32_t color);
int32_t GDIPAINTEND();
int32_t GDILINE(int32_t color, int32_t t, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t GDILINE_EX(int32_t color, const LINEATTR* attr, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t GDIPOINTARC(int32_t color, int32_t t, int32_t cx, int32_t cy, int32_t r, int32_t sx, int32_t sy, int32_t ex,
                    int32_t ey, int32_t dir);
int32_t GDIRECTARC(int32_t color, int32_t t, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy,
                   int32_t ex, int32_t ey, int32_t dir);
int32_t GDIRECTARC_EX(int32_t color, const LINEATTR* attr, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                      int32_t sy, int32_t ex, int32_t ey, int32_t dir);
int32_t GDIFULLARC(int32_t color, int32_t t, int32_t cx, int32_t cy, int32_t r);
int32_t GDIFULLARC_EX(int32_t color, const LINEATTR* attr, int32_t cx, int32_t cy, int32_t r);
int32_t GDIPOLYLINES(int32_t color, int32_t t);
int32_t GDIPOLYLINES_EX(int32_t color, const LINEATTR* attr);
int32_t GDIPOLYLINEM(int32_t x, int32_t y);
int32_t GDIPOLYLINEM_EX(int32_t x, int32_t y);
int32_t GDIPOLYLINEE();
int32_t GDIPOLYLINEE_EX();
// `face`: a face name ("QOR-FONT<n>" names a suite font).
int32_t GDISTRING(int32_t color, const char* face, int32_t height, int32_t angle, int32_t x, int32_t y,
                  const char* text);
// `font`: a font record whose first 32 bytes are the face name.
int32_t GDISTRING_EX(int32_t color, const char* font, int32_t height, int32_t ratio, int32_t italic, int32_t angle,
                     int32_t x, int32_t y, const char* text);
// The colour the marker's pixel got.
int32_t GDIMARKER(int32_t color, int32_t x, int32_t y);

}  // extern "C"
