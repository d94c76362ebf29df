// RADTRAVS as a task program on the sheet and list template: the sheet run
// of RADTRAV2 with the input sheet copied record for record. The task
// always answers 0; a route that failed is reported by a message.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "radtrav/radtrav.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  radtrav::MPE_AP1(radtrav::Build::Input, kind, form_id);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("RADTRAVS",
                                      "the sheet run of RADTRAV2 with the input sheet copied record for "
                                      "record.",
                                      "Reads: the routes and their input sheets. Writes: the calculation "
                                      "sheets.")))
    return 0;
  return TASKHEAD();
}
