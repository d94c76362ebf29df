// Form number of a sheet (request 600).
#include "flsvc_block.h"

extern "C" void GET_SFCA(int16_t sheet, int32_t* form) {
  fw::Block b(600);
  b.i16(2, sheet);
  b.exchange();
  *form = b.u16(4);
}
