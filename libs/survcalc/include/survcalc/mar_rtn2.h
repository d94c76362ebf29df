// Angle form of the sheet-document outputs (module MAR_RTN2): a radian
// angle turned into the packed D.MMSS value whose seconds are rounded to
// the angle digit count of the conditions, with the carry of 60 seconds
// into the minutes and of 60 minutes into the degrees (0°59′59.96″ at one
// digit becomes 1.0000).
//
// The names are those of the module; they live in this namespace because
// Y4APPKIT exports a DEG_DMS2 of its own (whole seconds, fraction kept),
// which the same programs link as well.
#pragma once

#include <cstdint>

namespace survcalc {

// 10^n by n multiplications: 1 for n <= 0.
double BAIRITU(int32_t n);

// Seconds to the packed DDDMMSS.s value: the seconds past the whole
// minutes rounded half up to `digits` decimals (whole seconds when
// `digits` <= 0), 60 carried into the minutes, the sign of the input kept.
// `method` is taken for the callers' sake and not used.
double SEC0DMS2(double seconds, uint8_t method, int32_t digits);

// Decimal degrees to the packed DDDMMSS.s value in place (SEC0DMS2 of
// degrees x 3600).
void DEG_DMS2(double* degrees, uint8_t method, int32_t digits);

// Radians to the packed D.MMSS value in place: RAD_DEG, DEG_DMS2, MAR_RTN
// with `digits` and `method`, divided by 10000.
void ANG_CHG(double* angle, uint8_t method, int32_t digits);

}  // namespace survcalc
