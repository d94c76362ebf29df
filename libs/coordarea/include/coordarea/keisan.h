// Module KEISAN (generation A): one parcel's area computation from the
// drawing to its records. The parcel's vertices are read from its face,
// KEISUB computes the whole area and the pieces, and only a parcel that
// was computed to the end has its area records and its rows of the
// cadastral coordinate table replaced: a parcel that stops keeps the
// records of its previous computation.
//
// Two builds: `book` (the computation sheets: code tables, figure scale)
// and `sheet_output` (the sheet-output editions: no figure scale, the
// parcel checked for three named points).
#pragma once

#include <cstdint>

#include "coordarea/keisub.h"

namespace coordarea {

// The tables of the last parcel, which the sheet output reads.
KsTables& KS_TABLES();

// The text a parcel that cannot be read stops with: "画地実態がありません ("
// and characters 2 to 6 of its entity name (length-prefixed) and ")".
void KS_NO_PARCEL_MESSAGE(const uint8_t* name);

namespace book {

// Run: opens the five code tables (owners, addresses, districts, land
// categories, parcel information) and resets the plane transforms; FINE
// closes them.
void KEISAN_HEAP();
void KEISAN_FINE();
// Parcel: the tables cleared.
void KEISAN_INIT();
// The vertex table from the parcel's face (name length-prefixed); status
// 1 with a message when the parcel has no face, fewer than 3 named points,
// more than 2000, or a point whose coordinates do not read.
void KAKU_PNT_GET(void* edb, const uint8_t* name, int32_t* status);
// The figure scale: the first of the series at which the parcel fits in
// width − 10 by height − 10 millimetres (X along the height), at most
// 100000; loads the parcel. `minimum` and `maximum` are (X, Y).
void SYUKUSYAKU_GET(void* edb, const uint8_t* name, int32_t* scale, double width, double height,
                    double* minimum, double* maximum, int32_t* status);
// The whole computation of one parcel: status 0 done, 1 stopped (with the
// message shown, the records left as they were).
void KEISAN_SYORI_MAIN(void* edb, const uint8_t* name, int32_t sheet_scale, int32_t digits,
                       int32_t* status);

}  // namespace book

namespace sheet_output {

// Run: owners, land categories and parcel information only.
void KEISAN_INIT();
void KEISAN_FINE();
void KEISAN_INITW();
void KAKU_PNT_GET(void* edb, int32_t* status, const uint8_t* name);
void KEISAN_SYORI_MAIN(void* edb, const uint8_t* name, int32_t sheet_scale, int32_t digits,
                       int32_t* status);

}  // namespace sheet_output

}  // namespace coordarea
