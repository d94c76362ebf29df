// Folder requests: set a folder (90), read it (91, 92).
#include "flsvc_block.h"

extern "C" {

int32_t SUB_DIR(int32_t selector, int32_t kind, const uint8_t* path80) {
  flsvcli::Block b(90);
  b.i16(2, selector);
  b.i16(4, kind);
  b.text(6, qor::pstr_view(path80), 80);
  return b.exchange();
}

int32_t SUB_DIR_91(int32_t selector, int32_t kind, uint8_t* path80) {
  flsvcli::Block b(91);
  b.i16(2, selector);
  b.i16(4, kind);
  return flsvcli::ask_text(b, 6, 80, path80);
}

int32_t ZGET_DIR(int32_t selector, int32_t kind, uint8_t* path80) {
  flsvcli::Block b(92);
  b.i16(2, selector);
  b.i16(4, kind);
  return flsvcli::ask_text(b, 6, 80, path80);
}

// The same request under the name some programs call it by.
int32_t ZGETDIR(int32_t selector, int32_t kind, uint8_t* path80) {
  return ZGET_DIR(selector, kind, path80);
}

}  // extern "C"
