// Loading the sheet graphics library by name.
#include "gfx_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qcore/library.h"
#include "qcore/text.h"

namespace shu {

namespace {
// The library's file (Y4SHTGFX.DLL of the suite).
constexpr const char* kGfxLibrary = "liby4shtgfx.so";
}  // namespace

bool GfxModule::open() {
  // An open handle is reused, so a second load on the same object does not open the library again.
  if (handle_ == nullptr) handle_ = qor::open_library(kGfxLibrary);
  return handle_ != nullptr;
}

// Only ever clears `all`, so one flag set to true beforehand collects the outcome of a whole
// series of lookups.
void* GfxModule::sym(const char* name, bool& all) {
  void* p = ::dlsym(handle_, name);
  if (p == nullptr) all = false;
  return p;
}

bool GfxModule::load_print() {
  if (!open()) return false;
  bool all = true;
  init = reinterpret_cast<decltype(init)>(sym("SHTGFX_Init", all));
  term = reinterpret_cast<decltype(term)>(sym("SHTGFX_Term", all));
  print_all = reinterpret_cast<decltype(print_all)>(sym("GPrnAllDatas", all));
  dot_to_mm = reinterpret_cast<decltype(dot_to_mm)>(sym("DotTomm", all));
  surface_dc = reinterpret_cast<decltype(surface_dc)>(sym("SHTGFX_SurfaceDC", all));
  delete_dc = reinterpret_cast<decltype(delete_dc)>(sym("SHTGFX_DeleteDC", all));
  // Looked up without `sym` because this routine is optional: when it is missing the load still
  // succeeds and screen_dpi() answers 96.
  screen_dpi_ = reinterpret_cast<decltype(screen_dpi_)>(::dlsym(handle_, "SHTGFX_ScreenDpi"));
  if (!all) unload();
  return all;
}

bool GfxModule::load_emf() {
  if (!open()) return false;
  bool all = true;
  page_emf = reinterpret_cast<decltype(page_emf)>(sym("GMakePageEmf", all));
  if (!all) unload();
  return all;
}

bool GfxModule::load_csv() {
  if (!open()) return false;
  bool all = true;
  doc_to_text = reinterpret_cast<decltype(doc_to_text)>(sym("CdocToText", all));
  if (!all) unload();
  return all;
}

// The pointers lead into the library and must not outlive it, so they are cleared with the handle.
// That also makes a second call harmless, as when the destructor follows a failed load.
void GfxModule::unload() {
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
  init = nullptr, term = nullptr, print_all = nullptr, dot_to_mm = nullptr;
  surface_dc = nullptr, delete_dc = nullptr, page_emf = nullptr, doc_to_text = nullptr;
  screen_dpi_ = nullptr;
}

void copy_path(char (&buffer)[256], const char* path) {
  // A null path becomes an empty string, and at most 4096 bytes are searched for the terminator.
  std::string_view s = path != nullptr ? std::string_view(path, strnlen(path, 4096)) : std::string_view();
  // The limit of 255 leaves room for the closing zero.
  size_t n = qor::safe_cut(s, std::min<size_t>(s.size(), 255));
  if (n > 0) std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
}

}  // namespace shu
