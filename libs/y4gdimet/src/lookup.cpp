// The settings lookup of the drawing library, its data folders, and the
// pattern bitmaps of the image library.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "conditions.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "y1stqd/pattern_bitmap.h"

namespace gdimet {

namespace {

constexpr const char* kCommonLibrary = "liby9comini.so";
constexpr const char* kImageLibrary = "liby1simgtl.so";
constexpr size_t kBuffer = 260;  // the common-settings library's buffers

// A library loaded by name for the life of the object.
class Loaded {
 public:
  explicit Loaded(const char* file) : h_(::dlopen(file, RTLD_NOW | RTLD_LOCAL)) {}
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

std::string folder_of(std::string dir) {
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

}  // namespace

std::string setting(std::string_view key, std::string_view name) {
  const std::string n(name);
  // 1. the access settings of the current folder
  const qor::HostPath local = qor::host_path("CADACCSS.INI");
  if (local.ok()) {
    std::error_code ec;
    if (qor::fs::is_regular_file(local.path, ec)) {
      if (auto v = qor::ini::get(local.path, "CADACCESS", n)) {
        std::string text = v->substr(0, v->find_first_of("=,"));
        if (!text.empty()) return text;
      }
    }
  }
  // 2. the common-settings library
  Loaded common(kCommonLibrary);
  if (common) {
    using Fn = int32_t (*)(int32_t, const char*, char*);
    char buf[kBuffer + 1] = {};
    if (auto fn = common.get<Fn>("QorIni_GetCurrentInf_forCommonParts"); fn && fn(1, n.c_str(), buf) == 0) {
      buf[kBuffer] = '\0';
      return buf;
    }
    return {};
  }
  // 3. the registry
  std::string v = qor::reg::get_string(qor::reg::Hive::LocalMachine, key, name).value_or("");
  if (v.size() > 80) v.resize(80);
  return v;
}

std::string pattern_folder() {
  std::string dir = setting("SOFTWARE\\Qor\\QorFONT", "QOR_PAINT_PATTERN");
  return dir.empty() ? "K:\\KZT\\DAT\\" : folder_of(dir);
}

std::string palette_folder() {
  std::string dir = setting("SOFTWARE\\Qor\\QorSYS", "QORFONT_D");
  if (dir.empty()) dir = qor::reg::get_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "KZT_DAT").value_or("");
  return dir.empty() ? "K:\\KZT\\DAT\\" : folder_of(dir);
}

bool library_pattern(int32_t b, uint16_t rows[8]) {
  Loaded common(kCommonLibrary);
  using DirFn = int32_t (*)(char*);
  auto dir_fn = common.get<DirFn>("QorIni_GetProgramDir");
  if (!dir_fn) return false;
  char dir[kBuffer + 1] = {};
  dir_fn(dir);
  dir[kBuffer] = '\0';
  const qor::HostPath folder = qor::host_path(dir);
  if (!folder.ok()) return false;
  const qor::fs::path file = folder.path / kImageLibrary;
  std::error_code ec;
  if (!qor::fs::is_regular_file(file, ec)) return false;
  Loaded image(file.c_str());
  using PatFn = const VelmarBitmap* (*)(int32_t, int32_t);
  auto fn = image.get<PatFn>("Velmar_MakeBetaPatHBM");
  const VelmarBitmap* bm = fn ? fn(b, b) : nullptr;
  if (!bm || bm->width != 8 || bm->height != 8) return false;
  // copied before the library goes
  std::memcpy(rows, bm->rows, sizeof bm->rows);
  return true;
}

}  // namespace gdimet
