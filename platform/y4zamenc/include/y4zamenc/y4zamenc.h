// Y4ZAMENC, the coordinate-area calculation library (stand-in). One
// calculation per process at a time: STT_ZAMEN_CAL starts it, ZAMEN_CAL
// computes a parcel face named by its entity name from the session's
// entity and figure databases (Y4APPKIT's face reads on the caller's EDB),
// the GET_ZAMEN_CALRSLT_ calls hand out the results, END_ZAMEN_CAL forgets
// them.
//
// The 21-byte condition record: digit count (signed) and rounding method
// (MAR_RTN's) of distances at 0/1, coordinates at 7/8, direction angles at
// 12/13, double area at 16/17, area at 18/19; the other bytes are carried
// and not read. The coordinates are taken as they are stored.
//
// Point results come in boundary order (the face's vertex walk), 1 to n;
// the line result of point i leads to point i + 1 (point 1 after point n).
// Statuses: 0 done; kUnknownParcel for a name that names no face entity
// (or a face record that cannot be reached); kTooFewPoints below 3
// vertices; kTooManyPoints above kMaxPoints; kUnreadablePoint when a
// vertex's coordinates cannot be read; kNoResult for a result asked
// outside 1..n or with no calculation.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/records.h"  // COD_REC

extern "C" {

// A point result: the point's entity name (length byte and 40 characters;
// empty when the vertex has no point entity) and its coordinate record.
struct QOR_PACKED ZAMEN_PNT_REC {
  uint8_t name[41];
  COD_REC coord;
};
QOR_RECORD(ZAMEN_PNT_REC, 67);
QOR_OFFSET(ZAMEN_PNT_REC, coord, 41);

// A line result: the direction (radians from X towards Y, [0, 2π)) and the
// distance from point i to the next point.
struct QOR_PACKED ZAMEN_LINE_REC {
  double direction;
  double distance;
};
QOR_RECORD(ZAMEN_LINE_REC, 16);

void STT_ZAMEN_CAL();
// `name`: the parcel's entity name (length byte and up to 40 characters);
// `conditions`: the 21-byte record; `mode`: 2 (the only mode). `n` gets the
// number of boundary points.
void ZAMEN_CAL(void* edb, const uint8_t* name, const uint8_t* conditions, int32_t mode,
               int32_t* n, int32_t* status);
void GET_ZAMEN_CALRSLT_PNT(void* edb, int32_t i, ZAMEN_PNT_REC* point, int32_t* status);
void GET_ZAMEN_CALRSLT_LINE(int32_t i, ZAMEN_LINE_REC* line, int32_t* status);
// The area rounded by the area digits and method, the double area as the
// coordinates give it, and the rounded area in tsubo (× 0.3025).
void GET_ZAMEN_CALRSLT_MEN(double* area, double* double_area, double* tsubo);
void END_ZAMEN_CAL();

}  // extern "C"

namespace y4zamenc {
inline constexpr int32_t kMaxPoints = 2001;
inline constexpr int32_t kUnknownParcel = 1;
inline constexpr int32_t kTooFewPoints = 2;
inline constexpr int32_t kTooManyPoints = 3;
inline constexpr int32_t kUnreadablePoint = 4;
inline constexpr int32_t kNoResult = 5;
}  // namespace y4zamenc
