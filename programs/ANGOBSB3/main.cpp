// ANGOBSB3 as a task program on the list template: the angle-observation
// field book (program 6202) of every selected input sheet after the
// calculation task ANGCALC1 has rebuilt it; no distance computation book,
// nothing registered (modules in libs/fieldbook).
#include "fieldbook/angobs.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  angobs::MPE_AP(angobs::kAngobsb3, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ANGOBSB3",
                                      "the angle-observation field book of every selected input sheet after "
                                      "the calculation task has rebuilt it.",
                                      "Reads: the input sheets. Writes: the field book sheets.")))
    return 0;
  return TASKHEAD();
}
