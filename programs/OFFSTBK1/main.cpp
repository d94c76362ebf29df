// OFFSTBK1 as a task program on the list template: the offset-point field
// book (program 8642) of every selected input sheet, with its distance
// computation book and the registration of the results in the angle,
// distance, point-attribute and check-point tables (modules in
// libs/fieldbook).
#include "fieldbook/offstbk.h"
#include "framework/framework.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  offstbk::MPE_AP(kind, form_id, result);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
