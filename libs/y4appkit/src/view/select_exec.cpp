// The start of the selection program OPTPICK with its start message.
#include <cstring>

#include "qcore/record.h"
#include "y4appkit/mode_select.h"
#include "y4nubexd/y4nubexd.h"

extern "C" {

void SELECT_EXEC(uint8_t a, int16_t b, int16_t c) {
  uint8_t message[128] = {};
  message[0] = a;
  qor::st_i16(message + 1, b);
  qor::st_i16(message + 3, c);
  TCB tcb{};
  TSKOPEN(&tcb, "A:OPTPICK.EXE  ", "");
  P_SEND(&tcb, message, sizeof message);
  TSKCLS(&tcb);
}

}  // extern "C"
