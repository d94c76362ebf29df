// Positions on an element id (request 27).
#include "framework/framework.h"

extern "C" void E_POS(uint8_t* edb, int32_t element_id) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1540, element_id);
  SR_DATA(edb, 27, req);
}
