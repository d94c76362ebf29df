// Data file name of a form (request 508).
#include "flsvc_block.h"

extern "C" void GET_FDNA(int32_t form, uint8_t* name12) {
  fw::Block b(508);
  b.i16(2, form);
  b.exchange();
  fw::put_pstr(name12, b.text(4, 12), 12);
}
