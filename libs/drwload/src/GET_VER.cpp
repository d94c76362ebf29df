// Version word of a drawing file, and the engine's marker export that makes
// the version words 4 and 5 current.
#include "drwload/get_ver.h"

#include <dlfcn.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "drwload/keizoku.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Finds a drawing file's version from the first word of its first record, stepping over a
// continuation header if there is one. Words 4 and 5 count as the current version only when the
// library named here exports the marker; otherwise they are returned unchanged.
std::string g_engine = "liby4dbeng1.so";

}  // namespace

namespace drwopenr {
void set_engine_library(const char* file_name) {
  g_engine = file_name && *file_name ? file_name : "liby4dbeng1.so";
}
}  // namespace drwopenr

extern "C" {

bool CHK_VER() {
  void* lib = dlopen(g_engine.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  bool found = dlsym(lib, "SYSTEM64M") != nullptr;
  dlclose(lib);
  return found;
}

void GET_VER(const char* path, int32_t* version) {
  uint8_t name[256];
  qor::from_cstr(name, path ? path : "");
  uint8_t record[drwopenr::kDrawingRecord] = {};
  RECFILE f{};
  FDHOLD();
  if (RECF_RESET(&f, name, drwopenr::kDrawingRecord) == 0) {
    RECF_READ(&f, record);
    if (drwopenr::is_keizoku(record)) {
      // Cleared so that a header with no record behind it gives version 0, not the header's own
      // first word. A file that cannot be opened also gives 0.
      std::fill(std::begin(record), std::end(record), uint8_t(0));
      RECF_READ(&f, record);
    }
    RECF_CLOSE(&f);
  }
  FDFREE();
  int32_t v = qor::ld_i16(record);
  if ((v == 4 || v == 5) && CHK_VER()) v = REP_CAD_VERSION();
  *version = v;
}

}  // extern "C"
