// Sheet-item access of TRNETADJ and the calculation-condition values: every
// item of the run is read and written on the input sheet kept in the
// program state, with a 32-bit item number and rows counted from 1.
#pragma once

#include <cstdint>

namespace trnet {

// Items of the input sheet of the run (g.input) through the survey sheet
// access (survcalc/sheet_records.h): status 0 when read or written.
int32_t get_item(int32_t item, int32_t row, void* dest, int32_t length);
int32_t put_item(int32_t item, int32_t row, const void* data, int32_t length);

// Loads the calculation-condition values of page 5 (items 3, 4 and 6).
void SET_MARM();
// The zone of the conditions (page 5, item 2, first byte).
int32_t zone_of_conditions();

}  // namespace trnet
