// Adds a child record to the group of an entity (request 42): the 12-byte
// parameter (kind, 0, owning entity, operation id) in, the child's id and
// the result byte (0 done) out.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void E_GADD(uint8_t* edb, int32_t* id, const uint8_t* parameter12, uint8_t* result) {
  appkit::E_GADD(edb, id, parameter12, result);
}
