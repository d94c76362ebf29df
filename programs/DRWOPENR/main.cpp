// DRWOPENR: the drawing-open command, a command program on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DRWOPENR",
                                      "the drawing-open command: opens a drawing file, converting SXF files "
                                      "by SXFIMPRT first.",
                                      "Reads: drawing and SXF files. Writes: the converted drawing.")))
    return 0;
  return TASKHEAD();
}
