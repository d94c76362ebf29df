// Calculation template: receives the tag and two sheet records, opens the
// drawing the parent has open, hands the blocks over, runs CAL_AP3 and
// answers one byte.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" void MAIN() {
  TCB tcb{};
  char tag[8];
  uint8_t first[kSheetRecSize], second[kSheetRecSize];
  fw::call_log("CTSKOPN");
  CTSKOPN(&tcb);
  fw::call_log("C_RECV", "8");
  C_RECV(&tcb, tag, 8);
  fw::call_log("C_RECV", "28");
  C_RECV(&tcb, first, kSheetRecSize);
  fw::call_log("C_RECV", "28");
  C_RECV(&tcb, second, kSheetRecSize);

  fw::cal_link_blocks();
  int32_t result = 0;
  CAL_AP3(first, second, &result);
  fw::send_answer(&tcb, result);
}

extern "C" void CANCELAF() { fw::cancel_blocks(); }
