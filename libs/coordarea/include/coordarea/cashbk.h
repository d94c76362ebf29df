// The main procedure of the coordinate-area computation-sheet programs
// (CASHBK1N with point names in the figure, CASHBK2N without), both
// generations: for every item of selection buffer 7 the general work sheet
// "M8861FOM" its operation record names, and the sheets of its parcels
// (generation A: keisan.h and hyouout.h; generation B: its work-sheet
// reader, calc_utl.h and hyouout_b.h).
#pragma once

#include <cstdint>

#include "coordarea/hyouout.h"

namespace coordarea {

// Selection kind 7 only; the answer is always 0 (a parcel that fails shows
// its message and the run goes on).
enum class Generation { A, B };

void CASHBK_MPE_AP(int32_t kind, int32_t form_id, int32_t* result, hyou::Edition edition,
                   Generation generation = Generation::A);

}  // namespace coordarea
