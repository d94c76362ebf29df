// The field-book editor's command (main module FBDBEDIT): the sheet's input
// loop with its field codes, the automatic preparation of the next line,
// storing lines and the dispatch of the buttons and keys.
#pragma once

#include <cstdint>

namespace fbdbedit {

// The editor from its start message to its end (the record service, the
// sheet and the stored input mode included).
void COM_MAIN();
// Ends the record service COM_MAIN started (nothing when it did not).
void END_COM_MAIN();

// The search by number of a point field: the range window opened on the
// point number and name part (up to 16 characters after "#") of `name41`.
// True when the user gave a range, its two numbers in `from` and `to`.
bool ENM_FROM_NUMBER(const uint8_t* name41, int32_t* from, int32_t* to);

}  // namespace fbdbedit
