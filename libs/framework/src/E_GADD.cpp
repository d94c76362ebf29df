// Adds a child record to the group of an entity (request 42): the 12-byte
// parameter (kind, 0, owning entity, operation id) in, the child's id and
// the result byte (0 done) out.
#include <cstring>

#include "framework/framework.h"

extern "C" void E_GADD(uint8_t* edb, int32_t* id, const uint8_t* parameter12, uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  std::memcpy(req + 1542, parameter12, 12);
  SR_DATA(edb, 42, req);
  *id = qor::ld_i32(req + 1538);
  *result = req[1554];
}
