// SVTXEDIT: the survey text editor, a command program on the command
// template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SVTXEDIT",
                                      "the survey text editor for lot and cadastral drawings.",
                                      "Reads and writes: the texts of the drawing; keeps its learned "
                                      "settings in SVTXEDIT.INF.")))
    return 0;
  return TASKHEAD();
}
