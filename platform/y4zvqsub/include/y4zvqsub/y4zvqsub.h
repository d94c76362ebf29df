// Y4ZVQSUB, the helper library of the cadastral list screens (stand-in):
// one-line colour and text output, a progress window, number, date and
// entity-name texts, the date and entity-name inputs and two code lists
// (work kinds and stake kinds) with their checks and pick windows.
//
// Texts are length-prefixed code page 932 strings with room for 80
// characters (81-byte buffers) unless a routine says otherwise. Exports are
// plain C; the library binds its own calls (ENM_FORMAT and KUI_LST have
// namesakes in Y4APPKIT and in the survey modules).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

extern "C" {

// One line of a window from column 0: its colour digits / its text.
void CS_CLRSET_ONE(CCB* ccb, const uint8_t* colours80, int32_t line);
void CS_MSGSET_ONE(CCB* ccb, const uint8_t* text80, int32_t line);

// A progress window of its own: the text and "count/maximum" under it.
// PROGRESS_MID shows a count (kept within 0..maximum); PROGRESS_END closes
// the window. A second PROGRESS_STT starts the window afresh.
void PROGRESS_STT(const uint8_t* text80, int32_t maximum);
void PROGRESS_MID(int32_t count);
void PROGRESS_END(void);

// A number right-aligned in `width` characters with `decimals` places
// (decimals 0: an integer in `width`; otherwise width + decimals
// characters, the point among them). A number that does not fit is shown
// as asterisks of that length.
void REL_STR_MAKE(double value, int32_t width, int32_t decimals, uint8_t* text80);
// A date kept as the integer yyyymmdd as "yyyy/mm/dd" (10 characters); a
// value that is no calendar date in the years 1..9999 gives 10 blanks.
void DATE_MAKE(int32_t date, uint8_t* text80);
// Reads a date typed as yyyymmdd (8 digits) at the line and column; a typed
// value that is no date sounds the buzzer and the field asks again. key:
// the ending code (0 a date taken, which is shown as DATE_MAKE's text).
void INPUT_DAY_SP(CCB* ccb, int32_t line, int32_t column, int32_t* date, int32_t* key);

// The code lists: true when the code is in the list, with its name
// (blank padded to 16 characters); false and an empty name otherwise.
bool WRK_CHK(int32_t code, uint8_t* name80);  // work kinds
bool KUI_CHK(int32_t code, uint8_t* name80);  // stake kinds
// A window of the list's entries: a picked entry or a typed code of the
// list gives true and the code; the end key 7 gives false, code unchanged.
bool WRK_LST(int32_t* code);
bool KUI_LST(int32_t* code);

// Reads an entity name at the line and column in a field of 16 columns:
// "12", "12#A-1" or "#A-1" typed give the 40-character entity names
// " 00012#", " 00012#A-1", " 00000#A-1" (number part 5 digits after a
// blank, "#" at position 7, blank padded). The block and the three kind
// arguments are the entity library's and not used here. key: the ending
// code; the name is replaced only when it is 0.
void CS_I_ENM(uint8_t* edb, CCB* ccb, int32_t line, int32_t column, int32_t a, int32_t b,
              int32_t c, uint8_t* name80, int32_t* key);
// An entity name fitted to a list column of 16 characters: the number part
// right-aligned in 5, ":", the name part; 16 blanks for an empty name.
void ENM_FORMAT(const uint8_t* name80, uint8_t* text80);

// Appends `piece` n times (the text stays within 80 characters, never
// ending inside a double-byte character).
void MSG_ADD(uint8_t* text80, const uint8_t* piece80, int32_t n);
// A 32-bit integer right-aligned in `width` characters (never cut).
void RS_INTSTR(int32_t value, int32_t width, uint8_t* text80);
// The marks at the two ends of a scroll bar in side-scroll mode, each two
// columns wide.
void PAT_ICON_GET(uint8_t* left80, uint8_t* right80);

}  // extern "C"
