// Rewrites a child record of an entity's group (request 43): the child's id
// and the 12-byte record in, the result byte (0 done) out.
#include <cstring>

#include "framework/framework.h"

extern "C" void E_GCHG(uint8_t* edb, int32_t child_id, const uint8_t* parameter12,
                       uint8_t* result) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1538, child_id);
  std::memcpy(req + 1542, parameter12, 12);
  SR_DATA(edb, 43, req);
  *result = req[1554];
}
