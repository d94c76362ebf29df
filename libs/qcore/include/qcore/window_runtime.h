// The runtime folder of a program that shows windows: the windowing
// toolkit keeps its sockets and locks there (XDG_RUNTIME_DIR), which is
// made inside the open workspace's run folder so that a run writes nothing
// outside its workspace.
#pragma once

#include <filesystem>

namespace qor {

// Points XDG_RUNTIME_DIR at xdg-runtime in the run folder `run_dir` (the
// open workspace's when empty), made with mode 0700 as the toolkit asks;
// the folder, or empty (the variable left as it was) when there is no such
// run folder or the folder cannot be made.
std::filesystem::path use_window_runtime_dir(const std::filesystem::path& run_dir = {});

}  // namespace qor
