// SXFIMPRT SXFFILE DRAWING [-pSETTINGS] [-lLOG] -NT
// Converts one SXF file (.SFC or .P21) into one new drawing file. The
// result is the exit code: 0 when the drawing was written, 1 for a refused
// command line, otherwise the code of the first failure, whose text is
// written into the conversion log (section ERROR, key MESSAGE).
#include <sxfimprt/run.h>

#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SXFIMPRT SXFFILE DRAWING [-pSETTINGS] [-lLOG] -NT\n"
      "SXFIMPRT: converts one SXF file (.SFC or .P21) into one new drawing file.\n"
      "Reads: the SXF file and the settings file. Writes: the drawing and the log.\n"
      "SXFBATCH and DRWOPENR start it; paths are suite paths of the workspace\n"
      "(QOR_WORKSPACE).\n"
      "Exit code: 0 when the drawing was written, 1 for a refused command line, else\n"
      "the failure.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  return sxfimprt::sxfimprt_main(argc, argv);
}
