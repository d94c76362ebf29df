// First value of the cabinet position (request 43).
#include "flsvc_block.h"

extern "C" int32_t GET_TCP(int32_t first, int32_t* value) {
  flsvcli::Block b(43);
  b.i16(2, first);
  return flsvcli::ask_u16(b, 4, value);
}
