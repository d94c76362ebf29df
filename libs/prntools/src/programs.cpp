#include "prntools/programs.h"

#include <cstring>
#include <system_error>

#include "prntools/prntools.h"
#include "qcore/paths.h"

namespace prntools {

std::string program_path(const std::string& dir, const std::string& exe) {
  char folder[260] = {};
  std::strncpy(folder, dir.c_str(), sizeof folder - 2);
  if (folder[0] != '\0') TqdDos_AddBackslash(folder);
  std::error_code ec;
  auto h = qor::host_path(std::string(folder) + exe);
  if (h.ok() && qor::fs::is_regular_file(h.path, ec)) return h.path.string();
  std::string bare = exe;
  if (bare.size() > 4 && (bare.compare(bare.size() - 4, 4, ".EXE") == 0 ||
                          bare.compare(bare.size() - 4, 4, ".exe") == 0))
    bare.resize(bare.size() - 4);
  h = qor::host_path(std::string(folder) + bare);
  if (h.ok() && qor::fs::is_regular_file(h.path, ec)) return h.path.string();
  return {};
}

}  // namespace prntools
