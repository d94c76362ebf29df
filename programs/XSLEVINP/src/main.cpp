// XSLEVINP: the levelling field-book input, a command program of the road
// programs on the command template (MAIN runs COMMAND, then sends the end
// notice); COMMAND and CANCELAF are in command.cpp.
#include "framework/framework.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("XSLEVINP",
                                      "the levelling field-book input of the road programs.",
                                      "Reads and writes: the field-book tables on the road-database "
                                      "server.")))
    return 0;
  return TASKHEAD();
}
