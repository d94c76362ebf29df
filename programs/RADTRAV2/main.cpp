// RADTRAV2 as a task program on the sheet and list template: one
// calculation sheet of the host's form per selected route. The task always
// answers 0; a route that failed is reported by a message.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "radtrav/radtrav.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  radtrav::MPE_AP1(radtrav::Build::Sheet, kind, form_id);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("RADTRAV2",
                                      "the radial-traverse calculation sheet, one per selected route.",
                                      "Reads: the routes and their observations. Writes: the calculation "
                                      "sheets.")))
    return 0;
  return TASKHEAD();
}
