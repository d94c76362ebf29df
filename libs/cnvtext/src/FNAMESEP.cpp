// Extension split of a path.
#include "cnvtext/cnvtext.h"
#include "path_internal.h"
#include "text_internal.h"

namespace {

void fnamesep(const std::string& path, std::string& base, std::string& ext) {
  ext.clear();
  base = path;
  // A path ending in "\" names a folder: no extension.
  if (!path.empty() && path.back() == '\\' &&
      qor::byte_kind(path, path.size() - 1, cnvtext::kSetA) == qor::ByteKind::Single)
    return;
  // The file name is split whole, so a name longer than the 16 bytes of
  // the extension field keeps its true extension and base.
  std::string dir, name;
  cnvtext::split_path(path, 255, dir, name);
  size_t p = name.find('.');  // no trail byte equals "."
  if (p == std::string::npos) return;
  base = dir + name.substr(0, p);
  ext = name.substr(p + 1);
}

}  // namespace

extern "C" {

void FNAMESEP(const uint8_t* path80, uint8_t* base80, uint8_t* ext16) {
  std::string base, ext;
  fnamesep(cnvtext::arg(path80, 80), base, ext);
  cnvtext::put(base80, base, 80);
  cnvtext::put(ext16, ext, 16);
}

void LONGFNAMESEP(const uint8_t* path255, uint8_t* base255, uint8_t* ext16) {
  std::string base, ext;
  fnamesep(cnvtext::arg(path255, 255), base, ext);
  cnvtext::put(base255, base, 255);
  cnvtext::put(ext16, ext, 16);
}

}  // extern "C"
