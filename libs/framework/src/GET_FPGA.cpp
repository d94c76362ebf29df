// Name of one part of a form (request 511).
#include "flsvc_block.h"

extern "C" void GET_FPGA(int32_t form, int32_t part, uint8_t* name15) {
  fw::Block b(511);
  b.i16(2, form);
  b.i16(4, part);
  b.exchange();
  fw::put_pstr(name15, b.text(6, 15), 15);
}
