// Point buffer of the spline conversion: the first 1000 points in memory,
// the others in a work file of 16-byte records.
#pragma once

#include <cstdint>

extern "C" {

void PNT_INIT();
void PNT_APPEND(double x, double y);
// Point i (from 1); (0, 0) beyond the count.
void PNT_GET(int32_t i, double* x, double* y);
int32_t PNT_COUNT();
void PNT_DROP_LAST();
// Closes and deletes the work file when one was made.
void PNT_CLOSE();

}  // extern "C"
