// CASHBK1N (generation B): the coordinate-area computation sheets of the
// selected work sheets, with the point names in the figure. On the sheet and
// list template; the work is libs/coordarea's (coordarea/cashbk.h).
#include "coordarea/cashbk.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  coordarea::CASHBK_MPE_AP(kind, form_id, result, coordarea::hyou::Edition::Named,
                           coordarea::Generation::B);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CASHBK1N",
                                      "the coordinate-area computation sheets of the selected work sheets, "
                                      "with the point names in the figure.",
                                      "Reads: the work sheets and the cadastral coordinate tables. Writes: "
                                      "the computation sheets."
                                      "\nIt lies in the subfolder gen_b of the program folder: "
                                      "qorhost --workspace W run CASHBK1N --bin "
                                      "build/bin/gen_b starts it (--bin maps A: of the workspace to that folder).")))
    return 0;
  return TASKHEAD();
}
