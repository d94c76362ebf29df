// Adds an item to a sheet's file-name list (request 611).
#include "flsvc_block.h"

extern "C" int32_t SET_SDFA(int32_t sheet, const uint8_t* name) {
  flsvcli::Block b(611);
  b.i16(2, sheet);
  b.text(4, qor::pstr_view(name), 15);
  return b.exchange();
}
