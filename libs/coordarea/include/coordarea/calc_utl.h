// Module CALC_UTL (generation B): the computation of one parcel whose
// boundary is in the parcel table (hitu_tbl.h): its total area, the map
// sheets of kind 1 it touches (zmn_utl.h), its pieces in them (crs_tbl.h)
// with areas, centres and labels, and then its area records (record 0 the
// total, 1 up the pieces) and its rows of "地籍座標.DBF".
//
// The records and rows are replaced only once the parcel is computed: a
// parcel that stops (more vertices than the table holds, a vertex that
// does not read, no map sheet, a table overflow) keeps its earlier ones.
#pragma once

#include <cstdint>

namespace coordarea::gen_b {

inline constexpr int32_t kPieceMax = 99;

// Start and end of a run (every service and table of the computation) and
// of a parcel (the parcel's tables emptied).
void CALC_MAIN_HEAP();
void CALC_MAIN_INIT();
void CALC_MAIN_FINE();

// Area and centre (the mean of its points) of traced piece `loop`.
void PLG0MEN(int32_t loop, int32_t digits, double* area, double* cx, double* cy);

// The pieces of the parcel in the sheets of the map-sheet table, in the
// tables only: crossings, sheets inside the parcel, tracing, piece areas
// and labels. Error 1 on a table overflow (its message shown).
void CALC_PIECES(int32_t digits, int32_t* error);

// The centre of piece p (1 to 99), as the last computation left it.
double CALC_CENTRE_X(int32_t p);
double CALC_CENTRE_Y(int32_t p);

// The whole computation; result 0 done, 1 stopped (its message shown,
// the parcel's records and rows as they were).
void KEISAN_SYORI_MAIN(const uint8_t* name, int32_t scale, int32_t system, int32_t digits,
                       int32_t* result);

}  // namespace coordarea::gen_b
