// The window record of the process: the windows the graphics library's
// window side has made, with their handles and their two surfaces. The
// window side is asked only when the graphics library is loaded in the
// process; without it the record reports no windows.
#include <dlfcn.h>

#include <cstring>

#include "internal.h"
#include "qcore/record.h"

namespace {

using HandleFn = int32_t (*)(int32_t);
using SurfaceFn = int32_t (*)(int32_t, int32_t);

struct WindowSide {
  HandleFn handle = nullptr;
  SurfaceFn surface = nullptr;
};

// The window side's calls when its library is already in the process
// (linked or loaded by any caller); never loads it.
WindowSide window_side() {
  WindowSide w;
  void* lib = dlopen("liby4newosg.so", RTLD_LAZY | RTLD_NOLOAD);
  void* scope = lib ? lib : RTLD_DEFAULT;
  w.handle = reinterpret_cast<HandleFn>(dlsym(scope, "osgw_window_handle"));
  w.surface = reinterpret_cast<SurfaceFn>(dlsym(scope, "osgw_window_surface"));
  if (lib) dlclose(lib);
  if (!w.handle || !w.surface) return {};
  return w;
}

using namespace nubex::detail;

constexpr int kInfoSize = 120;
constexpr int kWindows = 7;  // window 0 (the host's own) to 6

}  // namespace

extern "C" {

// Window k (0..6): its handle at 8 + 4k, its two surfaces at 36 + 8k and
// 40 + 8k; 0 where there is no window. The host window (the one told when
// a view is redrawn) at 4: window 0 when it is made, else the lowest made.
int32_t GET_WINDOW_INFO(uint8_t* info) {
  if (!info) return kInvalid;
  std::memset(info, 0, kInfoSize);
  WindowSide w = window_side();
  if (!w.handle) return kOk;
  for (int32_t k = 0; k < kWindows; ++k) {
    int32_t h = w.handle(k);
    if (h == 0) continue;
    qor::st_i32(info + 8 + 4 * k, h);
    qor::st_i32(info + 36 + 8 * k, w.surface(k, 0));
    qor::st_i32(info + 40 + 8 * k, w.surface(k, 1));
    if (qor::ld_i32(info + 4) == 0) qor::st_i32(info + 4, h);
  }
  return kOk;
}

}  // extern "C"
