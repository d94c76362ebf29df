// SIMAXCHG: the SIMA exchange command, on the command template.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "simaxchg.h"

// Prints the usage text and returns 0 when help is asked for; otherwise calls TASKHEAD and returns
// its code if that is nonzero, and asks command_result for the exit code only after a 0.
int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SIMAXCHG",
                                      "the SIMA exchange command: reads survey data in the SIMA common "
                                      "format.",
                                      "Reads: a SIMA file. Writes: stations, lots and routes into the "
                                      "element database.")))
    return 0;
  const int code = TASKHEAD();
  return code != 0 ? code : simaxchg::command_result();
}
