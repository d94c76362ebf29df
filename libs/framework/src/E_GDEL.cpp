// Removes a child record from its group (request 44); the result byte of
// the reply: 0 done.
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void E_GDEL(uint8_t* edb, int32_t child_id, uint8_t* result) {
  appkit::E_GDEL(edb, child_id, result);
}
