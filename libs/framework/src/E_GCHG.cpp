// Rewrites a child record of an entity's group (request 43): the child's id
// and the 12-byte record in, the result byte (0 done) out.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void E_GCHG(uint8_t* edb, int32_t child_id, const uint8_t* parameter12,
                       uint8_t* result) {
  appkit::E_GCHG(edb, child_id, parameter12, result);
}
