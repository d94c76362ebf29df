// Application value of a form (request 500).
#include "flsvc_block.h"

extern "C" void GET_FTAP(int16_t form, int32_t* value) {
  fw::Block b(500);
  b.i16(2, form);
  b.exchange();
  *value = b.u16(4);
}
