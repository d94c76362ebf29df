// Module HYOUOUT of generation B: the computation sheets of the parcels of
// the memo table, with the parcel read into the parcel table first, the
// computation of calc_utl.h, the figure from the parcel table (no crossing
// marks, no crossing legend) and one table record per boundary point
// (items 10 to 14; no sheet column). Layout, fields and figure otherwise
// as generation A's (hyouout.h).
#pragma once

#include <cstdint>
#include <string>

#include "coordarea/hyouout.h"

namespace coordarea::hyou_b {

// Table record of boundary point i of the parcel table: the point's name,
// X and Y rounded to the coordinate digits, the length and direction to
// the next point (the last one back to point 1).
void MEISAI_PRINT(void* edb, int32_t i, const hyou::Conditions& c);

void HYOU_OUT_CONTROL(void* edb, const std::string& form, hyou::Edition edition);

}  // namespace coordarea::hyou_b
