// The digit character of a number 0 to 9.
#pragma once

#include <cstdint>

char NUM_CHR(int32_t num);
