// The work procedure of TRNETADJ on the calculation template.
#pragma once

#include <cstdint>

namespace trnet {

// Record 1 names the input sheet, record 2 the list sheet (the variant at
// offset 24); result 1 when an error was shown, else 0.
void run(const uint8_t* first, const uint8_t* second, int32_t* result);
// The direction standard error (radians) in whole seconds, half up: the
// value of sheet item 35.
int32_t direction_seconds(double m0);

}  // namespace trnet
