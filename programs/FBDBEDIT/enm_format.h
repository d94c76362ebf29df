// Value formats of the sheet, the backsight list and the printout: entity
// names in their 16-, 22- and 14-column forms and angles as
// degree-minute-second text.
#pragma once

#include <cstdint>

namespace fbdbedit {

// The name (41-byte length-prefixed buffer) becomes its 16-column form: a
// name without "#" gives "     :"; otherwise "#" becomes ":" and the blank
// in front of the number is dropped; blank padded and cut to 16 columns
// without splitting a double-byte character.
void ENM_FORMAT(uint8_t* name41);
// The same in 22 columns, the first character always dropped.
void ENM_FORMAT_FULL(uint8_t* name41);
// The 14-column short form: the number, ":", and the last 8 bytes of the
// name part (whole characters).
void ENM_FORMAT_SUB(uint8_t* name41);
// A packed D.MMSS angle rounded to whole seconds as "DDDｰMMｰSS",
// right-aligned in at least 10 characters (`text81`: 81-byte buffer).
void ANG_FORMAT(double angle, uint8_t* text81);

}  // namespace fbdbedit
