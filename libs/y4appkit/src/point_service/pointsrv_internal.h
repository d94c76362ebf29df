// Routines of the point service that the library does not export.
#pragma once

#include <cstdint>

namespace appkit {

// The crossing point of the two elements picked at (x, y) within the radius
// (drawing coordinates): a new point of entity kind 121 there, its
// crossing sheet and operation record. Name, point number and entity id of
// the new point come back; empty, 0 and -1 when no point was made.
// `selector` is the point service's kind code; `unused` is not read.
void PNT_CRS_4CALC(void* edb, int32_t selector, int32_t unused, double x, double y,
                   double radius, uint8_t* name40, int32_t* fip, int32_t* eid);

}  // namespace appkit
