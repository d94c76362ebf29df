// The entity that owns an element at level 0 (request 71).
#include "framework/framework.h"

extern "C" void CHK_LVL0(uint8_t* edb, int32_t entity_id, int32_t* value) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, entity_id);
  SR_DATA(edb, 71, req);
  *value = qor::ld_i32(req + 1542);
}
