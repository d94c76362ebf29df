// Number of parts of a form (request 513).
#include "flsvc_block.h"

extern "C" int32_t GET_FPCA(int32_t form, int32_t* count) {
  flsvcli::Block b(513);
  b.i16(2, form);
  return flsvcli::ask_u16(b, 4, count);
}
