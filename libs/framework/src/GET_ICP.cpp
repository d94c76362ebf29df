// Second value of the cabinet position (request 45).
#include "flsvc_block.h"

extern "C" void GET_ICP(int32_t first, int32_t second, int32_t* value) {
  fw::Block b(45);
  b.i16(2, first);
  b.i16(4, second);
  b.exchange();
  *value = b.u16(6);
}
