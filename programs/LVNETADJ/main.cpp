// LVNETADJ as a task program on the calculation template.
#include "framework/framework.h"
#include "lvnetadj/lvnetadj.h"

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  lvnet::run(first, second, result);
}

extern "C" void PGM_END() {}

int main() { return TASKHEAD(); }
