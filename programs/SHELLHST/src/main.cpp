// SHELLHST DRAWING: the drawing viewer's shell as a stand-in. It appends
// the drawing's path and whether the file is there to run/shellhst.log and
// answers 0, or 1 without a path or when the log cannot be written.
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"

int main(int argc, char** argv) {
  if (argc < 2 || !qor::Workspace::is_open()) return 1;
  const std::string drawing = argv[1];
  const qor::HostPath host = qor::host_path(drawing);
  std::error_code ec;
  const bool present = host.ok() && qor::fs::is_regular_file(host.path, ec);
  return qor::append_run_log("shellhst.log", drawing + (present ? "" : " MISSING")) ? 0 : 1;
}
