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
      "LOG is a suite path ('B:\\DATA\\SXFIMPRT.LOG'); a host path or a log whose folder\n"
      "is not there refuses the line before anything is written.\n"
      "Exit code: 0 when the drawing was written, 1 for a refused command line, else\n"
      "the failure's code. An exit status is one byte: codes 2 to 70 are the status\n"
      "itself, the SXF library's negative codes and the loader's 800001 to 800007\n"
      "keep only their low byte (-10002 ends with 238, 800001 with 1); the full code\n"
      "is on standard error (\"[code -10002, exit status 238]\") and in the log\n"
      "(section ERROR, keys MESSAGE and CODE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  return sxfimprt::sxfimprt_main(argc, argv);
}
