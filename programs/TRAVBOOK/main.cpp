// TRAVBOOK as a task program on the sheet and list template: every
// selected traverse route computed and its coordinate result book printed
// into one list of the host's form (normal or A4 layout). A route that
// fails is reported by a message; the task always answers 0.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "travcalc/travcalc.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  travcalc::MPE_AP(travcalc::Program::Book, kind, form_id);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("TRAVBOOK",
                                      "the coordinate result book of every selected traverse route.",
                                      "Reads: the routes and their observations. Writes: the list sheet.")))
    return 0;
  return TASKHEAD();
}
