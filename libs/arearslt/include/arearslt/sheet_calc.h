// The computations on an area-results sheet that READ_ENTITY has filled:
// the boundary rows (database 7) read, the table computed (compute.h),
// written back with the closing rows, the header items of every page, the
// totals on the last page, and the area stored in the area table 面積ＤＢ.
#pragma once

#include <cstdint>

#include "shtdbmgr/records.h"
#include "y4rdbhea/y4rdbhea.h"

namespace arearslt {

// Double meridian distance on a "06253_00" sheet (M6253CAL, free-print
// build). Result 0 when computed and stored. Result 1 when the parcel has
// more than 2000 points or its area could not be computed (the table and
// zero totals written, 座面積 of the area table left as it was; the parcel
// named on row 2 of the progress window). False only for the parcel that
// was refused: nothing of it was written and the user has been told.
bool CAL_AP_DMD(void* edb, const SHEET_REC* sheet, int32_t* result);

// Latitudes and departures with the coordinate method on a "06252_00"
// sheet (M6252CAL): the ring closed to end with the first and the second
// point, rows 2 .. m computed, row m + 1 its coordinates only. Results as
// CAL_AP_DMD.
bool CAL_AP_LD(void* edb, const SHEET_REC* sheet, int32_t* result);

// The sheet-output builds of the two computations (ARRSDMSH, ARRSLDSH):
// the angle at the point and the direction stored by ANG_CHG mode 2, the
// angle sum in the packed form (RADDEG_TUIKA) instead of radians, and the
// area written through the area table `area_db` that the run holds open
// (never opened a second time here). Results as CAL_AP_DMD.
bool CAL_AP_DMD_SH(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db,
                   int32_t* result);
bool CAL_AP_LD_SH(void* edb, const SHEET_REC* sheet, RDB_TABLE_BLOCK* area_db,
                  int32_t* result);

}  // namespace arearslt
