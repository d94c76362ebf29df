// The gathering run of the accuracy-control lists: the parcel areas of
// the selected 大字 (area records of Y4RDBSRV, districts and land
// categories of the parcel information) filed in the district total
// table, then the pass over the district boundaries drawn as parcels of
// land kinds 11 to 22: a closed face gives its area directly, open pieces
// are joined into rings at their shared end points. The areas go to the
// district's unit-district area, those of a 大字-level district (code
// ending in 000) to the 大字 area table.
//
// Faults are reported in the error window (APERROR) and never counted: a
// full district table (the gathering stops there), a ring of more than
// 4000 points, more than 1000 open pieces, a vertex whose point has no
// coordinates (that boundary gives no area).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cadlist/boundary_area.h"
#include "cadlist/district_totals.h"
#include "cadlist/selection.h"

namespace cadlist {

inline constexpr int32_t kBoundaryKindFirst = 11;
inline constexpr int32_t kBoundaryKindLast = 22;

std::string pieces_limit_message(int32_t code);
std::string missing_vertex_message(int32_t code);

// GET_MENSEKI_RTN: true when at least one district entry was made. The
// caller keeps the district code table open; `edb` is the program's
// entity-database block.
bool GET_MENSEKI_RTN(void* edb, const Selection& selection, DistrictTotals* totals,
                     AzaAreas* aza);

// AZA_MENSEKI: the pass over the boundaries (parcel information open).
void AZA_MENSEKI(void* edb, DistrictTotals* totals, AzaAreas* aza);

}  // namespace cadlist
