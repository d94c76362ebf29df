// LAREAACC: the land-area measurement accuracy control table (地積測定精度
// 管理表), a free-format list in item 2 of the output sheet. Per district
// the parcel counts and areas by land class, their sum, the unit-district
// area from the boundary coordinates and the difference (較差); per 大字 a
// sub-total, the tolerance 公差 = X × 1/2 × 筆数 (X one unit of the last
// decimal) and the footer with the date, writer and checker. Each 大字
// starts on a page of its own.
#pragma once

#include <cstdint>
#include <string>

#include "cadlist/acc_sheet.h"
#include "cadlist/district_totals.h"
#include "cadlist/split_sum.h"
#include "shtdbmgr/records.h"

namespace lareaacc {

// The text of the difference A - B of two split sums, each normalised to
// d decimals first, as an area field (17 columns).
std::string kousa_text(int32_t d, const cadlist::SplitSum& a, const cadlist::SplitSum& b);

// The list of the gathered totals (the run's head record for the footer);
// nothing is written when the gathering found no district.
void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const SHEET_REC* output);

// MEISAI_DATA_MAKE: the gathering run and the list.
void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output);

}  // namespace lareaacc
