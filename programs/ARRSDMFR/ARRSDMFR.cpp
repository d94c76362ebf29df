// ARRSDMFR: the area results table by double meridian distance as a free
// print. On the list template: every picked parcel of selection buffer 2
// or 7 is read into an input sheet "06253_00", computed and printed into
// one output sheet of the chosen form.
#include "arearslt/free_list_run.h"
#include "arearslt/sheet_calc.h"
#include "framework/framework.h"
#include "kei_out.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  static const arearslt::FreeListEdition edition{
      "06253_00", {"06253_F4", "06253_GI"}, "倍横(複)", "倍横複A4", true,
      arearslt::CAL_AP_DMD, arrsdmfr::KEISAN_OUT, arrsdmfr::KEISAN_OUT_A4};
  arearslt::FREE_LIST_RUN(kind, form_id, result, edition);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ARRSDMFR",
                                      "the area results table by double meridian distance as a free print, "
                                      "one output sheet for the picked parcels.",
                                      "Reads: the picked parcels and their input sheets. Writes: the output "
                                      "sheet.")))
    return 0;
  return TASKHEAD();
}
