// The input of a point or of a line's two ends shared by the plain and the
// reference variant. Not exported.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace appkit {

struct TwoEnds {
  int32_t* kind;
  int32_t* figure;
  int32_t* fip1;
  uint8_t* name1;
  int32_t* fip2;
  uint8_t* name2;
};

// `reference`: the names are of the library's reference-point kind and a
// typed name goes to the point service.
int16_t two_ends_input(CCB* ccb, void* edb, int32_t line, int32_t column, const TwoEnds& out,
                       bool reference);

}  // namespace appkit
