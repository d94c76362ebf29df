// PRNDBMAK, the print-database builder:
//   PRNDBMAK drawing newpdb kind [conditions | /D0 | /D1] [/D1]
// turns a drawing into a print database for the print system (run.h).
#include <csignal>
#include <string>
#include <vector>

#include "qcore/usage.h"
#include "run.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: PRNDBMAK DRAWING NEWPDB KIND [CONDITIONS | /D0 | /D1] [/D1]\n"
      "PRNDBMAK: the print-database builder: a drawing into a print database for the\n"
      "print system.\n"
      "Reads: the drawing through the drawing-database manager DFKEEPER. Writes: the\n"
      "print database NEWPDB.\n"
      "Paths are suite paths of the workspace (QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  return prndb::run(words);
}
