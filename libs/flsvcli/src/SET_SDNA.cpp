// Stores the data name of a sheet (request 609).
#include "flsvc_block.h"

extern "C" int32_t SET_SDNA(int32_t sheet, const uint8_t* name) {
  flsvcli::Block b(609);
  b.i16(2, sheet);
  b.text(4, qor::pstr_view(name), 12);
  return b.exchange();
}
