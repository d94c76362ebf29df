// PRNRASTR, the print-database rasteriser:
//   PRNRASTR print-database parameter-file printing-sheet
// draws the outline-font texts of a print database into the page bitmap
// the parameter file names (run.h).
#include <csignal>
#include <string>
#include <vector>

#include "qcore/usage.h"
#include "run.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: PRNRASTR PRINT-DATABASE PARAMETER-FILE PRINTING-SHEET\n"
      "PRNRASTR: the print-database rasteriser: draws the outline-font texts of a\n"
      "print database.\n"
      "Reads: the print database and the parameter file. Writes: the page bitmap the\n"
      "parameter file names.\n"
      "The print system starts it; paths are suite paths of the workspace\n"
      "(QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  return prnrastr::run(words);
}
