// The service's alternative root text (requests -5, -6).
#include "flsvc_block.h"

extern "C" {

int32_t DIR_TYPE(uint8_t* text41) {
  flsvcli::Block b(-5);
  return flsvcli::ask_text(b, 2, 41, text41);
}

int32_t SET_DIR_TYPE(const uint8_t* text) {
  flsvcli::Block b(-6);
  b.text(2, qor::pstr_view(text), 41);
  return b.exchange();
}

}  // extern "C"
