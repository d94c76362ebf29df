// Drive test of the loader.
#include "drwload/devcheck.h"

#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

extern "C" void DEVCHECK(const char* path, int32_t* state) {
  uint8_t p[256];
  qor::from_cstr(p, path ? path : "");
  *state = L_DEVREADY(p) ? 0 : 1;
}
