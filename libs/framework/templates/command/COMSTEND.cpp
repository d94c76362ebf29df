// Opening and closing steps of a command: the current drawing into DBCB;
// when it cannot be opened the end notice goes out at once.
#include "framework/framework.h"
#include "framework/outside.h"

extern "C" {

void COMSTEND() {
  fw::outside::db_open(DBCB, "********");
  if (qor::ld_i16(DBCB + kDbcbDbId) < 0) COMDTERM();
}

void COM_START() { COMSTEND(); }

void COMSTEND_DONE() {}

}  // extern "C"
