// Number of items of a sheet's file-name list (request 613).
#include "flsvc_block.h"

extern "C" void GET_SDCA(int16_t sheet, int32_t* count) {
  fw::Block b(613);
  b.i16(2, sheet);
  b.exchange();
  *count = b.u16(4);
}
