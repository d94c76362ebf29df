// HGTCHECK as a task program on the calculation template.
#include "framework/framework.h"
#include "hgtcheck.h"
#include "qcore/usage.h"

// C linkage keeps the plain name for the template to link against; the records and the result
// pointer pass straight to the run.
extern "C" void CAL_AP3(const uint8_t* first_rec, const uint8_t* second_rec, int32_t* result) {
  hgtcheck::work(first_rec, second_rec, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  // A help request is answered here and ends with 0 before the template starts.
  if (qor::help_asked(argc, argv,
                      qor::task_usage("HGTCHECK",
                                      "the height check on the calculation template.",
                                      "Reads: the picked points, the calculation conditions and the "
                                      "tolerance table. Writes: the check list.")))
    return 0;
  return TASKHEAD();
}
