// The calculation book of TRNETADJ on the list sheet: the title block, the
// given-data list (network mode) and one section per route.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace trnet {

// The list sheet record carries the calculation variant at offset 24; the
// title block and the given-data list are printed for variant 1.
void TYOHYOINST(const SHEET_REC* list, int32_t lines_per_page, int32_t spacing, int32_t item,
                int32_t print_flag);
// The title block of the book: the title of the title mode, in network mode
// the subtitle line and the standard errors, the scale factor (item 9).
void PRNTTITL();
void PRNTYOTN(int32_t* page, int32_t print_flag);
void PRNTKESN(int32_t* page, int32_t print_flag);

}  // namespace trnet
