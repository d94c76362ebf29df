// Moves the session's rubber-band cursor: RBMOVE x y mode. The workspace
// comes from QOR_WORKSPACE, as for every process of the session.
#include <cstdlib>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4rubbnd/y4rubbnd.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: RBMOVE X Y MODE\n"
      "RBMOVE: moves the session's rubber-band cursor (a test helper).\n"
      "The workspace comes from QOR_WORKSPACE.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc != 4) {
    qor::usage_error("RBMOVE", "three arguments are wanted");
    return 2;
  }
  const char* root = std::getenv("QOR_WORKSPACE");
  if (!root || !qor::Workspace::open(root)) return 3;
  RABERING_XY(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
