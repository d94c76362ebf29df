// The conditions task "A:CNDWORK.EXE" (module TASK): woken with -1, asked
// with kind + 1 (a 2-byte answer read and dropped), put to sleep with -2.
#include <cstdint>

#include "y4appkit/cond_window.h"
#include "y4nubexd/y4nubexd.h"

namespace {

TCB g_task{};

void send16(int16_t v) { P_SEND(&g_task, &v, 2); }

}  // namespace

extern "C" {

void WAKEUP_JYOUKEN(void) {
  TSKOPEN(&g_task, "A:CNDWORK.EXE  ", "");
  send16(-1);
}

void SEND_JYOUKEN_KIND(int16_t request) {
  send16(request);
  int16_t answer = 0;
  P_RECV(&g_task, &answer, 2);
}

void SLEEP_JYOUKEN(void) {
  send16(-2);
  TSKCLS(&g_task);
}

void AP_JYOUKEN_TASK(int32_t kind) {
  WAKEUP_JYOUKEN();
  SEND_JYOUKEN_KIND(int16_t(kind + 1));
  SLEEP_JYOUKEN();
}

void AP_KYOUKEN_TASK(int32_t kind) { SEND_JYOUKEN_KIND(int16_t(kind + 1)); }

}  // extern "C"
