// Points of the route input by entity name: their names, coordinates, the
// direction between two of them, and the observed angle and side of a
// station.
#pragma once

#include <cstdint>

#include "trnetadj/state.h"

namespace trnet {

// The 40-character entity name of a point number and name part.
void JITAI_NAME(int32_t number, const uint8_t* name, uint8_t* enm);
// Coordinates of a point entity: found 1, or -1 with 0, 0 when it has none.
// Outside fixed mode rounded by the coordinate conditions.
void ZAHYO_GET_SYORI(const uint8_t* enm, int32_t* found, double* x, double* y);
// Direction from the point to the reference (network form of the line
// computation; plane outside fixed mode, reduced to the ellipsoid in fixed
// mode). False when either point is missing.
bool CAL_HOKO_ANG(const uint8_t* point_enm, const uint8_t* ref_enm, double* direction);
// Angle at `at` from `back` to `fore` (whole seconds) and the side from
// `at` to `fore` (metres, 3 decimals); 0.0 for what the tables do not hold.
void TRVOBSXY(const ROUTE_STATION& at, const ROUTE_STATION& back, const ROUTE_STATION& fore,
              double* angle, double* distance);

}  // namespace trnet
