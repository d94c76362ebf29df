// SXFIMPRT SXFFILE DRAWING [-pSETTINGS] [-lLOG] -NT
// Converts one SXF file (.SFC or .P21) into one new drawing file. The
// result is the exit code: 0 when the drawing was written, 1 for a refused
// command line, otherwise the code of the first failure, whose text is
// written into the conversion log (section ERROR, key MESSAGE).
#include <sxfimprt/run.h>

int main(int argc, char** argv) { return sxfimprt::sxfimprt_main(argc, argv); }
