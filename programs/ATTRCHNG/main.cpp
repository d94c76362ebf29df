// ATTRCHNG: the attribute-change command, a command program on the command
// template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ATTRCHNG",
                                      "the attribute-change command: pen, line kind, width, layer and text "
                                      "attributes of the selected elements.",
                                      "Reads and writes: the elements of the open drawing.")))
    return 0;
  return TASKHEAD();
}
