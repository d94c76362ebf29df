// Status of the current position and its entity (request 21).
#include "framework/framework.h"

extern "C" int16_t E_RTN(uint8_t* edb, int32_t* entity_id) {
  uint8_t req[kEdbRequestSize] = {};
  SR_DATA(edb, 21, req);
  *entity_id = qor::ld_i32(req + 1540);
  return qor::ld_i16(req + 1538);
}
