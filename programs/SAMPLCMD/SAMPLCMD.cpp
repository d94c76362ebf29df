// Sample command program on the command template, run as a resident task.
// Its command loop opens the drawing and then waits, stopping wherever the
// base system asks, until it is told to end (at most a minute). Without a
// drawing it has nothing to do and returns at once.
#include <unistd.h>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void COMMAND() {
  fw::call_log("COMMAND");
  COMSTEND();
  if (qor::ld_i16(DBCB + kDbcbDbId) < 0) {
    fw::call_log("COMMAND_NODRAWING");
    return;
  }
  for (int i = 0; i < 3000; ++i) {
    NUBEX_CHECKPOINT();
    ::usleep(20000);
  }
  fw::call_log("COMMAND_END");
  COMSTEND_DONE();
}

extern "C" void CANCELAF() { fw::call_log("CANCELAF"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLCMD",
                                      "a sample command program on the command template, run as a resident "
                                      "task.",
                                      "Reads: the open drawing. Writes: nothing.")))
    return 0;
  return TASKHEAD();
}
