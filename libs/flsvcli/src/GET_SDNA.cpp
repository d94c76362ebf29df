// Data name of a sheet (request 608).
#include "flsvc_block.h"

extern "C" int32_t GET_SDNA(int32_t sheet, uint8_t* name12) {
  flsvcli::Block b(608);
  b.i16(2, sheet);
  return flsvcli::ask_text(b, 4, 12, name12);
}
