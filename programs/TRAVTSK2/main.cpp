// TRAVTSK2 as a task program on the sheet and list template: the stake
// result tables of the selected traverse routes, already computed, in one
// sheet of the host's form. A route that fails is reported by a message;
// the task always answers 0.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "travcalc/travcalc.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  travcalc::MPE_AP(travcalc::Program::Tsk2, kind, form_id);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRAVTSK2",
                                      "the stake result tables of the selected traverse routes.",
                                      "Reads: the computed routes. Writes: the result sheet.")))
    return 0;
  return TASKHEAD();
}
