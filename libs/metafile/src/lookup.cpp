/*
 * Finds a setting by trying a local INI file, then a common-settings library, then the registry.
 * Once the library loads its answer is final, even an empty one, and the registry is not asked.
 * The two folder lookups build on this and fall back to a fixed folder.
 */
#include "metafile/lookup.h"

#include <cstdint>

#include "qcore/paths.h"
#include "qcore/settings.h"

namespace metafile {

namespace {

// An empty path stays empty, so that it does not turn into the root.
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
        // Keeps what stands before the first '=' or ',': "A,B" gives "A". An empty result goes on
        // to the library.
        std::string text = v->substr(0, v->find_first_of("=,"));
        if (!text.empty()) return text;
      }
    }
  }
  // 2. the common-settings library
  Loaded common(kCommonLibrary);
  if (common) {
    using Fn = int32_t (*)(int32_t, const char*, char*);
    char buf[kCommonBuffer + 1] = {};
    if (auto fn = common.get<Fn>("QorIni_GetCurrentInf_forCommonParts"); fn && fn(1, n.c_str(), buf) == 0) {
      buf[kCommonBuffer] = '\0';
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

}  // namespace metafile
