// Field-book observation access (module RYACHO): one observation of the
// job's field book read or stored as a unit over the angle table
// "角度ＤＢ.DBF" and the distance table "距離ＤＢ.DBF" (both opened by the
// caller, STT_TRV_DATA of y4appkit/obs_tables.h).
//
// Points are entity names (length-prefixed, up to 40 characters: a blank,
// the point number right-aligned in 5, "#", the name part); an empty name
// stands for point 0. Angles at this level are packed degrees DDD.MMSS.
// Vertical-angle kind: 1 elevation angle, 2 zenith angle.
//
// The distance of instrument and target is looked for under (instrument,
// target), then reversed under (target, instrument), then under (point 0,
// target). A reversed record gives the vertical angle of the reversed sight
// (CHG_VERT) and exchanges the instrument and target heights. A scale
// factor stored as 0 or less reads as 1.0.
//
// Result of a read: 0 angle and distance found, 1 the horizontal angle only,
// 2 the distance only, 9 neither. Outputs of a missing part keep the
// caller's values (R_YACHO_GET3 zeroes the distance outputs instead).
//
// R_YACHO_GET, R_YACHO_DEL and CHG_VERT are the library's
// (y4appkit/obs_tables.h); this module adds the reads with heights and
// distances and the full store.
#pragma once

#include <cstdint>

#include "y4appkit/obs_tables.h"

extern "C" {

// The vertical angle (packed, whole seconds; for kind 2 a non-zero stored
// zenith angle is turned into an elevation angle first), both heights, the
// slope and spherical distance, the horizontal distance |slope x cos v|
// (the cosine rounded to 6 decimals; the slope distance when that is 0) and
// the scale factor.
void R_YACHO_GET2(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t kind,
                  double* horizontal, double* vertical, double* instrument_height,
                  double* target_height, double* slope, double* spherical,
                  double* horizontal_distance, double* scale, int32_t* result);

// As R_YACHO_GET2, but: the vertical angle is the stored one unless the sight
// was reversed; the horizontal distance is the spherical distance x scale
// factor (3 decimals), or, without a spherical distance, |slope x cos v| (3
// decimals) from which the spherical distance is derived. No distance
// record: vertical angle π/2 for kind 2 (the value itself, which the radian
// readers pass on unconverted) or 0, the heights and distances 0.
void R_YACHO_GET3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t kind,
                  double* horizontal, double* vertical, double* instrument_height,
                  double* target_height, double* slope, double* spherical,
                  double* horizontal_distance, double* scale, int32_t* result);

// Stores the horizontal angle and the distance record of (instrument,
// target): vertical angle, slope distance, heights, spherical distance and
// scale factor (a new record gets provisional elevation 0). `unused` is not
// read. Nothing is reported.
void R_YACHO_PUT3(RDB_TABLE_BLOCK* dist, RDB_TABLE_BLOCK* angle, const uint8_t* instrument,
                  const uint8_t* backsight, const uint8_t* target, int32_t unused,
                  double horizontal, double instrument_height, double target_height,
                  double vertical, double slope, double spherical, double scale);

}  // extern "C"
