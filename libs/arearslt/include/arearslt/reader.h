// The parcel reading of the area-results sheets (M6252EDR): one parcel of
// the drawing into the header items and the boundary rows of an open
// sheet, closed back to the first point. The same reading serves the four
// area-results programs and the parcel reader task PCLRDR2.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"

namespace arearslt {

inline constexpr int32_t kParcelKind = 204;
inline constexpr int32_t kPointKind = 201;
inline constexpr int16_t kRowsPerPage = 25;

// True when the face of the entity cannot be used: its record cannot be
// read, or its information word is not 0 (0 is a closed parcel face, the
// word the entity builder files and the area routine computes; any other
// word is an open boundary piece).
bool OPEN_FACE(void* edb, int32_t entity_id);

// Fills the sheet for the parcel of the level-0 entity id. Result 0 done;
// 2 fewer than two boundary points or a point that cannot be read (the
// items and rows written so far stay, no closing row); 3 the face cannot
// be used (nothing written). The second address is the free-print
// programs' (owner's address number) unless `taxpayer_address`.
void READ_ENTITY(void* edb, int32_t entity_id, const SHEET_REC* sheet, int32_t* result,
                 bool taxpayer_address);

}  // namespace arearslt
