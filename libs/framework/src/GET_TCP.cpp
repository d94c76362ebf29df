// First value of the cabinet position (request 43).
#include "flsvc_block.h"

extern "C" void GET_TCP(int32_t first, int32_t* value) {
  fw::Block b(43);
  b.i16(2, first);
  b.exchange();
  *value = b.u16(4);
}
