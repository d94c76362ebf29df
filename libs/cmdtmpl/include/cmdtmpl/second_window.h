// The second windows of a command (module SUBDISP): up to three small
// console windows beside the command window, kinds 1 to 3, each showing
// lines of text with a colour line each (kind 1 is the area window), and
// the scale guide window on kind 2 (module SDISPLAY).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// All three kinds closed (command start).
void SECOND_WINDOW_INIT(void);
// Closes kinds 1, 2 and 3 (command end).
void SECOND_WINDOW_FINISH(void);
// Opens the window of `kind` (1..3) with w columns and h lines and the
// title (length-prefixed; none when empty) unless it is open already, empties
// the text collected for it and gives the caller a copy of its block.
void SECOND_WINDOW_OPEN(CCB* ccb, int32_t kind, int32_t w, int32_t h, const uint8_t* title);
void SECOND_WINDOW_CLOSE(int32_t kind);
// Adds a text line and its colour line (length-prefixed; each cut to 80
// bytes, never inside a double-byte character). A line that no longer fits
// the 1024-byte buffers is dropped whole, with its colours.
void SECOND_WINDOW_STR_SET(const uint8_t* str, const uint8_t* clr);
// Shows the collected lines from line 0, column 0 of the window; nothing
// is written when no line was set since the open.
void SECOND_WINDOW_OUT(int32_t kind);

// The scale guide window: "<kind name>要素" and the field of the element
// kind `pkd` picked for the scale (kinds 2, 3, 4, 7, 8, 9, 11, 12).
void SCALE_WINDOW_INIT(void);
void SCALE_WINDOW_FINISH(void);
void SCALE_WINDOW_OPEN(CCB* ccb, int32_t pkd);
// The cursor to line 0, two columns before the right edge.
void SCALE_WINDOW_LOCATE(CCB* ccb);
void SCALE_WINDOW_CLOSE(void);

}  // extern "C"
