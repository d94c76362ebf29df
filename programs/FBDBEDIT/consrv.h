// The editor's console service: colour and text rows collected and written
// in one call each, hit boxes collected and handed over as one array,
// output and typed input at a row and column (a value may also be taken
// from a text picked in the drawing), number texts, fixed-width texts that
// keep double-byte characters whole, and the warning and renumbering
// conflict windows.
//
// The routines are the editor's own (other modules of the suite have
// routines of these names with other rules): a source that also includes
// y4appkit/consrv.h calls them qualified (fbdbedit::), since the console
// block brings the library's routines into the lookup. Rows and columns
// count from 0.
// Texts are length-prefixed code page 932 strings: `text80` buffers hold 81
// bytes, `text255` 256. Lead bytes: 0x81-0x9F and 0xE0-0xFC, so that
// half-width katakana (0xA1-0xDF) are single characters.
#pragma once

#include <cstdint>
#include <string>

#include "y4conlib/y4conlib.h"

namespace fbdbedit {

// ------------------------------------------------------ collected drawing

// Colour and text rows in blocks of 2048 bytes; DSP_CLR_SET and
// DSP_MSG_SET add the row with CR LF, DSP_MSG_SET2 without. A row that does
// not fit is refused.
void DSP_CLR_INT();
void DSP_MSG_INT();
void DSP_CLR_SET(const uint8_t* row80);
void DSP_MSG_SET(const uint8_t* row80);
void DSP_MSG_SET2(const uint8_t* text80);
// Writes the rows collected from (row, column 0), without the last CR LF,
// and empties the block; nothing when no row was collected.
void DSP_CLR_STT(CCB* ccb, int32_t row);
void DSP_MSG_STT(CCB* ccb, int32_t row);

// Hit boxes: cleared for the id, collected, handed over in one call.
void STT_HIT_FUNC2(CCB* ccb, int32_t* id);
void SET_HIT_FUNC2(CCB* ccb, int32_t id, int32_t row, int32_t column, int32_t width,
                   int32_t code);
void SET_HIT_LIST2(CCB* ccb, int32_t id, int32_t first_row, int32_t first_column,
                   int32_t last_row, int32_t last_column, const uint8_t* text80, int32_t code);
void END_HIT_FUNC2(CCB* ccb);
// One hit box of one row, directly.
void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t row, int32_t column, int32_t width,
                  int32_t code);

// ---------------------------------------------------- output at a position

void DSP_STR_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* text255);
void SET_CON_SP(CCB* ccb, int32_t row, int32_t column, const uint8_t* colours255);
void DSP_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t value);
void DSP_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t decimals,
                double value);
void DSP_STR_ATTR_SP(CCB* ccb, int32_t row, int32_t column, int32_t attribute,
                     const uint8_t* text255);
void DSP_STR_SP_ATTR(CCB* ccb, int32_t row, int32_t column, int32_t attribute,
                     const uint8_t* text255);
// Waits for a function key or a pick at the position.
void GET_FUN_SP(CCB* ccb, int32_t row, int32_t column, int32_t* key);

// ------------------------------------------------------------ typed input

// A text of `width` (0..80) cells. Key 0: the typed text padded to the
// width. Key 6: the text of a string element picked in the drawing, blanks
// removed, fitted to the width and shown; the key becomes 0 (a pick that
// finds no text leaves the text and key 6). Key 5: the width in blanks.
void GET_STR_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, uint8_t* text80,
                int32_t* key);
// Reads until a value in [minimum, maximum] ends with key 0 or 18, or
// another key ends the field (value unchanged). A pick takes the integer of
// a picked text, shows it and counts as key 0; a pick without one reads
// again.
void GET_INT_SP(CCB* ccb, int32_t row, int32_t column, int32_t width, int32_t minimum,
                int32_t maximum, int32_t* value, int32_t* key);
// The same for a real of `places` integer places and `decimals1` - 1
// decimals; only key 0 stores (after the range check).
void GET_REL_SP(CCB* ccb, int32_t row, int32_t column, int32_t places, int32_t decimals1,
                double minimum, double maximum, double* value, int32_t* key);

// ----------------------------------------------------- conversions, texts

// Every "-" flips the sign, digits accumulate, other characters are skipped.
int32_t STR_INT(const uint8_t* text80);
// The integer with blanks in front up to `width` (a longer number whole).
void INTSTR(int32_t value, int32_t width, uint8_t* text80);
// The same as a string.
std::string int_text(int32_t value, int32_t width);
double STR_REL(const uint8_t* text80);
// The real rounded half up to `decimals1` - 1 decimals, `places` integer
// places, cut to places + decimals1 characters.
void RELSTR(double value, int32_t places, int32_t decimals1, int32_t unused, uint8_t* text80);
// The same, rounded by cutting.
void RELSTR2(double value, int32_t places, int32_t decimals1, int32_t unused, uint8_t* text80);
// Full-width digits, "－" and "．" become half-width; other text stays.
void INTMOJI(uint8_t* text80);
bool ZENKAKU(uint8_t byte);
// Fitted to `width` (0..80) bytes: whole characters that fit, then blanks;
// a double-byte character across the width becomes a blank.
void STRING_FORMAT(int32_t width, uint8_t* text80);
void STR_CUT(int32_t width, uint8_t* text80);
void RTRIM(uint8_t* text255);
void LARGE_STRING(uint8_t* text255);
// Leading NUL, tab and blank bytes removed.
void DEL_SPACE(uint8_t* text255);

// ------------------------------------------------------- picked numbers

bool PICK_SEISUU(double x, double y, double radius, int32_t* value);
bool PICK_JISSUU(double x, double y, double radius, double* value);

// --------------------------------------------------------------- messages

// A warning of two rows (width: the text's, at least 18, made even) with
// the buzzer; waits for one function key.
void DSP_WARNING(const uint8_t* text80);
// The renumbering conflict dialog: the old points' names are looked up in
// the entity database `edb`. `status` gets 0 (overwrite), 1 (next
// candidate) or 2 (stop); Enter leaves it as the caller gave it.
void CHG_ERR_DSP(uint8_t* edb, int32_t old_backsight, int32_t old_instrument,
                 int32_t old_target, int32_t new_backsight, int32_t new_instrument,
                 int32_t new_target, int32_t* status);

}  // namespace fbdbedit
