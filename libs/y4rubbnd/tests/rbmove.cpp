// Moves the session's rubber-band cursor: RBMOVE x y mode. The workspace
// comes from QOR_WORKSPACE, as for every process of the session.
#include <cstdlib>

#include "qcore/paths.h"
#include "y4rubbnd/y4rubbnd.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const char* root = std::getenv("QOR_WORKSPACE");
  if (!root || !qor::Workspace::open(root)) return 3;
  RABERING_XY(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
  return 0;
}
