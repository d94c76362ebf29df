// Console services of the template (module CONSRV): texts, titles and
// colour layouts at a place of the console window, and the pick-cursor
// patterns of the element fields.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// The text (at most 80 bytes) at a line and column.
void DISP_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80);
// The text (at most 255 bytes) at a line and column.
void DISP_LONG_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255);
// The value right-aligned in `width` cells at a line and column.
void DISP_INTEGER(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
// The window title (at most 80 bytes).
void DISP_TITLE(CCB* ccb, const uint8_t* text80);
// Colour digits, one per cell from the place on, lines separated by CR LF.
void DEF_COLOR(CCB* ccb, int32_t line, int32_t column, const uint8_t* colours80);
// Pick-cursor patterns: mode 1 gives 1, 2, 4; mode 2 gives 3, 3, 3; mode 5
// gives 5, 5, 5; any other mode leaves the cursor as it is.
void PTN_CUR_SET(CCB* ccb, int32_t mode);

}  // extern "C"
