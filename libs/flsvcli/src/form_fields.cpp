// Fields of a form: application name (502), form name (504), the two
// FPSA values (506).
#include "flsvc_block.h"

extern "C" {

int32_t GET_FANA(int32_t form, uint8_t* name8) {
  flsvcli::Block b(502);
  b.i16(2, form);
  return flsvcli::ask_text(b, 4, 8, name8);
}

int32_t GET_FNAP(int32_t form, uint8_t* name20) {
  flsvcli::Block b(504);
  b.i16(2, form);
  return flsvcli::ask_text(b, 4, 20, name20);
}

int32_t GET_FPSA(int32_t form, int32_t* first, int32_t* second) {
  flsvcli::Block b(506);
  b.i16(2, form);
  int32_t rc = b.exchange();
  if (rc == 0) {
    *first = b.s32(4);
    *second = b.s32(8);
  }
  return rc;
}

}  // extern "C"
