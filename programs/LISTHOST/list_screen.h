// The list screen of the host: the window of the form, the records of the
// position table in its list lines, the input row and its fields, side
// scrolling and paging, a record stored from the input row.
#pragma once

#include <cstdint>
#include <string>

#include "y4listct/y4listct.h"

namespace listhost {

// Shows the list until the end key 7; 0, or the status of a record that
// could not be stored.
int32_t run_list_screen(const std::string& title, int16_t button_set, FORM_TABLE* form,
                        RDB_ACS_BLOCK* table, TBL_POS_TABLE* positions);

}  // namespace listhost
