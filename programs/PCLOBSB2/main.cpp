// PCLOBSB2 as a task program on the list template: the parcel survey
// observation book (program 8651) of every selected parcel, without
// instrument height, with the back-sight direction in its header block
// (modules in libs/fieldbook).
#include "fieldbook/pclobs.h"
#include "framework/framework.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  pclobs::MPE_AP(pclobs::Build::Pclobsb2, kind, form_id, result);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
