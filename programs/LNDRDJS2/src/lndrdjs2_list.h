// LNDRDJS2: the accuracy control table as a compact comparison list, a
// free-format list in item 2 of the output sheet: a line per district with
// its parcel count, the count of its parcels of land category 80 or less,
// the sum of its parcel areas (筆面積), its area from the boundary
// coordinates (字面積) and the difference (較差); a 小計 line per 大字
// against the area of its 大字-level boundary, a 合計 line for the run and
// the footer.
#pragma once

#include "cadlist/acc_sheet.h"
#include "cadlist/district_totals.h"
#include "shtdbmgr/records.h"

namespace lndrdjs2 {

void WRITE_LIST(const cadlist::AccSheet& input, const cadlist::DistrictTotals& totals,
                const cadlist::AzaAreas& aza, const SHEET_REC* output);

// MEISAI_DATA_MAKE: the gathering run and the list.
void MEISAI_DATA_MAKE(const cadlist::AccSheet& input, const SHEET_REC* output);

}  // namespace lndrdjs2
