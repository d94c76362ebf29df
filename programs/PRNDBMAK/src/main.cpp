// PRNDBMAK, the print-database builder:
//   PRNDBMAK drawing newpdb kind [conditions | /D0 | /D1] [/D1]
// turns a drawing into a print database for the print system (run.h).
#include <csignal>
#include <string>
#include <vector>

#include "run.h"

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  return prndb::run(words);
}
