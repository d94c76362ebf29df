// LNDRDJS1: the accuracy control table in its short form, a free-format
// list in item 2 of the output sheet: a line per district with the sum of
// its parcel areas, and per 大字 the sum of the district areas against the
// sum of the areas from the districts' outer-boundary coordinates, their
// difference and the footer with the date, writer and checker.
#pragma once

#include <cstdint>
#include <string>

#include "cadlist/acc_sheet.h"
#include "cadlist/district_totals.h"
#include "cadlist/split_sum.h"
#include "shtdbmgr/records.h"

namespace lndrdjs1 {

// The text of a split sum in 21 columns with its "." in column 11 (an
// integer text without "." right-aligned in 10 columns).
std::string sum_field(int32_t d, const cadlist::SplitSum& s);

void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const SHEET_REC* output);

// MEISAI_DATA_MAKE: the gathering run and the list.
void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output);

}  // namespace lndrdjs1
