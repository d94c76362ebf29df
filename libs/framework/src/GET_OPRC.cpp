// Operation record by id (request 101), on the program's own link; the
// request is Y4APPKIT's (y4appkit/edb_client.h).
#include "framework/framework.h"
#include "y4appkit/edb_client.h"

extern "C" void GET_OPRC_ID(OCB* ocb, int32_t id, OPEREC* record) {
  appkit::oprc_get_id(OPRC_SEND_RECV, ocb->raw, id, reinterpret_cast<uint8_t*>(record));
}
