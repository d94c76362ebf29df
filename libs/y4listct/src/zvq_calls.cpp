// Y4ZVQSUB's routines of shared names, looked up in the library that
// exports PAT_ICON_GET (a name no other library has).
#include "zvq_calls.h"

#include <dlfcn.h>

#include "y4zvqsub/y4zvqsub.h"

namespace y4listct::zvq {
namespace {

template <class F>
F own(const char* name, F fallback) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PAT_ICON_GET), &info) != 0 && info.dli_fname) {
    if (void* lib = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD)) {
      void* symbol = dlsym(lib, name);
      dlclose(lib);  // NOLOAD took one more reference; the library stays
      if (symbol) return reinterpret_cast<F>(symbol);
    }
  }
  return fallback;
}

}  // namespace

void enm_format(const uint8_t* name80, uint8_t* text80) {
  static const auto f = own("ENM_FORMAT", &ENM_FORMAT);
  f(name80, text80);
}

bool kui_chk(int32_t code, uint8_t* name80) {
  static const auto f = own("KUI_CHK", &KUI_CHK);
  return f(code, name80);
}

bool kui_lst(int32_t* code) {
  static const auto f = own("KUI_LST", &KUI_LST);
  return f(code);
}

}  // namespace y4listct::zvq
