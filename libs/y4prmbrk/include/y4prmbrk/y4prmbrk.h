// Y4PRMBRK (and its X build Y4XPRMBK): the element breakdown library. It
// rewrites the composite elements of an open drawing as plain primitives,
// in place: inserts, dimensions, extended paint areas, polylines with an
// arrow and texts longer than 80 bytes. New elements are appended at the
// end of the drawing and the element they replace is deleted.
//
// Both libraries export only these two names, as plain C functions.
#pragma once

#include <cstdint>

extern "C" {

// Family mask bits of DB_PRM_BREAKDOWN_MASK.
inline constexpr int32_t kPrmBrkInserts = 1;     // kind 25
inline constexpr int32_t kPrmBrkDimensions = 2;  // kinds 11, 12 and dimension sets (13)
inline constexpr int32_t kPrmBrkArrowLines = 4;  // kind 10 with an arrow
inline constexpr int32_t kPrmBrkPaintAreas = 8;  // kind 29

// dbcb: the caller's control block of the open drawing (y4dbcal.h).
// mode: the output mode (1 text exchange, 2 DXF). Same as the mask form
// with mask 15.
void DB_PRM_BREAKDOWN(uint8_t* dbcb, int32_t mode);
void DB_PRM_BREAKDOWN_MASK(uint8_t* dbcb, int32_t mode, int32_t mask);

}  // extern "C"
