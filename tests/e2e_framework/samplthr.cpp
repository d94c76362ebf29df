// Test task on the command template whose command loop meets an error it
// does not take: it logs its start, throws std::logic_error (as a table
// read before its start does), and would have logged its end after that.
#include <stdexcept>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void COMMAND() {
  fw::call_log("COMMAND");
  throw std::logic_error("basic_string: construction from null is not valid");
  fw::call_log("COMMAND_END");  // never reached
}

extern "C" void CANCELAF() { fw::call_log("CANCELAF"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLTHR",
                                      "a test task on the command template whose command loop meets an error it "
                                      "does not take.",
                                      "Reads: nothing. Writes: the call log of the workspace.")))
    return 0;
  return TASKHEAD();
}
