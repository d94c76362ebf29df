// STDCHECK: the drafting-standard check, a command program on the command
// template.
#include "framework/framework.h"
#include "qcore/usage.h"

// Hands the run to TASKHEAD and returns its result as the exit code, unless the arguments ask for
// help.
int main(int argc, char** argv) {
  // Comes before TASKHEAD, so a help request ends with 0 without starting the command.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("STDCHECK",
                                      "the check and edit of a drawing against the public-works CAD "
                                      "drafting standard.",
                                      "Reads: the drawing and the drafting standards. Writes: the corrected "
                                      "layers and the check list.")))
    return 0;
  return TASKHEAD();
}
