// Form number of a sheet (request 600).
#include "flsvc_block.h"

extern "C" int32_t GET_SFCA(int32_t sheet, int32_t* form) {
  flsvcli::Block b(600);
  b.i16(2, sheet);
  return flsvcli::ask_u16(b, 4, form);
}
