// One item of a sheet's file-name list, numbered from 1 (request 610).
#include "flsvc_block.h"

extern "C" void GET_SDFA(int16_t sheet, int16_t index, uint8_t* name15) {
  fw::Block b(610);
  b.i16(2, sheet);
  b.i16(4, index);
  b.exchange();
  fw::put_pstr(name15, b.text(6, 15), 15);
}
