// Console routines of the write-out command (module CONSRV): text, numbers,
// colours and hit boxes at a row and column, typed fields, function reads,
// text and colour blocks assembled line by line, the centred error window,
// the one-row progress window and the Shift-JIS string helpers.
//
// Every display routine takes the window's console block first; rows and
// columns count from 0. Texts are length-prefixed code page 932 strings
// (pointer to the length byte; "text80" buffers hold 81 bytes, "text255"
// buffers 256).
#pragma once

#include <cstdint>

#include "cmdtmpl/consrv.h"  // DISP_STR, DISP_LONG_STR, DISP_INTEGER
#include "y4conlib/y4conlib.h"

// The command's own console routines of names that other modules also
// use (its hit box ends one column further, its reads set the cursor
// pattern): they live in the command's namespace.
namespace drwexprt {

// One hit box from `column` to `column + width` on the row.
void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t row, int32_t column, int32_t width, int32_t code);
// The reads set the pick cursor 3, 3, 3 and locate first.
// An integer of `width` digits; `code` the ending function; `value` is set
// only when the code is 0.
void GET_HALF_INT(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t* value, int32_t* code);
// Waits for one function; its code.
void GET_FUN_KIND(CCB* ccb, int32_t row, int32_t column, int32_t* code);
// A text field of `width` cells starting from `text80`: code 0 the typed
// text padded to the width; 5 the text emptied and padded; 6 (a pick) the
// buzzer and the text kept; other codes keep the text.
void GET_STR(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text80, int32_t* code);
// The text (rows separated by CR LF) in a window centred on column 40 about
// row 10, the buzzer, a wait for any key or pick, close.
void DISP_ERROR(const uint8_t* text255);

}  // namespace drwexprt

extern "C" {

// ------------------------------------------------------------------ display

// The colours from that place on, one digit per cell (CR LF ends a row).
void DEF_CON_COLOR(CCB* ccb, int32_t row, int32_t column, const uint8_t* digits255);

// The text block: emptied, a line and CR LF appended, written from column 0
// of `row` in one call. The colour block the same, written as colours.
void AP_DISP_START(void);
void AP_DISP_SET(const uint8_t* line255);
void AP_DISP_END(CCB* ccb, int32_t row);
void AP_COLOR_START(void);
void AP_COLOR_SET(const uint8_t* line255);
void AP_COLOR_END(CCB* ccb, int32_t row);

// ------------------------------------------------------------------ windows

// A window of `width` x `height` at (row, column) opened through the
// console's mode-set open; `kind` and `colour` as the console reads them.
void MSG_WIND_OPEN(CCB* ccb, int32_t row, int32_t column, int32_t kind, int32_t colour, int32_t width,
                   int32_t height);
// Height := 1 + the number of CR LF pairs; width := the longest line,
// rounded up to an even number.
void SQR_WIND_WH(const uint8_t* text255, int32_t* width, int32_t* height);
// The one-row progress window: opened at (row, column), sized to each text
// shown, closed.
void TMP_WND_OPN(int32_t row, int32_t column);
void TMP_WND_MSG_INS(const uint8_t* text255);
void TMP_WND_CLS(void);

// ---------------------------------------------------------- string helpers

// The byte is a Shift-JIS first byte (81-9F, E0-FC); Y4APPKIT's console
// services (y4appkit/consrv0.h).
bool ISZENKAKULEFT(uint8_t byte);
// Cut after the last whole character within `width` (0 to 80) bytes, then
// padded with blanks to the width.
void STRINGFORMAT(uint8_t* text80, int32_t width);
// "a" to "z" upper-cased in place; double-byte characters untouched.
void LARGE_STRING(uint8_t* text255);
// The digits of the text read left to right as a decimal number, other
// characters skipped; negative when the text holds a "-" anywhere.
int32_t STR_TO_INT(const uint8_t* text255);

}  // extern "C"
