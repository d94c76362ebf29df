// Folder and file-name split of a path (lead-byte set A).
#include "cnvtext/cnvtext.h"
#include "path_internal.h"
#include "text_internal.h"

namespace cnvtext {

void split_path(std::string_view path, size_t name_cap, std::string& dir, std::string& name) {
  std::string_view s = path;
  dir.clear();
  if (size_t colon = s.find(':'); colon != std::string_view::npos) {
    dir = s.substr(0, colon + 1);
    s.remove_prefix(colon + 1);
  }
  // The last byte is not examined: a path ending in "\" keeps that "\" in
  // its name.
  size_t last = 0;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    if (c == '\\') last = i + 1;
    else if (qor::is_lead(c, kSetA)) ++i;
  }
  if (last > 0) {
    dir += s.substr(0, last);
    std::string_view rest = s.substr(last);
    name = rest.size() > name_cap ? rest.substr(0, whole_cut(rest, static_cast<long>(name_cap), kSetA))
                                  : rest;
  } else {
    name = s.size() <= name_cap ? std::string(s) : std::string();
  }
}

}  // namespace cnvtext

extern "C" {

void PATHSEP(const uint8_t* path80, uint8_t* dir80, uint8_t* name16) {
  std::string dir, name;
  cnvtext::split_path(cnvtext::arg(path80, 80), 16, dir, name);
  cnvtext::put(dir80, dir, 80);
  cnvtext::put(name16, name, 16);
}

void LONGPATHSEP(const uint8_t* path255, uint8_t* dir255, uint8_t* name255) {
  std::string dir, name;
  cnvtext::split_path(cnvtext::arg(path255, 255), 255, dir, name);
  cnvtext::put(dir255, dir, 255);
  cnvtext::put(name255, name, 255);
}

}  // extern "C"
