// TRVCLOS2 as a task program on the calculation template.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  // A request for help returns 0 before TASKHEAD is called, so the calculation template does not
  // start when the user asks only for the usage text.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRVCLOS2",
                                      "the traverse calculation with closure tolerances, second form.",
                                      "Reads: the route, the calculation conditions and the route-accuracy "
                                      "table. Writes: the traverse book.")))
    return 0;
  return TASKHEAD();
}
