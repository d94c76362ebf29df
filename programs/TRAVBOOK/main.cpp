// TRAVBOOK as a task program on the sheet and list template: every
// selected traverse route computed and its coordinate result book printed
// into one list of the host's form (normal or A4 layout). A route that
// fails is reported by a message; the task always answers 0.
#include "framework/framework.h"
#include "travcalc/travcalc.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  *result = 0;
  travcalc::MPE_AP(travcalc::Program::Book, kind, form_id);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
