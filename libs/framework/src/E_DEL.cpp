// Deletes an entity with its child records (request 33).
#include "framework/framework.h"

extern "C" void E_DEL(uint8_t* edb, int32_t entity_id) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1540, entity_id);
  SR_DATA(edb, 33, req);
}
