// Type values of a sheet (requests 614, 615, 616).
#include "flsvc_block.h"

extern "C" {

void GET_SDTA(int16_t sheet, int32_t* value) {
  fw::Block b(614);
  b.i16(2, sheet);
  b.exchange();
  *value = b.u16(4);
}

void GET_SDTA_615(int32_t sheet, int32_t* value) {
  fw::Block b(615);
  b.i16(2, sheet);
  b.exchange();
  *value = b.u16(4);
}

// The value goes out at offset 4, where the two getters find their answer; nothing is read back,
// so callers get no result.
void SET_SDTA_616(int32_t sheet, int32_t value) {
  fw::Block b(616);
  b.i16(2, sheet);
  b.i16(4, value);
  b.exchange();
}

}  // extern "C"
