// The attribute check list "属性チェックリスト" of a list: every position's
// record, or (button set 2) every undetermined-boundary parcel with its
// components, into an output sheet filed in the results binder.
#pragma once

#include <cstdint>

#include "y4listct/records.h"

namespace y4listct {

// Asks, then makes the list inside the document-output bracket.
void CHK_LIST(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
              RDB_ACS_BLOCK* access, TBL_POS_TABLE* positions);
// Makes the list: "ZVQLST_Y" of 38 lines a page for sheet selector 1,
// else "ZVQLST_T" of 44. The positions are the caller's again afterwards.
void GET_CHKLIST(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
                 RDB_ACS_BLOCK* access, TBL_POS_TABLE* positions);

}  // namespace y4listct
