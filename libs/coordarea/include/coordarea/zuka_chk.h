// Module ZUKA_CHK: the map-sheet grid of the plane coordinate system. A
// map sheet is 0.25 m of map along X by 0.35 m along Y at every scale; the
// grid lines of a scale are the whole multiples of its sheet size on the
// ground.
#pragma once

#include <cstdint>

namespace coordarea {

int32_t ZUYO_X();  // origin offset along X, metres
int32_t ZUYO_Y();  // along Y
int32_t CX5000();
int32_t CY5000();
int32_t CX2500();
int32_t CY2500();
int32_t CX1000();
int32_t CY1000();
int32_t CX500();
int32_t CY500();
void CX250(double* size);
void CY250(double* size);

// The sheet size along X (Y) of a scale in whole metres: true, with the
// 1/500 size for a denominator the grid does not know; false for 1/250,
// whose size is given in tenths of a metre.
bool SCL_TYPEX(int32_t scale, int32_t* size);
bool SCL_TYPEY(int32_t scale, int32_t* size);

// Whether the coordinate lies on a grid line of the scale (within 1e-5
// above it); the coordinate becomes the grid line at or below it.
bool ZUKAKU_ZHY_CHK_X(int32_t scale, double* x);
bool ZUKAKU_ZHY_CHK_Y(int32_t scale, double* y);

}  // namespace coordarea
