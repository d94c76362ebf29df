// TRNETADJ as a task program on the calculation template.
#include "framework/framework.h"
#include "qcore/usage.h"

// Answers a help request with the usage text and exit code 0, and otherwise gives control to
// TASKHEAD, whose return value becomes the exit code.
int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRNETADJ",
                                      "the traverse network adjustment.",
                                      "Reads: the input sheet, the observations and the calculation "
                                      "conditions. Writes: the adjusted coordinates and the report.")))
    return 0;
  return TASKHEAD();
}
