// Sheet number of an entry at a cabinet position (request 38).
#include "flsvc_block.h"

extern "C" int32_t GET_TPN(int32_t a, int32_t b_, int32_t c, int32_t index, int32_t* sheet) {
  flsvcli::Block b(38);
  b.i16(2, a);
  b.i16(4, b_);
  b.i16(6, c);
  b.i16(8, index);
  return flsvcli::ask_u16(b, 10, sheet);
}
