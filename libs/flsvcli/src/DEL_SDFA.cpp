// Removes an item of a sheet's file-name list (request 612).
#include "flsvc_block.h"

extern "C" int32_t DEL_SDFA(int32_t sheet, int32_t index) {
  flsvcli::Block b(612);
  b.i16(2, sheet);
  b.i16(4, index);
  return b.exchange();
}
