// Number of items of a sheet's file-name list (request 613).
#include "flsvc_block.h"

extern "C" int32_t GET_SDCA(int32_t sheet, int32_t* count) {
  flsvcli::Block b(613);
  b.i16(2, sheet);
  return flsvcli::ask_u16(b, 4, count);
}
