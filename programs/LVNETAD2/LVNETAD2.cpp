// LVNETAD2: the levelling network adjustment of LVNETADJ on the one-record
// template, without the report. The condition mode is on (the conditions
// decide the fixed mode for the leg distances and the route ends); the
// heights are registered after every completed computation and MH goes to
// sheet item 39.
#include <cstring>

#include "framework/framework.h"
#include "lvnetadj/lvnetadj.h"
#include "qcore/usage.h"

extern "C" void CAL_AP(const uint8_t* sheet_rec, int32_t* result) {
  SHEET_REC input{};
  std::memcpy(&input, sheet_rec, sizeof input);
  lvnet::run_steps(input, true, true, nullptr, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LVNETAD2",
                                      "the levelling network adjustment on the one-record template, without "
                                      "the report.",
                                      "Reads: the input sheet and the calculation conditions. Writes: the "
                                      "adjusted heights.")))
    return 0;
  return TASKHEAD();
}
