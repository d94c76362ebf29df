// The confirmation screen of a delete or a bulk change: the selected rows,
// of which the user can leave some out (flag 2) before confirming.
#pragma once

#include <cstdint>

#include "y4listct/records.h"

namespace y4listct {

// False at once when nothing is selected; else the screen "確認" until the
// key 5, 7 or 8: true unless 7.
bool SEL_CTL(uint8_t* edb, const FORM_TABLE* form, TBL_POS_TABLE* positions,
             RDB_ACS_BLOCK* access, const uint8_t* operation80);
// The position of the k-th selected entry (flag 1 or 2), 0 when none.
int32_t TBL_POS_ACT_CHG(const TBL_POS_TABLE* positions, int32_t k);

}  // namespace y4listct
