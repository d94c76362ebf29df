// Console field services of the library (module CONSRV): a colour block
// and a message block collected line by line and shown in one call, output
// at a line and column, typed fields with range checks that also take a
// number or text picked in the drawing, a point field, a hit-box shortcut
// and a one-line error window; the number texts those fields use.
//
// Every console routine takes the window's console control block first;
// lines and columns count from 0. Texts are length-prefixed code page 932
// strings: `text80` buffers hold 81 bytes (at most 80 are used or written),
// `text255` 256. Lead bytes of this module: 0x80-0xA0 and 0xDE-0xFF
// (qor::LeadSet::Wide).
//
// Task programs that link the common console modules (libs/taskwin) have
// DSP_CLR_SET, DSP_CLR_STT, DSP_MSG_INT, DSP_MSG_SET and DSP_MSG_STT of
// their own, with other arguments. Code inside this library calls the
// internal forms (src/consrv_internal.h), so its calls stay with these.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------------ colour and message

// The blocks hold 2048 bytes each; every line is kept with CR LF. A line
// that does not fit whole is refused (the block stays as it was).
void DSP_CLR_INT(void);
void DSP_MSG_INT(void);
// A line of colour digits, one per cell (text80).
void DSP_CLR_SET(const uint8_t* line80);
void DSP_MSG_SET(const uint8_t* line80);
// Shows the block from `start_line`, column 0, without its last CR LF; an
// empty block shows nothing. The block is kept.
void DSP_CLR_STT(CCB* ccb, int32_t start_line);
void DSP_MSG_STT(CCB* ccb, int32_t start_line);

// ------------------------------------------------------------------ output

void DSP_STR_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255);
// Colour digits from (line, column), the cells' own colours in force.
void SET_CON_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* digits255);
void DSP_INT_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void DSP_REL_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double value);
// The text in an attribute, then attribute 0 again.
void DSP_STR_ATTR_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255,
                     int32_t attribute);
void DSP_STR_SP_ATTR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255,
                     int32_t attribute);

// ------------------------------------------------------------------ fields

// Waits for a function key at (line, column).
void GET_FUN_SP(CCB* ccb, int32_t line, int32_t column, int32_t* status);
// A hit box of one line, `width` cells from (line, column), answering `code`.
void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width,
                  int32_t code);
// Reads until a value in [minimum, maximum] is typed or picked (status 0,
// `value` set) or another status ends the field (value unchanged). A pick
// takes the number of a text picked in the drawing; a pick without one, or
// a value out of range, reads the field again.
void GET_INT_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t minimum,
                int32_t maximum, int32_t* value, int32_t* status);
void GET_REL_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double minimum, double maximum, double* value, int32_t* status);
// One reading of a text of `width` cells (text80): typed (status 0) or
// picked (a string element's text without its blanks; status 0) text is
// padded with blanks to the width; status 5 gives the width in blanks;
// other statuses, and a pick that finds no text (status 6), leave it.
void GET_STR_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, uint8_t* text80,
                int32_t* status);
// One reading of a point: on a pick (returned as status 0) the read point,
// in entity coordinates under cursor pattern 2, on the console's grid under
// pattern 4; other statuses leave X and Y.
void GET_XY_SP(CCB* ccb, int32_t line, int32_t column, double* x, double* y, int32_t* status);
// A one-line error window (colour 6) with the buzzer, closed by any key.
void DSP_ERROR(const uint8_t* message80);

// ------------------------------------------------------------- number texts

// Digits in order, other characters skipped; each "-" inverts the sign.
int32_t STR_INT(const uint8_t* text80);
// Blanks removed, a leading "-" for the sign, the integer part before the
// first "." and the decimal value of what follows it.
double STRREL(const uint8_t* text80);
// Whether the byte is a lead byte (0x80-0xA0, 0xDE-0xFF).
bool ZENKAKU(uint8_t byte);
// Keeps the number characters of a text: "-", "." and digits, half-width or
// full-width (turned half-width). False, the text unchanged, when none is
// there or the text ends in a lead byte.
bool INTMOJI(uint8_t* text80);
// The text of a string element picked at (x, y) within `radius` in the
// kept drawing: `first` true starts a new pick (and is set false), false
// takes the next candidate. No element is taken twice in one pick; false
// when the candidates run out or no drawing is kept.
bool PICK_MOJIRETSU(bool* first, double x, double y, double radius, uint8_t* text80);
// The number of the first picked text that holds one.
bool PICK_SEISUU(double x, double y, double radius, int32_t* value);
bool PICK_JISSUU(double x, double y, double radius, double* value);
// Cut to whole characters within `width` bytes (0 to 80), then padded with
// blanks to the width.
void STRING_FORMAT(uint8_t* text80, int32_t width);
// Trailing half-width blanks removed (full-width blanks stay).
void RTRIM(uint8_t* text255);

}  // extern "C"
