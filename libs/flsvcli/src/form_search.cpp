// Forms by application name: the service's two searches (802/805 and
// 808/809) and the searches built on them. The name of the last search is
// kept for the continuations.
#include "flsvc_block.h"

namespace {

uint8_t g_last_name[9] = {};  // text of capacity 8

int32_t ask_form(int16_t code, const uint8_t* name, int32_t* form) {
  flsvcli::Block b(code);
  b.text(2, qor::pstr_view(name), 8);
  return flsvcli::ask_u16(b, 11, form);
}

// The answer 0 (no form) becomes -1.
int32_t search(int16_t code, int32_t* form) {
  int32_t found = 0;
  int32_t rc = ask_form(code, g_last_name, &found);
  if (rc == 0) *form = found != 0 ? found : -1;
  return rc;
}

void keep_name(const uint8_t* name) {
  flsvcli::put_pstr(g_last_name, qor::pstr_view(name), 8);
}

}  // namespace

extern "C" {

int32_t SRC_FANM(const uint8_t* name, int32_t* form) { return ask_form(802, name, form); }
int32_t NXT_FANM(const uint8_t* name, int32_t* form) { return ask_form(805, name, form); }
int32_t SRC_FANM2(const uint8_t* name, int32_t* form) { return ask_form(808, name, form); }
int32_t NXT_FANM2(const uint8_t* name, int32_t* form) { return ask_form(809, name, form); }

int32_t ZSRHFAPN(const uint8_t* name, int32_t* form) {
  keep_name(name);
  return search(802, form);
}
int32_t ZSRHFNXT(int32_t* form) { return search(805, form); }
int32_t ZSRHFAP2(const uint8_t* name, int32_t* form) {
  keep_name(name);
  return search(808, form);
}
int32_t ZSRHFNX2(int32_t* form) { return search(809, form); }

}  // extern "C"
