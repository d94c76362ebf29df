// OFFSTBK1 as a task program on the list template: the offset-point field
// book (program 8642) of every selected input sheet, with its distance
// computation book and the registration of the results in the angle,
// distance, point-attribute and check-point tables (modules in
// libs/fieldbook).
#include "fieldbook/offstbk.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  offstbk::MPE_AP(kind, form_id, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("OFFSTBK1",
                                      "the offset-point field book of every selected input sheet, with its "
                                      "distance computation book.",
                                      "Reads: the input sheets. Writes: the book sheets and the angle, "
                                      "distance and point tables.")))
    return 0;
  return TASKHEAD();
}
