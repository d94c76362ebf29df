// Y4WTZHYO, the coordinate conversion of map-sheet corners: a stand-in.
//
// `ZHEN_STT` and `ZHEN_END` bracket the conversions of a program. The
// conversion `ZHEN_MID(system, in, out)` takes a point (X then Y, metres)
// of plane-rectangular system 1 to 19 and gives the same point in the
// working coordinates: the identity here (`in` and `out` may be the same
// point). It answers false for a system outside 1 to 19, and for a point
// the test setting refuses: section [test] of settings/y4wtzhyo.ini,
// "refuse=" a list of points "X Y" separated by ";" (each matched within
// 1e-6 in both coordinates), read by `ZHEN_STT`. A refused point leaves
// `out` unchanged.
#pragma once

#include <cstdint>

extern "C" {

void ZHEN_STT();
bool ZHEN_MID(int32_t system, const double* in, double* out);
void ZHEN_END();

}  // extern "C"
