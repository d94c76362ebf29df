// PCLOBSB1 as a task program on the list template: the parcel survey
// observation book (program 8651) of every selected parcel, with the
// instrument height in the distance table and its own header block
// (modules in libs/fieldbook).
#include "fieldbook/pclobs.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  pclobs::MPE_AP(pclobs::Build::Pclobsb1, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("PCLOBSB1",
                                      "the parcel survey observation book of every selected parcel, with "
                                      "the instrument height.",
                                      "Reads: the parcels and their observations. Writes: the book sheets "
                                      "and the distance table.")))
    return 0;
  return TASKHEAD();
}
