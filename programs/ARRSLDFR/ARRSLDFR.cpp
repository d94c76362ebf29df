// ARRSLDFR: the area results table by latitudes and departures as a free
// print. On the list template: every picked parcel of the selection
// buffer is read into an input sheet "06252_00", computed and printed into
// one output sheet of the chosen form.
#include "arearslt/free_list_run.h"
#include "arearslt/sheet_calc.h"
#include "framework/framework.h"
#include "kei_out.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  static const arearslt::FreeListEdition edition{
      "06252_00", {"06252_F4", "06252_GI"}, "経緯(複)", "経緯複A4", false,
      arearslt::CAL_AP_LD, arrsldfr::KEISAN_OUT, arrsldfr::KEISAN_OUT_A4};
  arearslt::FREE_LIST_RUN(kind, form_id, result, edition);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("ARRSLDFR",
                                      "the area results table by latitudes and departures as a free print.",
                                      "Reads: the picked parcels and their input sheets. Writes: the output "
                                      "sheet.")))
    return 0;
  return TASKHEAD();
}
