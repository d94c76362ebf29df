// Value formats of the sheet: an entity name in the 16 columns of a list
// or input field ("number:name part").
#pragma once

#include <cstdint>

namespace fbdbedit {

// The name (41-byte length-prefixed buffer) becomes its 16-column form: a
// name without "#" gives "     :"; otherwise "#" becomes ":" and the blank
// in front of the number is dropped; blank padded and cut to 16 columns
// without splitting a double-byte character.
void ENM_FORMAT(uint8_t* name41);

}  // namespace fbdbedit
