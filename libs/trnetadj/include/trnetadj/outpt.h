// Registration of the computed points of TRNETADJ: junction points and the
// stations of every route into the figure and entity databases, their
// point attributes, their entity numbers in the input sheet and their
// geodetic values.
#pragma once

#include <cstdint>

#include "trnetadj/state.h"

namespace trnet {

void OUTPTDATA();
void OUTDATA1();
void OUTDATA2();

}  // namespace trnet
