// Module SKL_RMK: asks the server to mark an entity's figure again.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void SKL_RMK(uint8_t* edb, int32_t id) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1540, id);
  SR_DATA(edb, 103, req);
}

}  // namespace appkit
