// The runtime folder of a program that shows windows: the windowing
// toolkit keeps its sockets and locks there (XDG_RUNTIME_DIR), which is
// made inside the open workspace's run folder so that a run writes nothing
// outside its workspace.
#pragma once

#include <filesystem>

namespace qor {

// Points XDG_RUNTIME_DIR at run/xdg-runtime of the open workspace (made
// with mode 0700, as the toolkit asks); the folder, or empty (the variable
// left as it was) when no workspace is open or the folder cannot be made.
std::filesystem::path use_window_runtime_dir();

}  // namespace qor
