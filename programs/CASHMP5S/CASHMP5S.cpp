// CASHMP5S: the coordinate-area computation sheets of the selected work
// sheets as sheet data, with the map-sheet pieces of every parcel (their
// sheet names and areas). On the sub-task template; the work is
// libs/coordarea's (coordarea/cashmp.h).
#include "coordarea/cashmp.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  coordarea::cashmp::MPE_AP(kind, form_id, result, coordarea::cashmp::Edition::Mp5S);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CASHMP5S",
                                      "the coordinate-area computation sheets as sheet data, with the "
                                      "map-sheet pieces of every parcel.",
                                      "Reads: the work sheets. Writes: the sheet data.")))
    return 0;
  return TASKHEAD();
}
