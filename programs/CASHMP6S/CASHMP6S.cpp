// CASHMP6S (generation A): the coordinate-area computation sheets of the
// selected work sheets as sheet data, one row per boundary point of every
// parcel. On the sub-task template; the work is libs/coordarea's
// (coordarea/cashmp.h).
#include "coordarea/cashmp.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  coordarea::cashmp::MPE_AP(kind, form_id, result, coordarea::cashmp::Edition::Mp6SA);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CASHMP6S",
                                      "the coordinate-area computation sheets as sheet data, one row per "
                                      "boundary point (generation A).",
                                      "Reads: the work sheets. Writes: the sheet data."
                                      "\nIt lies in the subfolder gen_a of the program folder: "
                                      "qorhost --workspace W run CASHMP6S --bin "
                                      "build/bin/gen_a starts it (--bin maps A: of the workspace to that folder).")))
    return 0;
  return TASKHEAD();
}
