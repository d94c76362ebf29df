// DRWEXPRT: the drawing write-out command, a command program on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"

// Answers a help request with the usage text and exit status 0, and otherwise hands control to
// TASKHEAD, whose return value becomes the exit status of the process.
int main(int argc, char** argv) {
  // Tested before TASKHEAD so that asking for help ends here and never starts the command.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DRWEXPRT",
                                      "the drawing write-out command: writes drawings to other media, "
                                      "compacted by DBSQUEEZ.",
                                      "Reads: the drawing sheets of the cabinet's current position, "
                                      "its list (settings/flsvc.ini: a sheet of type 0 placed there "
                                      "whose drawing file lies in the folder of its form's kind, "
                                      "B:\\FLSVC\\K0 unless set; docs/drwexprt.md, \"Your own drawing "
                                      "in the list\"). Writes: the drawings at the chosen place.")))
    return 0;
  return TASKHEAD();
}
