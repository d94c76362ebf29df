/*
 * Loads a shared library through the loader's own search, then from the folder of the binary that
 * contains this function.
 */
#include "qcore/library.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace qor {

void* open_library(const char* name) {
  if (void* h = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return h;
  // A name with a slash is already a path, so no second place is tried.
  if (std::strchr(name, '/') != nullptr) return nullptr;
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&open_library), &info) == 0 || info.dli_fname == nullptr) return nullptr;
  const std::filesystem::path beside = std::filesystem::path(info.dli_fname).parent_path() / name;
  return ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace qor
