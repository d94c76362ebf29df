// One exchange with the entity-database manager on the link that heads the
// caller's entity-database block; the reply's copy of the block replaces it.
// The body is Y4APPKIT's (y4appkit/edb_client.h).
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void SR_DATA(uint8_t* edb, int16_t code, uint8_t* request) {
  appkit::SR_DATA(edb, code, request);
}
