// Observation service of the traverse and radial-traverse calculations
// (module STTRVLIB): the field-book reads and stores of RYACHO with angles
// in radians. The tables are opened and closed with STT_TRV_DATA and
// END_TRV_DATA, and REP_TRV_DATA / DEL_TRV_DATA are the library's
// (y4appkit/obs_tables.h).
//
// Packed DDD.MMSS to radians: x 10000 rounded half up to whole seconds,
// then degrees, then radians (12.30595 reads as 12°31'00"); radians to
// packed: whole seconds half up, / 10000 (appkit::obs, y4appkit/obs_keys.h).
#pragma once

#include <cstdint>

#include "survcalc/ryacho.h"

extern "C" {

// R_YACHO_GET2, then the horizontal angle to radians when the result is 0
// or 1 and the vertical angle when it is 0 or 2; an angle that was not found
// stays as the caller passed it. Note the place of `kind`.
void REP_YCHO_DATA(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                   const uint8_t* backsight, const uint8_t* target, double* horizontal,
                   double* vertical, double* instrument_height, double* target_height,
                   double* slope, double* spherical, double* horizontal_distance, int32_t kind,
                   double* scale, int32_t* result);
// The same over R_YACHO_GET3.
void REP_YCHO_DATA3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                    const uint8_t* backsight, const uint8_t* target, double* horizontal,
                    double* vertical, double* instrument_height, double* target_height,
                    double* slope, double* spherical, double* horizontal_distance, int32_t kind,
                    double* scale, int32_t* result);
// Both angles to packed form, then R_YACHO_PUT3; result 0.
void ADD_YCHO_DATA3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                    const uint8_t* backsight, const uint8_t* target, double horizontal,
                    double vertical, double instrument_height, double target_height,
                    double slope, double spherical, int32_t unused, double scale,
                    int32_t* result);

}  // extern "C"
