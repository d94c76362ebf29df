// Console service module CONSRV0: a message block and a colour block of
// 512 bytes, text, integer and colour output at a line and column, an
// integer field, a hit-box shortcut, fixed-width text fitting, number
// texts, a centred window and a confirmation window.
//
// The module is one object library (`y4appkit_consrv0`) that Y4APPKIT
// links and the field-book database editor can compile in as it is. Lead
// bytes of this module: 0x81-0x9F and 0xE0-0xFC (qor::LeadSet::Cp932).
// Lines and columns count from 0; texts are length-prefixed code page 932
// strings (`text80`: 81-byte buffers, at most 80 bytes used or written).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// Blocks: each line is kept with CR LF; a line that does not fit whole in
// the 512 bytes is refused (the block stays as it was). Showing a block
// without a line shows nothing; showing keeps the block.
void AP_DISP_START0(void);
void AP_DISP_SET0(const uint8_t* line80);
void AP_DISP_END0(CCB* ccb, int32_t start_line);
void AP_COLOR_START0(void);
void AP_COLOR_SET0(const uint8_t* line80);
void AP_COLOR_END0(CCB* ccb, int32_t start_line);

void DISP_LONG_STR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255);
void DISP_STR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80);
void DISP_INTEGER0(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
// One reading of the console's integer field straight into `value`; the
// status and the point read with it.
void GET_INTEGER0(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value,
                  double* x, double* y, double* radius, int32_t* status);
void DEF_CON_COLOR0(CCB* ccb, int32_t line, int32_t column, const uint8_t* digits255);
void SET_HIT_FUNC0(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width,
                   int32_t code);

bool ISZENKAKULEFT0(uint8_t byte);
// The same test under the name the commands' string helpers call it by.
bool ISZENKAKULEFT(uint8_t byte);
// Cut to whole characters within `width` bytes (0 to 80), then padded with
// blanks to the width.
void STRINGFORMAT0(uint8_t* text80, int32_t width);
// Digits in order, other characters skipped; any "-" makes it negative.
int32_t STR_TO_INT0(const uint8_t* text80);
// Lines and width (made even, with at least one free cell) of a window for
// a text of lines separated by CR LF.
void SQR_WIND_SIZ(int32_t* lines, int32_t* width, const uint8_t* text80);
// Opens a window of `width` by `lines` at (top line, left column), colour 4.
void CON_LOCATE_OPEN0(CCB* ccb, int32_t left, int32_t top, int32_t width, int32_t lines);
// Shows the message in a centred window with the prompt "確認してください"
// and waits for a key: true for the end keys 5 and 8.
bool ERROR_KAKUNIN0(const uint8_t* message80);

}  // extern "C"
