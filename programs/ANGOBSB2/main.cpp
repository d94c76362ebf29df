// ANGOBSB2 as a task program on the list template: the detail observation
// book (program 6203) of every selected input sheet, with its distance
// computation book and the registration of the results in the angle and
// distance tables (modules in libs/fieldbook).
#include "fieldbook/angobs.h"
#include "framework/framework.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  angobs::MPE_AP(angobs::kAngobsb2, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
