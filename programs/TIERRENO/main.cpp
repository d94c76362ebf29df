// TIERRENO: the layer-number change, a command program on the command
// template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TIERRENO",
                                      "the layer-number change command.",
                                      "Reads and writes: the layers of the open drawing.")))
    return 0;
  return TASKHEAD();
}
