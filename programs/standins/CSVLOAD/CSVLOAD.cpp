// CSVLOAD, the stand-in of the outside relational-table input tool: it
// writes its arguments, one a line, to "CSVLOAD.LOG" of the workspace's run
// folder (the workspace of QOR_WORKSPACE) and ends with 0.
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: CSVLOAD [ARGUMENT]...\n"
      "CSVLOAD: the stand-in of the outside relational-table input tool.\n"
      "Writes: its arguments, one a line, to run/CSVLOAD.LOG of the workspace\n"
      "(QOR_WORKSPACE).\n"
      "The road programs start it.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line = "args " + std::to_string(argc - 1);
  for (int i = 1; i < argc; ++i) line += "\n[" + qor::cp932_to_utf8(argv[i]) + "]";
  qor::append_run_log("CSVLOAD.LOG", line);
  return 0;
}
