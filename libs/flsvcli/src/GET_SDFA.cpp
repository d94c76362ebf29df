// One item of a sheet's file-name list, numbered from 1 (request 610).
#include "flsvc_block.h"

extern "C" int32_t GET_SDFA(int32_t sheet, int32_t index, uint8_t* name15) {
  flsvcli::Block b(610);
  b.i16(2, sheet);
  b.i16(4, index);
  return flsvcli::ask_text(b, 6, 15, name15);
}
