// Module HITU_TBL (generation B): the parcel table, the boundary points of
// the parcel being computed in boundary order (records 1 to count, the
// last closing back to record 1), its total area by the trapezoid sum and
// the reversal of a boundary that runs clockwise.
//
// One table per process: `HITU_STT` allocates it at program start,
// `HITU_INIT` empties it for each parcel, `HITU_END` frees it.
#pragma once

#include <cstdint>

namespace coordarea::gen_b {

inline constexpr int32_t kHituMax = 2000;

void HITU_STT();
void HITU_INIT();
void HITU_END();
int16_t HITU_MAX();

// Appends a record; false (nothing added) when the table holds 2000
// records already or is not allocated. The refusal is remembered until the
// next `HITU_INIT` (`HITU_OVER`), so that the parcel is stopped rather than
// computed from a cut boundary.
bool HITU_ADD(int32_t number, double x, double y);
bool HITU_OVER();
// The boundary was cut at a vertex that did not read (set by the reader,
// cleared by `HITU_INIT`): the parcel is stopped, not computed.
void HITU_MARK_CUT();
bool HITU_CUT();

// Record i (1 to count); 0 for an index outside the table.
int32_t HITU_ENO(int32_t i);
double HITU_X(int32_t i);
double HITU_Y(int32_t i);

// Reverses the boundary: record 1 stays, records 2 .. n in reverse order.
void HITU_HANTAI_MAWARI();

// The total area: the trapezoid sum with every coordinate and factor
// rounded half up to `digits` decimals and the running sum to 2 × digits;
// area2 is |sum|, area |sum| / 2 to 2 × digits + 1 decimals, (cx, cy) the
// centre of the rounded coordinates' box (starting at ±999999). True when
// the boundary runs clockwise (X north, Y east).
bool HITU_KAKU_ALL_MEN(int32_t digits, double* area2, double* area, double* cx, double* cy);

}  // namespace coordarea::gen_b
