// RADTRAVF as a task program on the sheet and list template: every selected
// route computed on its input sheet and printed into one list sheet of the
// host's form. The task always answers 0; a route that failed is reported
// by a message and left out of the book.
#include "framework/framework.h"
#include "qcore/usage.h"
#include "radtrav/radtrav.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  radtrav::MPE_AP_BOOK(kind, form_id);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("RADTRAVF",
                                      "the radial-traverse calculation of every selected route, printed "
                                      "into one list sheet.",
                                      "Reads: the routes and their observations. Writes: the list sheet.")))
    return 0;
  return TASKHEAD();
}
