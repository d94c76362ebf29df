// Number of parts of a form (request 513).
#include "flsvc_block.h"

extern "C" void GET_FPCA(int32_t form, int32_t* count) {
  fw::Block b(513);
  b.i16(2, form);
  b.exchange();
  *count = b.u16(4);
}
