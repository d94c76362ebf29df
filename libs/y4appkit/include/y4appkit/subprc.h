// Text and path utilities of the attribute and code-table screens (module
// SUBPRC). Texts are length-prefixed code page 932 strings (256-byte
// buffers unless named otherwise). Lead bytes of these routines: 0x80-0xA0
// and 0xDE-0xFF.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// A one-row hit area from (row, column) over `width` cells that returns `code`.
void ZOK_SET_HIT_FUNC(CCB* ccb, int32_t list, int32_t row, int32_t column, int32_t width,
                      int32_t code);
// The file name alone: up to the first ":" and up to the last "\" removed.
// A path is a suite path of at most 80 characters: a longer one answers 1
// and is left as it was; 0 done.
int32_t DEL_DRIVE(uint8_t* path);
// The name (DEL_DRIVE) in the work folder, cut to 80 characters.
void ZOKSEI_WORKFULL(uint8_t* name);
// The value as decimal text, blanks in front up to `width`; a longer number
// stays whole.
void ZOK_INTSTR(int32_t value, int32_t width, uint8_t* text);
// Digits of the first 80 characters from the left; each "-" turns the sign;
// other characters are passed over.
int32_t ZOK_STRINT(const uint8_t* text);
// A real as text: integer part right-aligned in `width`, then `decimals1`-1
// decimals; methods 0 half up, 1 cut, 2 up, 3 half to even, 4 to fives
// (others round as 0).
void ZOK_RELSTR(double value, int32_t width, int32_t decimals1, int32_t method, uint8_t* text);
// Cut or blank padded to `width` bytes; widths outside 0 to 255 answer 1
// and leave the text as it was; 0 done.
int32_t ZOK_STRING_FORMAT(uint8_t* text, int32_t width);
bool ZOK_ZENKAKU(uint8_t byte);
// Cut to `width` bytes without splitting a character, then blank padded to
// exactly `width`; widths outside 0 to 255 answer 1 and leave the text; 0 done.
int32_t ZOK_STR_CUT(uint8_t* text, int32_t width);

}  // extern "C"
