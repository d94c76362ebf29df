// PRNRASTR, the print-database rasteriser:
//   PRNRASTR print-database parameter-file printing-sheet
// draws the outline-font texts of a print database into the page bitmap
// the parameter file names (run.h).
#include <csignal>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  return prnrastr::run(words);
}
