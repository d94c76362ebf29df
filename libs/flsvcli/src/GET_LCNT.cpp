// Number of entries at a cabinet position (request 23).
#include "flsvc_block.h"

extern "C" int32_t GET_LCNT(int32_t a, int32_t b_, int32_t c, int32_t* count) {
  flsvcli::Block b(23);
  b.i16(2, a);
  b.i16(4, b_);
  b.i16(6, c);
  return flsvcli::ask_u16(b, 8, count);
}
