// Type values of a sheet (requests 614, 615, 616).
#include "flsvc_block.h"

extern "C" {

int32_t GET_SDTA(int32_t sheet, int32_t* value) {
  flsvcli::Block b(614);
  b.i16(2, sheet);
  // The reply is read without sign, so the bytes FF FF answer 65535, not -1; a failed exchange
  // leaves value untouched.
  return flsvcli::ask_u16(b, 4, value);
}

int32_t GET_SDTA_615(int32_t sheet, int32_t* value) {
  flsvcli::Block b(615);
  b.i16(2, sheet);
  return flsvcli::ask_u16(b, 4, value);
}

int32_t SET_SDTA_616(int32_t sheet, int32_t value) {
  flsvcli::Block b(616);
  b.i16(2, sheet);
  b.i16(4, value);
  return b.exchange();
}

}  // extern "C"
