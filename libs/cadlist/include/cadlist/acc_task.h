// The task run of the accuracy-control lists (LAREAACC, LNDRDJS1,
// LNDRDJS2): every selected item of program 8664 (selection kind 7) gets
// an output sheet of the chosen form holding the program's list made from
// the item's input sheet "08664_00", closed under the name of the first
// selected 大字 (10 columns) and the program's title suffix.
#pragma once

#include <cstdint>

#include "cadlist/acc_sheet.h"
#include "shtdbmgr/records.h"

namespace cadlist {

// Writes the program's list of the sheet read into the output sheet.
using MakeList = void (*)(const AccSheet& input, const SHEET_REC* output);

void ACC_MPE_AP(int32_t kind, int32_t form_id, int32_t* result, const char* title_suffix,
                MakeList make_list);

}  // namespace cadlist
