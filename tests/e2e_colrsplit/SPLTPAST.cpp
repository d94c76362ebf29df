// Test driver of the colour-separated paste, beside COLRSPLT in the
// programs' folder (the paste starts COLRSPLT from its own folder):
//   SPLTPAST destination x y tile from-x from-y to-x to-y
// exits with TqdSplit_Paste's result (negative results as 256 + result).
#include <cstdlib>

#include "prntools/colour_split.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SPLTPAST DESTINATION X Y TILE FROM-X FROM-Y TO-X TO-Y\n"
      "SPLTPAST: a test driver of the colour-separated paste (starts COLRSPLT from\n"
      "its own folder).\n"
      "Writes: the pasted DESTINATION bitmap.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc != 9) return 1;
  const TqdPoint pos{std::atoi(argv[2]), std::atoi(argv[3])};
  const TqdPoint from{std::atoi(argv[5]), std::atoi(argv[6])}, to{std::atoi(argv[7]), std::atoi(argv[8])};
  const int rc = TqdSplit_Paste(argv[1], &pos, argv[4], &from, &to, 1.0, 1.0, 1, nullptr);
  return rc & 0xFF;
}
