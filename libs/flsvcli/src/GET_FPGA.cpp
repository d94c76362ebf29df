// Name of one part of a form (request 511).
#include "flsvc_block.h"

extern "C" int32_t GET_FPGA(int32_t form, int32_t part, uint8_t* name15) {
  flsvcli::Block b(511);
  b.i16(2, form);
  b.i16(4, part);
  return flsvcli::ask_text(b, 6, 15, name15);
}
