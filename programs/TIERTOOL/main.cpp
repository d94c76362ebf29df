// TIERTOOL: the layer editor, a command program on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TIERTOOL",
                                      "the layer editor: layer names, states and layer sets of the open "
                                      "drawing.",
                                      "Reads and writes: the layer tables of the drawing and the layer-set "
                                      "files.")))
    return 0;
  return TASKHEAD();
}
