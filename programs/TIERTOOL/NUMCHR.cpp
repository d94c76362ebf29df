// NUMCHR: the digit character of a number 0 to 9.
#include "numchr.h"

char NUM_CHR(int32_t num) { return static_cast<char>('0' + num); }
