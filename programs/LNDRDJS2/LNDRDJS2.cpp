// LNDRDJS2, the accuracy control table as a comparison of parcel areas and
// district areas, a task program on the sheet and list template: one
// output sheet for every selected item of program 8664, titled
// "<大字> 地積ﾁｪｯｸ ".
#include "cadlist/acc_task.h"
#include "framework/framework.h"
#include "lndrdjs2_list.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  cadlist::ACC_MPE_AP(kind, form_id, result, "地積ﾁｪｯｸ ", lndrdjs2::MEISAI_DATA_MAKE);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LNDRDJS2",
                                      "the land-readjustment accuracy control table as a comparison of "
                                      "parcel and district areas.",
                                      "Reads: the selected items and their input sheets. Writes: the output "
                                      "sheets.")))
    return 0;
  return TASKHEAD();
}
