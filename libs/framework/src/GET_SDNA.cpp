// Data name of a sheet (request 608).
#include "flsvc_block.h"

extern "C" void GET_SDNA(int16_t sheet, uint8_t* name12) {
  fw::Block b(608);
  b.i16(2, sheet);
  b.exchange();
  fw::put_pstr(name12, b.text(4, 12), 12);
}
