// ENDAPPS [/NONUI]: the program that ends the suite's applications before
// the installer replaces their files, as a stand-in. Nothing of the suite
// runs under it here to be ended: it notes its start with its arguments
// (one line of run/endapps.log, each argument in brackets) and ends with 0.
#include <string>

#include "qcore/run_log.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: ENDAPPS [/NONUI]\n"
      "ENDAPPS: ends the suite's applications before the installer replaces their\n"
      "files (a stand-in).\n"
      "Writes: one line to run/endapps.log of the workspace (QOR_WORKSPACE).\n"
      "The version-up installer starts it.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line = "ENDAPPS";
  for (int i = 1; i < argc; ++i) line += std::string(" [") + argv[i] + "]";
  qor::append_run_log("endapps.log", line);
  return 0;
}
