// A fresh name from the service (request 99).
#include "flsvc_block.h"

extern "C" int32_t GET_UNAM(int32_t index, uint8_t* text80) {
  flsvcli::Block b(99);
  b.i16(2, index);
  return flsvcli::ask_text(b, 4, 80, text80);
}
