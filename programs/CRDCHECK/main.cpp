// CRDCHECK as a task program on the calculation template.
#include "crdcheck.h"
#include "framework/framework.h"

extern "C" void CAL_AP3(const uint8_t* first_rec, const uint8_t* second_rec, int32_t* result) {
  crdcheck::work(first_rec, second_rec, result);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
