// Layer move: the marked layers' elements and coordinate systems moved,
// rotated and scaled by the transformation window's values.
#pragma once

#include <cstdint>

#include "laydb.h"

extern "C" {

void LAY_MOVE_MAIN(void);
// The transformation window; true (and the six values written back) unless
// the user cancelled.
bool TRNPRMINPWAKE(uint8_t* dbcb, const char* title, double* x0, double* y0, double* ang, double* scl,
                   double* x1, double* y1);
// Refuses a scale below 0.00001 with a message.
bool CHK_TRNPRM_OK(double x0, double y0, double ang, double scl, double x1, double y1);
// Moves a layer's coordinate system with its elements.
void LAY_INF_TRANSFER(uint8_t* dbcbw, int32_t layno, LAYTRNS* tr, double ang, double x0, double y0,
                      double x1, double y1, double scl);

}  // extern "C"
