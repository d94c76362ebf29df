// The condition adjustment of the two-junction network (module HOSEI):
// five observations, three conditions (routes 1 and 2 meet at A, routes 3
// and 4 at B, route 5 carried on from route 1 meets route 3 at B).
#pragma once

#include <cstdint>

namespace trvclos1 {

// Corrections v of the observations b with cofactors q (mode 2 takes the
// cofactors in thousandths, as route lengths in kilometres); the adjusted
// values are b - v.
void P73EP04(int32_t mode, const double* q, const double* b, double* v);

// Mean square errors of junctions A and B from the closures of the five
// routes, every weight 1 / length.
void HENSA_CAL(const double* d, const double* dx, const double* dy, const double* s,
               double* ma_a, double* ma_b, double* mx_a, double* mx_b, double* my_a,
               double* my_b);

}  // namespace trvclos1
