// The edit-service library behind the suite's numeric edit controls (our
// stand-in): parsing and writing the numbers of integer and real edits,
// the range test, the key filter and the correction after a change, the
// clipboard keys and the spin-button step.
//
// Texts are length-prefixed code page 932 strings: a length byte, then at
// most 255 characters (256 bytes in all).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The state of an edit handed to the key filter and the change
// correction; the service may change all four fields.
struct QOR_PACKED EditSvState {
  uint8_t text[256];      // the control's text, length-prefixed
  int32_t sel_start;      // 0-based
  uint8_t sel_text[256];  // the selected text, length-prefixed
  int32_t sel_length;
};
QOR_RECORD(EditSvState, 520);

// The value of a text: an optional sign and digits (a real also a decimal
// point and decimals); anything else, or nothing, is 0. Integers beyond
// the 32-bit range are clamped to it.
int32_t IntegerEdit_GetNumber(const uint8_t* text);
void IntegerEdit_SetNumber(uint8_t* text, int32_t value);
double RealEdit_GetNumber(const uint8_t* text);
// Fixed notation with `decimals` places (0..15).
void RealEdit_SetNumber(uint8_t* text, double value, int32_t decimals);

// Non-zero when min <= value <= max.
int32_t IntegerEdit_RangeCheck(int32_t value, int32_t max, int32_t min);
int32_t RealEdit_RangeCheck(double value, double max, double min);
// The number of integer digits the limits allow (at least 1).
int32_t RealEdit_GetIntCount(double max, double min);

// One typed character: digits, a leading minus when the minimum is below
// 0 (or no limits are set), one decimal point (reals with decimals),
// backspace, Enter and Escape pass; a character that would make the text
// longer than the integer digits or decimals allow, another control
// character (those of Ctrl+X, C, V among them) or any other comes back
// as 0. The clipboard flag is the control's: it is left as it is.
void IntegerEdit_KeyPress(uint8_t* key, EditSvState* state, int32_t max, int32_t min, uint8_t* clip_flag);
void RealEdit_KeyPress(uint8_t* key, EditSvState* state, double max, double min, int32_t decimals,
                       int32_t int_digits, uint8_t* clip_flag);
// After a change (a paste): a text that is no number becomes the entry
// value; leading zeros are dropped.
void IntegerEdit_Change(EditSvState* state, int32_t entry_value);
void RealEdit_Change(EditSvState* state, int32_t decimals, int32_t int_digits, double entry_value);

// Ctrl+X, Ctrl+C, Ctrl+V (and Shift+Delete, Ctrl+Insert, Shift+Insert):
// action 1 cut, 2 copy, 3 paste, else 0. Shift bits: 1 Shift, 4 Ctrl.
void AllEdit_KeyDown(uint16_t* key, uint32_t shift, int32_t* action);

// One step up (up = 1) or down, kept within min..max.
void IntUpDnEdit_ButtonClick(int32_t* value, int32_t increment, int32_t max, int32_t min, int32_t up);
void RealUpDnEdit_ButtonClick(double* value, double increment, double max, double min, int32_t up);

}  // extern "C"
