// Test support of command programs run in process: a drawing built afresh
// on B:, and the host's drawing lent to the command through the drawing
// server registered in this process.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "qcore/paths.h"
#include "y4conlib/console.h"
#include "y4dbcal/server.h"
#include "y4nubexd/nubex.h"

namespace contest {

// A console without a script or log, and no drawing at `path` yet (B:
// made), for the test to build one.
inline void fresh_drawing(const char* path) {
  qor::con::reset();
  std::filesystem::create_directories(qor::host_path("B:\\").path);
  std::filesystem::remove(qor::host_path(path).path);
}

// The drawing at `path` as the host's drawing, lent through the server.
inline void lend_drawing(const char* path) {
  ::setenv("QOR_LENT_DRAWING", path, 1);
  nubex::register_server(y4dbcal::kServerName, y4dbcal::make_server());
}

// The server gone, the process's connections reset, the console cleared.
inline void end_lent_drawing() {
  nubex::unregister_server(y4dbcal::kServerName);
  nubex::reset_process_state();
  ::unsetenv("QOR_LENT_DRAWING");
  qor::con::reset();
}

}  // namespace contest
