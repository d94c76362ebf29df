// Routines of the keyed-table module that are not exports and that no
// routine of the library calls: the table file removed, a record read or
// rewritten by its SEQ_NO (through the block's reading order).
#pragma once

#include <cstdint>

#include "y4listct/records.h"

namespace y4listct {

// max_seq 0; the table file (not its index files) removed when it exists.
void RDB_ACS_FILEDEL(RDB_ACS_BLOCK* block);
// The record of a SEQ_NO (rc LISTCT_NO_KEY when none, else the read's
// status; values unchanged unless read).
void RDB_ACS_SEQ_GET(int32_t* rc, ITEM_VALUES* values, int32_t seq, const FORM_TABLE* form,
                     RDB_ACS_BLOCK* block);
// The record of a SEQ_NO rewritten with the values; nothing written when
// no record has it (its status returned).
int32_t RDB_ACS_SEQ_DEF(const ITEM_VALUES* values, int32_t seq, const FORM_TABLE* form,
                        RDB_ACS_BLOCK* block);

}  // namespace y4listct
