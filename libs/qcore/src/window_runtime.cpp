// The windowing toolkit's runtime folder inside the workspace.
#include "qcore/window_runtime.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "qcore/paths.h"

namespace qor {

std::filesystem::path use_window_runtime_dir() {
  if (!Workspace::is_open()) return {};
  const std::filesystem::path dir = Workspace::run_dir() / "xdg-runtime";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || ::chmod(dir.c_str(), 0700) != 0) return {};
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  return dir;
}

}  // namespace qor
