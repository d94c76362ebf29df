// PCLOBSB2 as a task program on the list template: the parcel survey
// observation book (program 8651) of every selected parcel, without
// instrument height, with the back-sight direction in its header block
// (modules in libs/fieldbook).
#include "fieldbook/pclobs.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  pclobs::MPE_AP(pclobs::Build::Pclobsb2, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("PCLOBSB2",
                                      "the parcel survey observation book of every selected parcel, with "
                                      "the back-sight direction.",
                                      "Reads: the parcels and their observations. Writes: the book sheets.")))
    return 0;
  return TASKHEAD();
}
