// Folder requests: set a folder (90), read it (91, 92).
#include "flsvc_block.h"

extern "C" {

void SUB_DIR(int32_t selector, int32_t kind, const uint8_t* path80) {
  fw::Block b(90);
  b.i16(2, selector);
  b.i16(4, kind);
  b.text(6, qor::pstr_view(path80), 80);
  b.exchange();
}

void SUB_DIR_91(int32_t selector, int32_t kind, uint8_t* path80) {
  fw::Block b(91);
  b.i16(2, selector);
  b.i16(4, kind);
  b.exchange();
  fw::put_pstr(path80, b.text(6, 80), 80);
}

void ZGET_DIR(int32_t selector, int32_t kind, uint8_t* path80) {
  fw::Block b(92);
  b.i16(2, selector);
  b.i16(4, kind);
  b.exchange();
  fw::put_pstr(path80, b.text(6, 80), 80);
}

// The same request under the name some programs call it by.
void ZGETDIR(int32_t selector, int32_t kind, uint8_t* path80) { ZGET_DIR(selector, kind, path80); }

}  // extern "C"
