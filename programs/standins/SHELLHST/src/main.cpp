// SHELLHST DRAWING: the drawing viewer's shell as a stand-in. It appends
// the drawing's path and whether the file is there to run/shellhst.log and
// answers 0, or 1 without a path or when the log cannot be written.
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SHELLHST DRAWING\n"
      "SHELLHST: the drawing viewer's shell (a stand-in).\n"
      "Writes: the drawing's path and whether it is there to run/shellhst.log of the\n"
      "workspace (QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("SHELLHST", "the drawing is missing");
    return 1;
  }
  if (!qor::Workspace::is_open()) return 1;
  const std::string drawing = argv[1];
  const qor::HostPath host = qor::host_path(drawing);
  std::error_code ec;
  const bool present = host.ok() && qor::fs::is_regular_file(host.path, ec);
  return qor::append_run_log("shellhst.log", drawing + (present ? "" : " MISSING")) ? 0 : 1;
}
