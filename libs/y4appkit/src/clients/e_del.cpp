// Module E_DEL: deletes an entity.
#include "clients/appkit_clients.h"
#include "qcore/record.h"

namespace appkit {

void E_DEL(uint8_t* edb, int32_t id) {
  uint8_t req[kEdbRequestSize] = {};
  qor::st_i32(req + 1540, id);
  SR_DATA(edb, 33, req);
}

}  // namespace appkit
