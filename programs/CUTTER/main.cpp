// CUTTER: the cut command, a command program on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CUTTER",
                                      "the cut command: cuts the selected elements along a line.",
                                      "Reads and writes: the elements of the open drawing.")))
    return 0;
  return TASKHEAD();
}
