// Keyed input fields of the road programs. Each field shows in the input
// colour (code 3), waits, and returns the console's end key: 0 ended
// normally (only then is the value stored), 6 a point picked (corrected,
// pick_fix.h; a shift pick 951 becomes 6 too), 31 after "ＳｔｅｐＵＮＤＯ"
// undid one drawing step, the codes of choice boxes, value lists, function
// keys and other boxes as they came. The normal colour (code 7) follows.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace road {

void KEYREAL(int32_t row, int32_t column, int32_t places, int32_t decimals, double& value, int32_t& key);
// At most `max_length` (and 80) bytes of text, a double-byte character kept
// whole.
void KEYSTRG(int32_t row, int32_t column, int32_t max_length, uint8_t* text, int32_t& key);
// A typed value outside -32768..32767 is refused and asked again; a click
// on a value-list entry gives its value with key 0 and shows it.
void KEYINTG(int16_t row, int16_t column, int16_t width, int16_t& value, int16_t& key);
// The packed angle; `value` is also the proposed input.
void KEYDMS(int32_t row, int32_t column, int32_t places, double& value, int32_t& key);
void KEYCODE(int32_t row, int32_t column, int32_t& key);
void KEYCODE2(int32_t row, int32_t column, int32_t& key);  // the second pick correction

// A real read at the position, or a measured length waiting in slot 0xFC10
// taken without typing; an accepted value is shown in the field.
void GET_REAL_AP(CCB* ccb, int32_t row, int32_t column, double& value, int32_t a, int32_t b, int32_t c);
// Takes the measured length of slot 0xFC10 (flag byte, real64): waiting
// when its bit 0 was set; the flag is cleared in the same step.
void GETM_LNG(double& value, bool& waiting);

}  // namespace road
