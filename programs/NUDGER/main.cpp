// NUDGER: the restarter the installer runs when it had ended the suite's
// applications, as a stand-in. It notes its start with its arguments (one
// line of run/nudger.log, each argument in brackets) and ends with 0.
#include <string>

#include "qcore/run_log.h"

int main(int argc, char** argv) {
  std::string line = "NUDGER";
  for (int i = 1; i < argc; ++i) line += std::string(" [") + argv[i] + "]";
  qor::append_run_log("nudger.log", line);
  return 0;
}
