// CASHMP5S: the coordinate-area computation sheets of the selected work
// sheets as sheet data, with the map-sheet pieces of every parcel (their
// sheet names and areas). On the sub-task template; the work is
// libs/coordarea's (coordarea/cashmp.h).
#include "coordarea/cashmp.h"
#include "framework/framework.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  coordarea::cashmp::MPE_AP(kind, form_id, result, coordarea::cashmp::Edition::Mp5S);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
