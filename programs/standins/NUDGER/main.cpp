// NUDGER: the restarter the installer runs when it had ended the suite's
// applications, as a stand-in. It notes its start with its arguments (one
// line of run/nudger.log, each argument in brackets) and ends with 0.
#include <string>

#include "qcore/run_log.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: NUDGER [ARGUMENT]...\n"
      "NUDGER: the restarter the installer runs when it had ended the suite's\n"
      "applications (a stand-in).\n"
      "Writes: one line to run/nudger.log of the workspace (QOR_WORKSPACE).\n"
      "The version-up installer starts it.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line = "NUDGER";
  for (int i = 1; i < argc; ++i) line += std::string(" [") + argv[i] + "]";
  qor::append_run_log("nudger.log", line);
  return 0;
}
