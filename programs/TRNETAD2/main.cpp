// TRNETAD2 as a task program on the calculation template.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "trnetad2.h"

// Hands the two records of a task to trnet2::run, which stores the result code through the
// pointer; main answers a help request itself and otherwise gives control to TASKHEAD, whose
// return value becomes the exit code.
extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  trnet2::run(first, second, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRNETAD2",
                                      "the traverse network adjustment on the calculation template, second "
                                      "form.",
                                      "Reads: the input sheet, the observations and the calculation "
                                      "conditions. Writes: the adjusted coordinates.")))
    return 0;
  return TASKHEAD();
}
