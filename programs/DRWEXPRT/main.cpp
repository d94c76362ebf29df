// DRWEXPRT: the drawing write-out command, a command program on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DRWEXPRT",
                                      "the drawing write-out command: writes drawings to other media, "
                                      "compacted by DBSQUEEZ.",
                                      "Reads: the drawings of the work folder. Writes: the drawings at the "
                                      "chosen place.")))
    return 0;
  return TASKHEAD();
}
