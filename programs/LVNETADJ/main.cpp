// LVNETADJ as a task program on the calculation template.
#include "framework/framework.h"
#include "lvnetadj/lvnetadj.h"
#include "qcore/usage.h"

// Both records and the result pointer pass through untouched, so what lvnet::run sets is what the
// template sees.
extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  lvnet::run(first, second, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  // A help request ends here with 0, before TASKHEAD starts any work.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LVNETADJ",
                                      "the levelling network adjustment.",
                                      "Reads: the input sheet, the observations and the calculation "
                                      "conditions. Writes: the adjusted heights and the report.")))
    return 0;
  return TASKHEAD();
}
