// Data file name of a form (request 508).
#include "flsvc_block.h"

extern "C" int32_t GET_FDNA(int32_t form, uint8_t* name12) {
  flsvcli::Block b(508);
  b.i16(2, form);
  return flsvcli::ask_text(b, 4, 12, name12);
}
