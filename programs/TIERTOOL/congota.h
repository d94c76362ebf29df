// Angle text in degrees, minutes and seconds (module CONGOTA).
#pragma once

#include <cstdint>

extern "C" {

// The angle (radians) as "D" + "ｰ" + "MM" + "ｰ" + "SS" [+ "." fraction],
// right-aligned in width + digits bytes; `digits` counts the decimal point
// (1 or less: whole seconds, cut off). text: 81-byte length-prefixed.
void STR_DMS(double angle, int32_t width, int32_t digits, int32_t kind, uint8_t* text);
// The value rounded half up to n decimals, symmetric about zero.
double MARUME(double value, int32_t n, int32_t kind);
// 1 when x is not 0.
int32_t KIRIAGECHK(double x);

}  // extern "C"
