// Test task on the one-record calculation template: logs the sheet number
// it got and answers it as its result.
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void CAL_AP(const uint8_t* rec, int32_t* result) {
  int32_t sheet = qor::ld_i32(rec + 24);
  fw::call_log("CAL_AP", std::to_string(sheet).c_str());
  *result = sheet;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLCA1",
                                      "a test task on the one-record calculation template.",
                                      "Writes: the call log of the workspace.")))
    return 0;
  return TASKHEAD();
}
