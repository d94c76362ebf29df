// The windowing toolkit's runtime folder inside the workspace.
#include "qcore/window_runtime.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "qcore/paths.h"

namespace qor {

// Returns an empty path on failure and then leaves XDG_RUNTIME_DIR as it was. The run folder must
// already exist; only the folder below it is made.
std::filesystem::path use_window_runtime_dir(const std::filesystem::path& run_dir) {
  const std::filesystem::path run = run_dir.empty() ? Workspace::run_dir() : run_dir;
  std::error_code ec;
  if (run.empty() || !std::filesystem::is_directory(run, ec)) return {};
  const std::filesystem::path dir = run / "xdg-runtime";
  std::filesystem::create_directories(dir, ec);
  // The mode is set even on a folder that was already there, since a runtime directory must be
  // open to its owner alone.
  if (ec || ::chmod(dir.c_str(), 0700) != 0) return {};
  ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  return dir;
}

}  // namespace qor
