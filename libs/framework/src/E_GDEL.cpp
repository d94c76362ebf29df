// Removes a child record from its group (request 44); the result byte of
// the reply: 0 done.
#include "framework/framework.h"

extern "C" void E_GDEL(uint8_t* edb, int32_t child_id, uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, child_id);
  SR_DATA(edb, 44, req);
  *result = req[1554];
}
