// The settings lookup through which the metafile libraries find their
// data folders, and a library loaded by file name for a while.
#pragma once

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "qcore/library.h"

namespace metafile {

// A shared library loaded by name (qor::open_library) for the life of the
// object.
class Loaded {
 public:
  explicit Loaded(const char* file) : h_(qor::open_library(file)) {}
  ~Loaded() {
    if (h_) ::dlclose(h_);
  }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  explicit operator bool() const { return h_ != nullptr; }
  template <class F>
  F get(const char* name) const {
    return h_ ? reinterpret_cast<F>(::dlsym(h_, name)) : nullptr;
  }

 private:
  void* h_;
};

// The common-settings library and the size of its text buffers.
inline constexpr const char* kCommonLibrary = "liby9comini.so";
inline constexpr size_t kCommonBuffer = 260;

// The settings lookup: "CADACCSS.INI" of the current folder (section
// CADACCESS), else the common-settings library, else (when that cannot be
// loaded) the registry value `name` under HKEY_LOCAL_MACHINE `key`. Empty
// when there is no value.
std::string setting(std::string_view key, std::string_view name);

// The folders of the palette and pattern files (suite paths ending in "\";
// "K:\KZT\DAT\" when the settings name none).
std::string pattern_folder();
std::string palette_folder();

}  // namespace metafile
