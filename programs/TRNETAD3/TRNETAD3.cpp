// TRNETAD3: the traverse network adjustment on the one-record template,
// without printing. The steps of TRNETADJ on the input sheet the record
// names: input, computation, registration of the new points when the
// calculation conditions select the fixed mode (condition value 2), and the
// standard errors written back to the sheet items 35 to 37.
#include <cstring>

#include "framework/framework.h"
#include "qcore/usage.h"
#include "trnetadj/trnetadj.h"

extern "C" void CAL_AP(const uint8_t* sheet_rec, int32_t* result) {
  SHEET_REC input{};
  std::memcpy(&input, sheet_rec, sizeof input);
  // Both mode switches on: the conditions decide the fixed mode.
  trnet::run_steps(input, true, true, nullptr, result, false);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRNETAD3",
                                      "the traverse network adjustment on the one-record template, without "
                                      "printing.",
                                      "Reads: the input sheet and the calculation conditions. Writes: the "
                                      "adjusted coordinates.")))
    return 0;
  return TASKHEAD();
}
