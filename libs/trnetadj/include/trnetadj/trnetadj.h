// The work procedure of TRNETADJ on the calculation template.
#pragma once

#include <cstdint>
#include <functional>

#include "y4appkit/sheet_db.h"

namespace trnet {

// Record 1 names the input sheet, record 2 the list sheet (the variant at
// offset 24); result 1 when an error was shown, else 0.
void run(const uint8_t* first, const uint8_t* second, int32_t* result);
// The steps every build of the program shares, on the input sheet `input`
// (its first 24 bytes): the state reset and the two mode switches set, the
// eccentric table and the progress window opened, input, computation,
// registration in fixed mode and the summary items 35 to 37; then, when no
// error was shown, `output` (may be empty) before the window and the table
// are closed. Result 1 when an error was shown, else 0. Without
// `compute_registers` new points are registered only in fixed mode.
void run_steps(const SHEET_REC& input, bool condition_mode, bool title_mode,
               const std::function<void()>& output, int32_t* result,
               bool compute_registers = true);
// Every route read again and its stations computed: leaves the rounded
// position misclosures in the route table.
void OUTDATA3();
// The direction standard error (radians) in whole seconds, half up: the
// value of sheet item 35.
int32_t direction_seconds(double m0);

}  // namespace trnet
