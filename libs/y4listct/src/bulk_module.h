// The bulk change: which items (2 .. display_count) are to be overwritten
// in every confirmed record, and the values to write; the screen "一括変更"
// that fills them. Row i of the table stands for item i + 1 (the key is
// never changed in bulk). Module state of the library's process, started
// afresh at every list screen.
#pragma once

#include <cstdint>

#include "y4listct/records.h"

namespace y4listct {

// Flags cleared, values unset.
void IKA_TBL_STT(const FORM_TABLE* form);
// Row i flagged (false above display_count).
bool IKA_TBL_GET(const FORM_TABLE* form, int32_t i);
bool IKA_TBL_CHK(const FORM_TABLE* form);
void IKA_BUF_GET(ITEM_VALUES* values);
// The screen: true when some row is flagged and it was not left with 7.
bool IKA_TBL_EDIT(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen);

}  // namespace y4listct
