// Angle print formats of the computation lists (module ANGPRB): angles
// held in radians printed as degrees, minutes and seconds on the free-
// format list (y4appkit/free_list.h), and the angle roundings of the
// survey calculations.
#pragma once

#include <cstdint>

extern "C" {

// ANGPR with `width`, no decimals and seconds rounded half up; the two
// hyphens become blanks (characters 4 and 7 for width 9, 5 and 8 for
// width 10, as they fall for other widths); the first `count` characters
// are appended to the list line. 45°30′15.4″ at width 9 is " 45 30 15".
void ANGPRB(double angle, int32_t width, int32_t count);
// The same with the seconds truncated.
void ANGPRB_OMIT(double angle, int32_t width, int32_t count);
// ANGPR with `width`, `decimals` of the seconds, half up, hyphens kept.
void ANGPRC(double angle, int32_t width, int32_t decimals, int32_t count);
// Rounds the angle to whole seconds (half up, with the carry) and brings
// it into [0, 2π): 359°59′59.7″ becomes 0.
void ANG360(double* angle);
// Rounds a radian angle in its degrees-minutes-seconds form by MAR_RTN
// with `digits` and `method`.
void KAKU0MAR(double* angle, uint8_t method, int32_t digits);

}  // extern "C"
