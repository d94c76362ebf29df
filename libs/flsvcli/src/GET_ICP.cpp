// Second value of the cabinet position (request 45).
#include "flsvc_block.h"

extern "C" int32_t GET_ICP(int32_t first, int32_t second, int32_t* value) {
  flsvcli::Block b(45);
  b.i16(2, first);
  b.i16(4, second);
  return flsvcli::ask_u16(b, 6, value);
}
