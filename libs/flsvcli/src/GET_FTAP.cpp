// Application value of a form (request 500).
#include "flsvc_block.h"

extern "C" int32_t GET_FTAP(int32_t form, int32_t* value) {
  flsvcli::Block b(500);
  b.i16(2, form);
  return flsvcli::ask_u16(b, 4, value);
}
