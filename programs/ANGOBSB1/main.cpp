// ANGOBSB1 as a task program on the list template: the angle-observation
// field book (direction sets, program 6202) of every selected input sheet,
// with its distance computation book and the registration of the results
// in the angle and distance tables (modules in libs/fieldbook).
#include "fieldbook/angobs.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  angobs::MPE_AP(angobs::kAngobsb1, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ANGOBSB1",
                                      "the angle-observation field book (direction sets) of every selected "
                                      "input sheet, with its distance computation book.",
                                      "Reads: the input sheets and the calculation conditions. Writes: the "
                                      "field book sheets and the angle and distance tables.")))
    return 0;
  return TASKHEAD();
}
